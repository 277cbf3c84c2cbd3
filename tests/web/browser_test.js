// The web page in one browser engine of the system, headless, driven by
// puppeteer-core (browsers.js; HASHDEMO_BROWSER names the engine, chromium
// or firefox, chromium if unset):
//   node browser_test.js PAGE_DIR README AUDIT_NODE_MODULES
// Serves PAGE_DIR on 127.0.0.1 (or checks the page at HASHDEMO_PAGE_URL,
// served elsewhere, such as by ./start web), types the README's example
// sessions into each program's terminal key by key, and checks what the
// terminal shows, byte for byte, after every line; then the end of the
// input, the restart, line editing, long pasted lines, switching, the
// keyboard, the layout and the page opened from its files, each with a clean
// console; the view of the program's table beside the terminal
// (table_view_checks.js), the page as a class uses it (classroom_checks.js),
// the table's measures (measures_checks.js), the page loaded again without
// its server (offline_checks.js) and in another origin's frame
// (embed_checks.js), both programs side by side (compare_checks.js), and
// a link from hashgrade with a student's output (student_output_checks.js);
// last the audits of axe-core and, in Chromium, Lighthouse, which drives
// Chromium alone (both from AUDIT_NODE_MODULES). Prints how long the page
// takes to show the first prompt, how long 2,000 pasted commands take to be
// drawn, and the audits' results. The checks run on Node's test runner,
// which reports them in TAP (or its spec reporter on a terminal), and
// `node --test-name-pattern=REGEX` runs only those whose names match
// (HASHDEMO_CHECKS=REGEX too); HASHDEMO_STOP_AT_FAILURE=1 skips the checks
// after the first that fails, and HASHDEMO_SHARD=K/N runs only the Kth of
// every N checks, so that N tests share them (check_selection.js). Exit
// status 0 when all passed; 2, with nothing started, when the filters match
// no check (a share that holds none of those they match says so, and
// passes).
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const zlib = require('node:zlib');
const { after, test } = require('node:test');
const { launchBrowser, insertText } = require('./browsers.js');
const { CheckFilters } = require('./check_selection.js');
const programsRecord = require('./programs_record.js');

// The programs' record is an ES module, which Node 18 cannot require(): this
// file imports it first, then runs once more, itself, with the record at
// hand (the checks below take their facts from it as they are made).
if (!programsRecord.loaded()) {
  programsRecord.load().then(
    () => {
      delete require.cache[__filename];
      require(__filename);
    },
    (error) => {
      console.error(error);
      process.exitCode = 1;
    },
  );
  return;
}
const { kProgramNames, kPrompts } = programsRecord.programs();

const [pageDir, readme, auditModules] = process.argv.slice(2);
const kEngine = process.env.HASHDEMO_BROWSER || 'chromium';
// The checks this run makes (check_selection.js), read before anything is
// made, so that a filter that is not well formed leaves nothing behind.
const kFilters = new CheckFilters({
  env: process.env,
  execArgv: process.execArgv,
});
// No check after the first that fails, when set to 1 (a mutant is caught
// by one failure): the rest are skipped.
const kStopAtFailure = process.env.HASHDEMO_STOP_AT_FAILURE === '1';
// The browser's profile and the page's downloads, removed at the end.
const kWork = fs.mkdtempSync(path.join(os.tmpdir(), `hashdemo-${kEngine}-`));
const kDownloads = path.join(kWork, 'downloads');
const kPatienceMs = 10000;

