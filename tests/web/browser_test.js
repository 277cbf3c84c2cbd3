// The web page in the system's Chromium, headless, driven by puppeteer-core:
//   node browser_test.js PAGE_DIR README
// Serves PAGE_DIR on 127.0.0.1, types the README's example sessions into
// each program's terminal key by key, and checks what the terminal shows,
// byte for byte, after every line; then the end of the input, the restart,
// a long pasted text and the page opened from its files. Prints how long
// the page takes to show the first prompt. Exit status 0 when all passed.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const [pageDir, readme] = process.argv.slice(2);
const kChromium = process.env.CHROMIUM || '/usr/bin/chromium';
const kPatienceMs = 10000;
const kPrompts = ['Enter command: ', 'Enter string: ', 'Enter String: ',
                  'Enter Slovo: '];

// The example session of `program` in the README, as its lines.
function readmeSession(program) {
  const text = fs.readFileSync(readme, 'utf8');
  const start = text.indexOf(`## Example session: ${program}\n`);
  const end = text.indexOf('\n## ', start + 1);
  return text.slice(start, end).split('\n')
      .filter((line) => line.startsWith('    '))
      .map((line) => line.slice(4));
}

// Splits a session's lines into what the program shows before each typed
// line and what is typed: [{shown, typed}], where `shown` ends with the
// prompt that asks for `typed`.
function steps(lines) {
  const result = [];
  let shown = [];
  for (const line of lines) {
    const prompt = kPrompts.find((p) => line.startsWith(p));
    if (prompt === undefined) {
      shown.push(line);
      continue;
    }
    shown.push(prompt);
    result.push({ shown: shown.join('\n'), typed: line.slice(prompt.length) });
    shown = [];
  }
  return result;
}

function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript',
                  '.css': 'text/css', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.slice(1) ||
                 'index.html';
    const file = path.join(dir, path.normalize(name));
    fs.readFile(file, (error, data) => {
      if (error || !file.startsWith(dir)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      }).end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// The terminal's screen and scrollback as text: each row up to its last
// written cell (so that a prompt's final space counts), rows that wrapped
// joined to the row before, and the empty rows at the end left out.
function screenOf(page) {
  return page.evaluate(() => {
    const buffer = window.terminal.buffer.active;
    const lines = [];
    for (let y = 0; y < buffer.length; ++y) {
      const row = buffer.getLine(y);
      let text = '';
      let written = 0;
      for (let x = 0; x < row.length; ++x) {
        const chars = row.getCell(x).getChars();
        text += chars === '' ? ' ' : chars;
        if (chars !== '') written = text.length;
      }
      text = text.slice(0, written);
      if (row.isWrapped) {
        lines[lines.length - 1] += text;
      } else {
        lines.push(text);
      }
    }
    while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
    return lines.join('\n');
  });
}

// Waits until the screen shows `expected`; throws with both texts if it
// does not within the patience.
async function expectScreen(page, expected, what) {
  const until = Date.now() + kPatienceMs;
  let screen;
  while ((screen = await screenOf(page)) !== expected) {
    if (Date.now() > until) {
      throw new Error(`${what}: the terminal shows\n${screen}\n` +
                      `-- where it should show --\n${expected}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

async function expectStatus(page, expected) {
  await page.waitForFunction(
      (text) => document.getElementById('status').textContent === text,
      { timeout: kPatienceMs }, expected)
      .catch(async () => {
        const status = await page.$eval('#status', (e) => e.textContent);
        throw new Error(`status line "${status}", not "${expected}"`);
      });
}

async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

async function pressControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

function menuOf(program) {
  return steps(readmeSession(program))[0].shown;
}

// Loads the page at `url` and waits for the greeting; returns how long
// after the start of the navigation it was seen, in milliseconds.
async function open(page, url, program) {
  await page.goto(url);
  await expectScreen(page, menuOf(program), 'before any key');
  return Math.round(await page.evaluate(() => performance.now()));
}

// The checks, one per behaviour, each with a fresh page.
const checks = [];
for (const program of ['directhash', 'probehash']) {
  checks.push([`${program}: README session typed key by key`,
    async (page, base) => {
      const loadMs = await open(page, `${base}?program=${program}`, program);
      console.log(`# ${program}: menu and first prompt shown ` +
                  `${loadMs} ms after the page was asked for`);
      const lines = readmeSession(program);
      let shown = '';
      for (const step of steps(lines)) {
        shown += step.shown;
        await expectScreen(page, shown, `before typing "${step.typed}"`);
        await typeLine(page, step.typed);
        shown += step.typed + '\n';
      }
      await expectStatus(page, `${program} has ended with exit status 0.`);
      await expectScreen(page, lines.join('\n'), 'after the exit command');
    }]);

  checks.push([`${program}: end of input, then restart`, async (page, base) => {
    await open(page, `${base}?program=${program}`, program);
    const first = steps(readmeSession(program))[1];
    const menu = menuOf(program);
    // Ctrl+D on an empty line, at the prompt for a text.
    await typeLine(page, '0');
    const asking = `${menu}0\n${first.shown}`;
    await expectScreen(page, asking, 'after command 0');
    await pressControl(page, 'KeyD');
    await expectStatus(page, `${program} has ended with exit status 0.`);
    await expectScreen(page, asking, 'after Ctrl+D');
    // Restart: a fresh program; Ctrl+Z then Enter ends its input too.
    await page.click('#restart');
    await expectScreen(page, menu, 'after the restart');
    await expectStatus(page, `${program} is running`);
    await pressControl(page, 'KeyZ');
    await page.keyboard.press('Enter');
    await expectStatus(page, `${program} has ended with exit status 0.`);
    await expectScreen(page, `${menu}^Z`, 'after Ctrl+Z and Enter');
  }]);
}

