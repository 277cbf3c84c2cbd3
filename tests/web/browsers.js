// The browser engines the page is tested in, each the system's own build,
// started headless by puppeteer-core: Chromium (Debian's chromium) over the
// DevTools protocol, and Firefox (Debian's firefox-esr) over WebDriver BiDi.
// Nothing downloads a browser. CHROMIUM and FIREFOX name other binaries.
'use strict';

const puppeteer = require('puppeteer-core');

// How each engine is launched, with its profile in `profile` and what the
// page downloads saved into `downloads` without a question.
const kLaunchOptions = {
  chromium: (profile, downloads) => ({
    browser: 'chrome',
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    userDataDir: profile,
    downloadBehavior: { policy: 'allow', downloadPath: downloads },
    args: [
      // Chromium will not start as root with its sandbox on; for any other
      // user the sandbox stays on.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  }),
  firefox: (profile, downloads) => ({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    userDataDir: profile,
    extraPrefsFirefox: {
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.start_downloads_in_tmp_dir': false,
    },
  }),
};

const kEngines = Object.keys(kLaunchOptions);

// The browser's environment: the user's own, in a UTF-8 locale where it
// names none (a login by `su -` names none). In the C locale Chromium saves
// a download whose suggested name holds a letter such as "ë" under a name
// of its own, so the page's file names would not be the ones a user sees.
function browserEnvironment() {
  const env = { ...process.env };
  if (!env.LC_ALL && !env.LC_CTYPE && !env.LANG) env.LANG = 'C.UTF-8';
  return env;
}

// Starts `engine` headless, with its profile in the directory `profile` and
// the page's downloads saved into the directory `downloads`.
function launchBrowser(engine, { profile, downloads }) {
  const options = kLaunchOptions[engine];
  if (options === undefined) {
    throw new Error(`no engine "${engine}"; the engines: ${kEngines}`);
  }
  return puppeteer.launch({
    headless: true,
    env: browserEnvironment(),
    ...options(profile, downloads),
  });
}

// Sends `text` to the focused element as one input event, as a paste or an
// on-screen keyboard does. Chromium's protocol has a command for it; over
// WebDriver BiDi puppeteer-core sends one character per event, so the text
// goes by the editing command that it uses for each of them.
async function insertText(page, text) {
  if (page.browser().protocol === 'cdp') {
    await page.keyboard.sendCharacter(text);
  } else {
    await page.evaluate((all) => {
      document.execCommand('insertText', false, all);
    }, text);
  }
}

module.exports = { kEngines, launchBrowser, insertText };