// The example session of `program` in the README, as its lines.
function readmeSession(program) {
  const text = fs.readFileSync(readme, 'utf8');
  const start = text.indexOf(`## Example session: ${program}\n`);
  const end = text.indexOf('\n## ', start + 1);
  return text
    .slice(start, end)
    .split('\n')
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
  const types = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.webmanifest': 'application/manifest+json',
  };
  const server = http.createServer((request, response) => {
    const name =
      new URL(request.url, 'http://x').pathname.slice(1) || 'index.html';
    const file = path.join(dir, path.normalize(name));
    fs.readFile(file, (error, data) => {
      if (error || !file.startsWith(dir)) {
        response.writeHead(404).end();
        return;
      }
      // Compressed where the browser takes it, as a web server would.
      const compress = /\bgzip\b/.test(request.headers['accept-encoding']);
      response
        .writeHead(200, {
          'Content-Type':
            types[path.extname(file)] || 'application/octet-stream',
          ...(compress ? { 'Content-Encoding': 'gzip' } : {}),
        })
        .end(compress ? zlib.gzipSync(data) : data);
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
        const cell = row.getCell(x);
        if (cell.getWidth() === 0) continue; // the right half of a wide one
        const chars = cell.getChars();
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
      throw new Error(
        `${what}: the terminal shows\n${screen}\n` +
          `-- where it should show --\n${expected}`,
      );
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

async function expectStatus(page, expected) {
  await page
    .waitForFunction(
      (text) => document.getElementById('status').textContent === text,
      { timeout: kPatienceMs },
      expected,
    )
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
for (const program of kProgramNames) {
  checks.push([
    `${program}: README session typed key by key`,
    async (page, base) => {
      const loadMs = await open(page, `${base}?program=${program}`, program);
      console.log(
        `# ${program}: menu and first prompt shown ` +
          `${loadMs} ms after the page was asked for`,
      );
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
    },
  ]);

  checks.push([
    `${program}: end of input, then restart`,
    async (page, base) => {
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
    },
  ]);
}

checks.push([
  'probehash: Backspace edits the line before Enter',
  async (page, base) => {
    await open(page, `${base}?program=probehash`, 'probehash');
    await page.keyboard.type('3');
    await page.keyboard.press('Backspace');
    await typeLine(page, '0');
    await page.keyboard.type('ab');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    await expectScreen(
      page,
      `${menuOf('probehash')}0\nEnter Slovo: a\nComparies: 1\n1\n` +
        'Enter command: ',
      'after the edited lines',
    );
  },
]);

// 3,000 bytes pasted in one go, then found and listed whole.
checks.push([
  'directhash: a 3,000-byte text pasted in one go',
  async (page, base) => {
    await open(page, `${base}?program=directhash`, 'directhash');
    let text = '';
    let sum = 0;
    for (let i = 0; i < 3000; ++i) {
      const c = String.fromCharCode(33 + ((i * 7) % 94));
      text += c;
      sum += c.charCodeAt(0);
    }
    const slot = sum % 10;
    const menu = menuOf('directhash');
    const layout = () =>
      page.evaluate(() => ({
        columns: window.terminal.cols,
        pageTaller: document.documentElement.scrollHeight > innerHeight,
      }));
    const before = await layout();
    await typeLine(page, '0');
    await insertText(page, text);
    await page.keyboard.press('Enter');
    await typeLine(page, '2');
    await insertText(page, text);
    await page.keyboard.press('Enter');
    await typeLine(page, '3');
    let listing = '';
    for (let i = 0; i < 10; ++i) {
      listing += `${i}: ${i === slot ? text : 'Empty'}\n`;
    }
    await expectScreen(
      page,
      `${menu}0\nEnter string: ${text}\n${slot}\n` +
        `Enter command: 2\nEnter String: ${text}\n` +
        `Element exsist and has key ${slot}\n` +
        `Enter command: 3\n${listing}Enter command: `,
      'after the paste, the find and the listing',
    );
    // The table's view shows the text and scrolls on its own: the page
    // keeps the window's height, and the terminal its columns.
    const after = await layout();
    expect(
      JSON.stringify(after) === JSON.stringify(before),
      `before the text ${JSON.stringify(before)}, after ${JSON.stringify(after)}`,
    );
  },
]);

checks.push([
  'the page opened from its files',
  async (page) => {
    const url = `file://${path.resolve(pageDir)}/index.html?program=probehash`;
    await open(page, url, 'probehash');
    await typeLine(page, '4');
    await expectStatus(page, 'probehash has ended with exit status 0.');
  },
]);

checks.push([
  'the page opened from files without a program says which file is missing',
  async (page) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hashdemo-files-'));
    try {
      for (const name of fs.readdirSync(pageDir)) {
        if (name !== 'probehash.wasm.js') {
          fs.copyFileSync(path.join(pageDir, name), path.join(dir, name));
        }
      }
      // The failed request, and Chromium's console line of it, which
      // names no file.
      page.hashdemoExpectedFailure =
        /probehash\.wasm\.js|Failed to load resource: net::ERR_FILE_NOT_FOUND/;
      await page.goto(`file://${dir}/index.html?program=probehash`);
      await expectStatus(
        page,
        'probehash has stopped: cannot load probehash.wasm.js',
      );
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  },
]);

// The last lines of the screen, as screenOf joins them: as many as
// `expected` has.
async function expectLastLine(page, expected, what) {
  const until = Date.now() + kPatienceMs;
  const count = expected.split('\n').length;
  let last;
  while (
    (last = (await screenOf(page)).split('\n').slice(-count).join('\n')) !==
    expected
  ) {
    if (Date.now() > until) {
      throw new Error(
        `${what}: the last line is\n${last}\n` +
          `-- where it should be --\n${expected}`,
      );
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// Types `keys`: \x7f is a Backspace, \t a Tab, a character beyond 16 bits
// arrives as text input (as from an emoji picker: Firefox's key events over
// WebDriver BiDi would split it into halves), anything else is typed.
async function typeKeys(page, keys) {
  for (const key of keys) {
    if (key === '\x7f') {
      await page.keyboard.press('Backspace');
    } else if (key === '\t') {
      await page.keyboard.press('Tab');
    } else if (key.codePointAt(0) > 0xffff) {
      await insertText(page, key);
    } else {
      await page.keyboard.type(key);
    }
  }
}

// Keeps every byte the program reads in window.handedOver.
function recordHandedOver(page) {
  return page.evaluate(() => {
    window.handedOver = [];
    const read = LineDiscipline.prototype.read;
    LineDiscipline.prototype.read = function (size) {
      const bytes = read.call(this, size);
      window.handedOver.push(...bytes);
      return bytes;
    };
  });
}

async function expectHandedOver(page, text, what) {
  const handed = await page.evaluate(() => window.handedOver);
  const expected = [...Buffer.from(text)];
  expect(
    JSON.stringify(handed) === JSON.stringify(expected),
    `${what}: the program got ${Buffer.from(handed)}`,
  );
}

// Line editing: the keys typed at directhash's "Enter String: ", what the
// screen then shows after the prompt, and what the program is handed on
// Enter. `keys` may depend on the terminal's columns.
const kEditing = [
  ['two wide characters taken back', '日本\x7f\x7fz', 'z'],
  ['an emoji taken back', 'a😀\x7f', 'a'],
  ['a character with its combining mark taken back', 'e\u0301\x7fx', 'x'],
  // The mark shares its character's cell, one cell wide or two.
  ['combining marks kept', 'e\u0301x日\u0301k', 'e\u0301x日\u0301k'],
  ['a precomposed character taken back', 'é\x7fe', 'e'],
  ['a tab taken back', 'abc\t\x7fd', 'abcd'],
  // After the prompt's 14 cells and the a, the next tab stop is 1 cell on.
  ['a tab kept', 'a\tb', 'a b', 'a\tb'],
  [
    'a wrapped row taken back',
    (columns) => `${'x'.repeat(columns)}${'\x7f'.repeat(columns)}hi`,
    'hi',
  ],
  // The prompt takes 14 cells; the last wide character finds 1 cell left
  // and goes to the next row. Once it is taken back, that row is cleared
  // from its start, which ends the wrap: the k starts a row of its own.
  [
    'a wide character that went to the next row taken back',
    (columns) => `${wideRow(columns)}日\x7fk`,
    (columns) => `${wideRow(columns)}\nk`,
    (columns) => `${wideRow(columns)}k`,
  ],
];

// An a where needed, then wide characters up to the last cell but one.
function wideRow(columns) {
  const start = 14 + ((columns - 15) % 2);
  return `${'a'.repeat(start - 14)}${'日'.repeat((columns - 1 - start) / 2)}`;
}

checks.push([
  'directhash: what Backspace leaves on the screen is what is sent',
  async (page, base) => {
    await open(page, `${base}?program=directhash`, 'directhash');
    await recordHandedOver(page);
    const columns = await page.evaluate(() => window.terminal.cols);
    const at = (value) =>
      typeof value === 'function' ? value(columns) : value;
    for (const [name, keys, shown, sent = shown] of kEditing) {
      await typeLine(page, '2');
      await expectLastLine(page, 'Enter String: ', name);
      await page.evaluate(() => {
        window.handedOver = [];
      });
      await typeKeys(page, at(keys));
      await expectLastLine(page, `Enter String: ${at(shown)}`, name);
      await page.keyboard.press('Enter');
      await expectLastLine(page, 'Enter command: ', name);
      await expectHandedOver(page, `${at(sent)}\n`, name);
    }
  },
]);

// The window narrowed while a line is typed: the terminal takes fewer
// columns, and a Backspace still takes back the last character.
checks.push([
  'directhash: a line typed across a resize',
  async (page, base) => {
    await open(page, `${base}?program=directhash`, 'directhash');
    await recordHandedOver(page);
    await typeLine(page, '2');
    await expectLastLine(page, 'Enter String: ', 'before the resize');
    await page.evaluate(() => {
      window.handedOver = [];
    });
    await page.keyboard.type('abcdef');
    const columns = await page.evaluate(() => window.terminal.cols);
    await page.setViewport({ width: 500, height: 600 });
    await page.waitForFunction(
      (before) => window.terminal.cols < before,
      { timeout: kPatienceMs },
      columns,
    );
    await page.keyboard.press('Backspace');
    await expectLastLine(page, 'Enter String: abcdefabcde', 'after Backspace');
    await page.keyboard.press('Enter');
    await expectLastLine(page, 'Enter command: ', 'after Enter');
    await expectHandedOver(page, 'abcde\n', 'after the resize');
  },
]);

// Lines longer than a read's 64 KiB block, pasted in one go.
checks.push([
  'a long pasted line',
  async (page, base) => {
    const cases = [
      ['directhash', 60000, '0\nEnter command: '],
      ['probehash', 65536, 'Comparies: 1\n4\nEnter command: '],
    ];
    for (const [program, size, answer] of cases) {
      await open(page, `${base}?program=${program}`, program);
      const text = 'a'.repeat(size);
      await typeLine(page, '0');
      await insertText(page, text);
      await page.keyboard.press('Enter');
      const prompt =
        program === 'directhash' ? 'Enter string: ' : 'Enter Slovo: ';
      await expectScreen(
        page,
        `${menuOf(program)}0\n${prompt}${text}\n${answer}`,
        `${program} after ${size} bytes`,
      );
      await expectStatus(page, `${program} is running`);
    }
  },
]);

// From the next page loaded in `page` on, each program's module waits to be
// compiled until window.releaseModule(program) lets it go: the page as it
// is while a slow network brings the module.
function holdModules(page) {
  return page.evaluateOnNewDocument(() => {
    const held = [];
    // Resolves once the module has been asked for, and let go.
    window.releaseModule = async (program) => {
      for (;;) {
        const at = held.findIndex(([url]) => url.endsWith(`/${program}.wasm`));
        if (at >= 0) return held.splice(at, 1)[0][1]();
        await new Promise((resolve) => setTimeout(resolve, 10));
      }
    };
    const compile = WebAssembly.compileStreaming;
    WebAssembly.compileStreaming = async (response) => {
      const got = await response;
      await new Promise((go) => held.push([got.url, go]));
      return compile.call(WebAssembly, got);
    };
  });
}

checks.push([
  'a program switched to while the first is loaded runs alone',
  async (page, base) => {
    await holdModules(page);
    await page.goto(`${base}?program=directhash`);
    await expectStatus(page, 'directhash is starting');
    await page.click('[data-program="probehash"]');
    await expectStatus(page, 'probehash is starting');
    // The module asked for last comes first; the one before, after it.
    await page.evaluate(() => window.releaseModule('probehash'));
    await expectScreen(page, menuOf('probehash'), 'probehash loaded');
    await page.evaluate(() => window.releaseModule('directhash'));
    await new Promise((resolve) => setTimeout(resolve, 500));
    await expectStatus(page, 'probehash is running');
    await expectScreen(page, menuOf('probehash'), 'directhash loaded too');
    await typeLine(page, '0');
    await typeLine(page, 'a');
    await expectLastLine(
      page,
      'Comparies: 1\n1\nEnter command: ',
      'probehash still',
    );
  },
]);

checks.push([
  'a script sent before the program asks for a command waits for it',
  async (page, base) => {
    await holdModules(page);
    await page.goto(`${base}?program=directhash#script=3`);
    await expectStatus(page, 'directhash is starting');
    const step = () =>
      page.evaluate(() =>
        Array.from(document.querySelectorAll('#view button'))
          .find((button) => button.textContent === 'Step')
          .click(),
      );
    await step();
    await page.waitForFunction(
      () =>
        document.querySelector('#view .script-notice').textContent ===
        'The program has not asked for a command yet: send the script ' +
          'once it does.',
      { timeout: kPatienceMs },
    );
    await page.evaluate(() => window.releaseModule('directhash'));
    await expectScreen(page, menuOf('directhash'), 'once loaded');
    await step();
    await expectLastLine(page, '9: Empty\nEnter command: ', 'the Step');
  },
]);

checks.push([
  'switching program during output starts on a clear terminal',
  async (page, base) => {
    await open(page, `${base}?program=directhash`, 'directhash');
    await page.evaluate(() => window.terminal.paste('3\r'.repeat(2000)));
    await page.click('[data-program="probehash"]');
    await expectStatus(page, 'probehash is running');
    await expectScreen(page, menuOf('probehash'), 'after the switch');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await expectScreen(page, menuOf('probehash'), 'a second after the switch');
  },
]);

checks.push([
  'directhash: 2,000 pasted commands, timed',
  async (page, base) => {
    await open(page, `${base}?program=directhash`, 'directhash');
    const ms = await page.evaluate(async () => {
      const started = performance.now();
      window.terminal.paste('3\r'.repeat(2000));
      await new Promise((resolve) => setTimeout(resolve, 0));
      await window.hashdemoDrawn();
      return Math.round(performance.now() - started);
    });
    console.log(`# directhash: 2,000 pasted commands drawn in ${ms} ms`);
    await expectLastLine(page, 'Enter command: ', 'after the paste');
  },
]);

checks.push([
  'the terminal is left by Esc then Tab, and labelled',
  async (page, base) => {
    await open(page, `${base}?program=directhash`, 'directhash');
    const focus = () =>
      page.evaluate(() => {
        const active = document.activeElement;
        if (document.getElementById('terminal').contains(active)) {
          return `terminal: ${active.getAttribute('aria-label')}`;
        }
        return active.dataset.program || active.id || active.tagName;
      });
    expect(
      (await focus()) === 'terminal: directhash terminal',
      `at the start the focus is on ${await focus()}`,
    );
    await page.keyboard.press('Tab'); // typed: a tab
    expect((await focus()).startsWith('terminal'), 'Tab left the terminal');
    await page.keyboard.press('Escape');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    expect(
      (await focus()) === 'probehash',
      `Esc, Shift+Tab twice: the focus is on ${await focus()}`,
    );
    await page.keyboard.press('Enter');
    await expectStatus(page, 'probehash is running');
    expect(
      (await focus()) === 'terminal: probehash terminal',
      `after the switch the focus is on ${await focus()}`,
    );
    await page.keyboard.press('Escape');
    await page.keyboard.press('Tab');
    expect(!(await focus()).startsWith('terminal'), 'Esc, Tab kept the focus');
    // A modifier pressed alone between the two cancels nothing.
    for (const modifier of ['Control', 'Alt', 'Meta']) {
      await page.focus('#terminal textarea');
      await page.keyboard.press('Escape');
      await page.keyboard.press(modifier);
      await page.keyboard.press('Tab');
      expect(
        !(await focus()).startsWith('terminal'),
        `Esc, ${modifier}, Tab kept the focus`,
      );
    }
  },
]);

checks.push([
  'a stray Enter after the end restarts nothing, and the end is said',
  async (page, base) => {
    await open(page, `${base}?program=directhash`, 'directhash');
    await typeLine(page, '4');
    await expectStatus(page, 'directhash has ended with exit status 0.');
    expect(
      (await page.$eval('#status', (e) => e.getAttribute('role'))) === 'status',
      'the status line is no live region',
    );
    await page.keyboard.press('Enter');
    await typeLine(page, '0');
    await new Promise((resolve) => setTimeout(resolve, 500));
    await expectStatus(page, 'directhash has ended with exit status 0.');
    await expectScreen(
      page,
      `${menuOf('directhash')}4`,
      'after the stray keys',
    );
  },
]);

checks.push([
  'screen reader mode: offered, and then the output is there',
  async (page, base) => {
    await open(page, `${base}?program=probehash`, 'probehash');
    await page.click('#screen-reader');
    await page.waitForFunction(
      () =>
        window.terminal.options.screenReaderMode &&
        document
          .querySelector('.xterm-accessibility-tree')
          ?.textContent.includes('Enter command:'),
      { timeout: kPatienceMs },
    );
  },
]);

// A phone: at least 40 columns, all within the width, and the status line
// in view; a wide screen: the terminal takes most of the width.
checks.push([
  'the terminal follows the width of the page',
  async (page, base) => {
    const layout = () =>
      page.evaluate(() => {
        const box = document.getElementById('terminal').getBoundingClientRect();
        const status = document
          .getElementById('status-line')
          .getBoundingClientRect();
        // The view of the table may take the room beside the terminal.
        const side = document
          .getElementById('side-panel')
          .getBoundingClientRect();
        return {
          columns: window.terminal.cols,
          left: box.left,
          right: box.right,
          used: Math.max(box.right, side.right) - box.left,
          statusBottom: status.bottom,
          width: innerWidth,
          height: innerHeight,
          scrollWidth: document.documentElement.scrollWidth,
        };
      });
    await page.setViewport({
      width: 320,
      height: 568,
      deviceScaleFactor: 2,
      isMobile: true,
      hasTouch: true,
    });
    await open(page, `${base}?program=directhash`, 'directhash');
    let at = await layout();
    expect(
      at.columns >= 40 &&
        at.left >= 0 &&
        at.right <= at.width &&
        at.scrollWidth <= at.width &&
        at.statusBottom <= at.height,
      `at 320 px: ${JSON.stringify(at)}`,
    );
    // Leaving touch emulation reloads the page: a blank one, so that the
    // reload's requests are not cut short by the next page.
    await page.goto('about:blank');
    await page.setViewport({ width: 1600, height: 900 });
    await open(page, `${base}?program=directhash`, 'directhash');
    at = await layout();
    expect(
      at.used >= 0.75 * at.width && at.statusBottom <= at.height,
      `at 1600 px: ${JSON.stringify(at)}`,
    );
    // The window narrowed to a phone's width without a reload: the type
    // gets smaller as it does at the start, for 40 columns and more.
    await page.setViewport({ width: 320, height: 568 });
    await page.waitForFunction(
      (wide) => window.terminal.cols !== wide,
      { timeout: 10000 },
      at.columns,
    );
    at = await layout();
    expect(at.columns >= 40, `narrowed to 320 px: ${JSON.stringify(at)}`);
  },
]);

checks.push([
  'an unknown program is named, and the address follows the buttons',
  async (page, base) => {
    await open(page, `${base}?program=%3Cb%3Enone%3C%2Fb%3E`, 'directhash');
    const notice = await page.$eval('#notice', (e) => e.textContent);
    expect(
      notice ===
        'There is no program "<b>none</b>"; directhash is ' + 'shown instead.',
      `the notice says "${notice}"`,
    );
    const address = () => page.evaluate(() => location.search);
    expect(
      (await address()) === '?program=directhash',
      `the address says ${await address()}`,
    );
    await page.click('[data-program="probehash"]');
    await expectScreen(page, menuOf('probehash'), 'after the click');
    expect(
      (await address()) === '?program=probehash',
      `after the click the address says ${await address()}`,
    );
  },
]);

// axe-core in the served page, with the menu shown: no violation.
checks.push([
  'axe-core finds no violation',
  async (page, base) => {
    await open(page, `${base}?program=directhash`, 'directhash');
    await page.addScriptTag({
      path: path.join(auditModules, 'axe-core', 'axe.min.js'),
    });
    const violations = await page.evaluate(async () =>
      (await window.axe.run()).violations.map(
        (v) =>
          `${v.id} (${v.impact}): ${v.help}: ${v.nodes
            .map((n) => n.target)
            .join(', ')}`,
      ),
    );
    console.log(`# axe-core: ${violations.length} violations`);
    expect(violations.length === 0, violations.join('\n'));
  },
]);

// Lighthouse's scores of the served page, printed; accessibility and best
// practices must be full marks. Performance depends on the machine, so it
// is only printed.
async function lighthouseScores(browser, url) {
  const entry = path.join(auditModules, 'lighthouse', 'core', 'index.js');
  const { default: lighthouse } = await import(pathToFileURL(entry));
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = await lighthouse(url, {
    port,
    output: 'json',
    logLevel: 'error',
    onlyCategories: ['accessibility', 'best-practices', 'performance'],
  });
  const scores = {};
  for (const [id, category] of Object.entries(result.lhr.categories)) {
    scores[id] = Math.round(category.score * 100);
  }
  const failing = Object.values(result.lhr.audits)
    .filter(
      (audit) =>
        audit.score !== null &&
        audit.score < 1 &&
        audit.scoreDisplayMode === 'binary',
    )
    .map((audit) => audit.id);
  return { scores, failing };
}

// The view beside the terminal.
require('./table_view_checks.js')(checks, {
  open,
  typeLine,
  expectStatus,
  pageDir,
  auditModules,
  downloads: kDownloads,
});

// The page as a class uses it.
require('./classroom_checks.js')(checks, {
  open,
  expectScreen,
  expectLastLine,
  expectStatus,
  typeLine,
});

// The page as a student practises on it.
require('./practice_checks.js')(checks, {
  open,
  screenOf,
  typeLine,
  auditModules,
});

// Trace mode.
require('./trace_checks.js')(checks, { open, auditModules });

// Hand-ins, and the teacher's check of them.
require('./hand_in_checks.js')(checks, {
  open,
  typeLine,
  auditModules,
  downloads: kDownloads,
});

// The measures beside the table.
require('./measures_checks.js')(checks, { open, typeLine, expectLastLine });

// The page without a network.
require('./offline_checks.js')(checks, {
  open,
  typeLine,
  expectLastLine,
  serve,
  pageDir: path.resolve(pageDir),
});

// The page in another page's frame.
require('./embed_checks.js')(checks, { open, serve });

// Both programs side by side.
require('./compare_checks.js')(checks);

// A link from hashgrade, with a student's output.
require('./student_output_checks.js')(checks, { open, expectStatus });

// The script box with what a visitor may bring it.
require('./script_checks.js')(checks, { open, expectLastLine });

// The page as a teacher sets it into a lesson.
require('./lesson_checks.js')(checks, { open, serve, expectStatus });

// Lighthouse's audit, which drives Chromium alone: its scores printed, and
// accessibility and best practices at full marks.
if (kEngine === 'chromium') {
  checks.push([
    'Lighthouse: accessibility and best practices at full marks',
    async (page, base) => {
      const { scores, failing } = await lighthouseScores(
        page.browser(),
        `${base}?program=directhash`,
      );
      console.log(
        `# Lighthouse: accessibility ${scores.accessibility}, ` +
          `best practices ${scores['best-practices']}, ` +
          `performance ${scores.performance}`,
      );
      expect(
        scores.accessibility === 100 && scores['best-practices'] === 100,
        `audits short of full marks: ${failing.join(', ')}`,
      );
    },
  ]);
}

// What a browser writes into a page's console about itself rather than the
// page: Firefox's scheduler, on a machine whose cores are all busy (two
// cores and four browsers), tells that its task queue ran late.
const kBrowsersOwnNotes = /^task queue exceeded allotted deadline by \d+ms$/;

// Each check on Node's test runner, in a fresh page of one browser, with
// a clean console: no error, no warning, no failed request. The server and
// the browser start with the first check that runs, so that a run whose
// checks are all filtered out starts neither.
let server;
let browser;
let base;
let started = null;
let failed = false;
let checksRun = 0;
function start() {
  started ??= (async () => {
    const served = process.env.HASHDEMO_PAGE_URL;
    server = served ? null : await serve(path.resolve(pageDir));
    base = served || `http://127.0.0.1:${server.address().port}/`;
    fs.mkdirSync(kDownloads);
    browser = await launchBrowser(kEngine, {
      profile: path.join(kWork, 'profile'),
      downloads: kDownloads,
    });
    console.log(`# ${kEngine}: ${await browser.version()}`);
  })();
  return started;
}
after(async () => {
  await started?.catch(() => {});
  await browser?.close();
  server?.close();
  fs.rmSync(kWork, { recursive: true, force: true });
  // A filter of Node's own that check_selection.js does not read (such as
  // --test-only) let none run.
  if (selection.running.length > 0 && checksRun === 0) {
    console.error(
      `browser_test.js: Node's own filter let none of the ` +
        `${selection.running.length} checks in ${kEngine} run`,
    );
    process.exitCode = 2;
  }
});

async function runCheck(check, t) {
  await start();
  const page = await browser.newPage();
  // Each check starts from what a first visit finds: nothing kept of an
  // earlier check's settings, such as predict mode. The first page of each
  // origin in the tab forgets them; its reloads keep them.
  await page.evaluateOnNewDocument(() => {
    try {
      if (sessionStorage.getItem('hashdemo-check') === null) {
        localStorage.clear();
        sessionStorage.setItem('hashdemo-check', 'started');
      }
    } catch {
      // A document without storage of its own, such as about:blank.
    }
  });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (
      ['error', 'warn', 'warning'].includes(message.type()) &&
      !kBrowsersOwnNotes.test(message.text())
    ) {
      errors.push(`console: ${message.text()}`);
    }
  });
  page.on('requestfailed', (request) => {
    errors.push(`failed: ${request.url()}`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) {
      errors.push(`${response.status()}: ${response.url()}`);
    }
  });
  try {
    await check(page, base);
    // What a check provokes on purpose (a file it took away) and says.
    const expected = page.hashdemoExpectedFailure;
    const unexpected = errors.filter((error) => !expected?.test(error));
    if (unexpected.length > 0) throw new Error(unexpected.join('\n'));
  } catch (error) {
    // What puppeteer-core cannot do in this engine (Chromium's own
    // protocol where Firefox speaks WebDriver BiDi) is said, not failed.
    if (error.name !== 'UnsupportedOperation') throw error;
    t.skip(`in ${kEngine}: ${error.message}`);
  } finally {
    await page.close();
  }
}

const selection = kFilters.select(checks.map(([name]) => name));
if (selection.running.length === 0) {
  const { message, status } = kFilters.nothingToRun(
    selection,
    kEngine,
    checks.length,
  );
  console.error(message);
  process.exitCode = status;
  // Nothing was started, and the work folder goes at once: without a test
  // Node 18's runner runs no after hook.
  fs.rmSync(kWork, { recursive: true, force: true });
}
for (const index of selection.running.length > 0 ? selection.registered : []) {
  const [name, check] = checks[index];
  test(name, async (t) => {
    ++checksRun;
    if (failed && kStopAtFailure) {
      t.skip('a check before this one failed');
      return;
    }
    try {
      await runCheck(check, t);
    } catch (error) {
      failed = true;
      throw error;
    }
  });
}