checks.push(['probehash: Backspace edits the line before Enter',
  async (page, base) => {
    await open(page, `${base}?program=probehash`, 'probehash');
    await page.keyboard.type('3');
    await page.keyboard.press('Backspace');
    await typeLine(page, '0');
    await page.keyboard.type('ab');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await expectScreen(page,
        `${menuOf('probehash')}0\nEnter Slovo: a\nComparies: 1\n1\n` +
        'Enter command: ', 'after the edited lines');
  }]);

// 3,000 bytes pasted in one go, then found and listed whole.
checks.push(['directhash: a 3,000-byte text pasted in one go',
  async (page, base) => {
    await open(page, `${base}?program=directhash`, 'directhash');
    let text = '';
    let sum = 0;
    for (let i = 0; i < 3000; ++i) {
      const c = String.fromCharCode(33 + (i * 7) % 94);
      text += c;
      sum += c.charCodeAt(0);
    }
    const slot = sum % 10;
    const menu = menuOf('directhash');
    await typeLine(page, '0');
    await page.keyboard.sendCharacter(text);
    await page.keyboard.press('Enter');
    await typeLine(page, '2');
    await page.keyboard.sendCharacter(text);
    await page.keyboard.press('Enter');
    await typeLine(page, '3');
    let listing = '';
    for (let i = 0; i < 10; ++i) {
      listing += `${i}: ${i === slot ? text : 'Empty'}\n`;
    }
    await expectScreen(page,
        `${menu}0\nEnter string: ${text}\n${slot}\n` +
        `Enter command: 2\nEnter String: ${text}\n` +
        `Element exsist and has key ${slot}\n` +
        `Enter command: 3\n${listing}Enter command: `,
        'after the paste, the find and the listing');
  }]);

checks.push(['the page opened from its files', async (page) => {
  const url = `file://${path.resolve(pageDir)}/index.html?program=probehash`;
  await open(page, url, 'probehash');
  await typeLine(page, '4');
  await expectStatus(page, 'probehash has ended with exit status 0.');
}]);

async function main() {
  const server = await serve(path.resolve(pageDir));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hashdemo-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update',
           '--disable-sync'],
  });
  let failed = 0;
  try {
    for (const [name, check] of checks) {
      const page = await browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      try {
        await check(page, base);
        if (errors.length > 0) throw new Error(errors.join('\n'));
        console.log(`ok - ${name}`);
      } catch (error) {
        ++failed;
        console.log(`not ok - ${name}\n${error.message}`);
      }
      await page.close();
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(failed === 0 ? 'all passed' : `${failed} failed`);
  process.exitCode = failed === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
