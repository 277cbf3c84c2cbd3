// The checks of the page as a class uses it, added to the browser test's:
// the dialogue as a terminal shows it whatever sends the lines, the script
// box that never re-sends or mis-sends a line, links that any server
// serves, what survives a reload, text from on-screen keyboards, small
// truths of files and long texts, the count beside the tests it counts,
// the layout of short windows, and the transcript with the typed input. Only puppeteer calls that every browser
// engine serves: no call of one engine's own protocol.
'use strict';

const { nativeOutput, setScript } = require('./script_input.js');
const { kProgramNames, kPrompts } = require('./programs_record.js').programs();

// The README's worked example of directhash: an add, a CONFLIKT cancelled
// with No, an add, a find, a delete and the listing.
const kExample = ['0', 'ab', '0', 'ba', 'No', '0', 'cd', '2', 'ab', '1', 'cd'];
const kExampleScript = [...kExample, '3'];

// What the native program writes for `lines` as its input, as text.
function nativeText(program, lines) {
  return nativeOutput(program, lines).toString('utf8');
}

// The dialogue as a terminal shows it when `lines` are typed at the
// prompts of the native program: each line right after the prompt that
// reads it, as the browser test's screen reads it (rows joined by \n).
function dialogueOf(program, lines) {
  const output = nativeText(program, lines);
  let shown = '';
  let at = 0;
  for (const line of lines) {
    const starts = kPrompts
      .map((prompt) => [output.indexOf(prompt, at), prompt])
      .filter(([start]) => start >= 0)
      .sort((a, b) => a[0] - b[0]);
    if (starts.length === 0) break;
    const [start, prompt] = starts[0];
    shown += `${output.slice(at, start + prompt.length)}${line}\r\n`;
    at = start + prompt.length;
  }
  return (shown + output.slice(at)).replaceAll('\r\n', '\n');
}

function clickButton(page, name) {
  return page.evaluate((text) => {
    const button = Array.from(document.querySelectorAll('button')).find(
      (b) => b.textContent === text,
    );
    if (!button) throw new Error(`no button ${text}`);
    button.click();
  }, name);
}

// Opens `bytes` (an array of byte values) as the file of the script box.
function openScriptFile(page, bytes, name = 'lines.txt') {
  return page.evaluate(
    (values, fileName) => {
      const input = document.getElementById('script-file');
      const transfer = new DataTransfer();
      transfer.items.add(
        new File([new Uint8Array(values)], fileName, { type: 'text/plain' }),
      );
      input.files = transfer.files;
      input.dispatchEvent(new Event('change'));
    },
    bytes,
    name,
  );
}

function positionOf(page) {
  return page.$eval('#view .position', (p) => p.textContent);
}

async function expectPosition(page, expected) {
  await page
    .waitForFunction(
      (text) =>
        document.querySelector('#view .position').textContent.startsWith(text),
      { timeout: 10000 },
      expected,
    )
    .catch(async () => {
      throw new Error(
        `the script box says "${await positionOf(page)}", not "${expected}"`,
      );
    });
}

// Presses Step, which the script box refuses with `notice`: the script
// stays at its first line (given a moment to move on, if it were to).
async function expectStepRefused(page, notice) {
  await clickButton(page, 'Step');
  await page.waitForFunction(
    (text) =>
      document.querySelector('#view .script-notice').textContent === text,
    { timeout: 10000 },
    notice,
  );
  await new Promise((resolve) => setTimeout(resolve, 300));
  await expectPosition(page, 'Next: line 1 of 12');
}

// The marks beside the script's lines: ✓ sent, ▶ the next.
function marksOf(page) {
  return page.$eval('#view .script-marks', (marks) =>
    marks.textContent.split('\n'),
  );
}

module.exports = function addClassroomChecks(checks, helpers) {
  const { open, expectScreen, expectStatus, typeLine } = helpers;

  // Run, a paste and a file each show the dialogue as if typed.
  const senders = [
    [
      'Step twice, then Run',
      async (page) => {
        await setScript(page, kExampleScript);
        await clickButton(page, 'Step');
        await clickButton(page, 'Step');
        await expectPosition(page, 'Next: line 6 of 12');
        await clickButton(page, 'Run');
      },
    ],
    [
      'a paste',
      (page) =>
        page.evaluate(
          (text) => window.terminal.paste(text),
          kExampleScript.map((line) => `${line}\n`).join(''),
        ),
    ],
    [
      'a file, then Run',
      async (page) => {
        const text = kExampleScript.map((line) => `${line}\n`).join('');
        await openScriptFile(page, [...Buffer.from(text)]);
        await expectPosition(page, 'Next: line 1 of 12');
        await clickButton(page, 'Run');
      },
    ],
  ];
  for (const [how, send] of senders) {
    checks.push([
      `directhash: ${how} shows each line after the prompt that reads it`,
      async (page, base) => {
        await open(page, `${base}?program=directhash`, 'directhash');
        await send(page);
        await expectScreen(
          page,
          dialogueOf('directhash', kExampleScript),
          `after ${how}`,
        );
      },
    ]);
  }

  checks.push([
    'directhash: an edit of the script never re-sends a line',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await setScript(page, kExampleScript);
      await clickButton(page, 'Step');
      await clickButton(page, 'Step');
      await expectPosition(page, 'Next: line 6 of 12');
      // A line added below: the lines sent stay sent, and marked.
      const longer = [...kExampleScript, '3'];
      await setScript(page, longer);
      await expectPosition(page, 'Next: line 6 of 13, "0", answering');
      const marks = await marksOf(page);
      if (marks.join('') !== '✓✓✓✓✓▶       ') {
        throw new Error(`the marks: ${JSON.stringify(marks)}`);
      }
      await clickButton(page, 'Step');
      await expectPosition(page, 'Next: line 8 of 13');
      await expectScreen(
        page,
        dialogueOf('directhash', longer.slice(0, 7)),
        'after the third Step',
      );
      // A sent line edited: said, and nothing is sent again.
      await setScript(page, ['0', 'xy', ...longer.slice(2)]);
      await page.waitForFunction(
        () => !document.querySelector('#view .script-edited').hidden,
        { timeout: 10000 },
      );
      await expectPosition(page, 'Next: line 8 of 13');
      await clickButton(page, 'Start again from the top');
      await expectPosition(page, 'Next: line 1 of 13');
      await expectScreen(
        page,
        dialogueOf('directhash', []),
        'after starting again',
      );
      const edited = await page.$eval(
        '#view .script-edited',
        (note) => note.hidden,
      );
      if (!edited)
        throw new Error('the note of the edit stays after a restart');
    },
  ]);

  checks.push([
    'the script box keeps each line on one row, beside its mark, scrolled too',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await setScript(page, ['0', 'x'.repeat(300), '3']);
      // The long line scrolls sideways rather than wrap onto rows that no
      // mark stands beside.
      const sideways = await page.$eval(
        '#script-text',
        (area) => area.scrollWidth > area.clientWidth,
      );
      const marks = await marksOf(page);
      if (!sideways || marks.length !== 3) {
        throw new Error(
          `the long line wraps (${!sideways}); the marks ${JSON.stringify(marks)}`,
        );
      }
      // More lines than the box shows: scrolled, the marks go with them
      // (and the box keeps its height).
      await setScript(
        page,
        Array.from({ length: 60 }, (_, i) => `${i % 4}`),
      );
      const scrolled = await page.evaluate(async () => {
        const area = document.getElementById('script-text');
        area.scrollTop = 200;
        await new Promise((resolve) => setTimeout(resolve, 200));
        const marks = document.querySelector('#view .script-marks');
        return {
          box: area.scrollTop,
          marks: marks.scrollTop,
          rows: Math.round(
            area.clientHeight / parseFloat(getComputedStyle(area).lineHeight),
          ),
        };
      });
      if (scrolled.box !== 200 || scrolled.marks !== 200 || scrolled.rows > 6) {
        throw new Error(`scrolled: ${JSON.stringify(scrolled)}`);
      }
    },
  ]);

  checks.push([
    'directhash: Step while the program asks for a text sends nothing',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await setScript(page, kExampleScript);
      await typeLine(page, '0');
      await expectPosition(
        page,
        'Next: line 1 of 12, "0", answering "Enter string:".',
      );
      await expectStepRefused(
        page,
        'The program asks "Enter string:", not for a command: answer it ' +
          'in the terminal, then send the script.',
      );
      await expectScreen(
        page,
        dialogueOf('directhash', ['0']).replace(/\n$/, ''),
        'after the Step',
      );
    },
  ]);

  checks.push([
    'directhash: Step while a line is half typed in the terminal sends nothing',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await setScript(page, kExampleScript);
      await page.keyboard.type('3');
      await expectStepRefused(
        page,
        'Keys typed in the terminal are not yet read: finish that line ' +
          'with Enter, then send the script.',
      );
      // Once the line is ended the script goes on after it: one command
      // with its text.
      await page.keyboard.press('Enter');
      await clickButton(page, 'Step');
      await expectPosition(page, 'Next: line 3 of 12');
      await expectScreen(
        page,
        dialogueOf('directhash', ['3', '0', 'ab']).replace(/\n$/, ''),
        'after the line and the Step',
      );
    },
  ]);

  checks.push([
    'a link to a 100 KB script is one that any server serves',
    async (page, base) => {
      await open(page, `${base}?program=probehash`, 'probehash');
      const lines = [];
      for (let i = 0; lines.join('\n').length < 100000; ++i) {
        lines.push(...(i % 2 === 0 ? ['0', `word ${i}`] : ['2', `w${i}`]));
      }
      await setScript(page, lines);
      const link = await page.$eval('#view .share', (a) => a.href);
      await open(page, link, 'probehash');
      const shown = await page.$eval('#script-text', (area) => area.value);
      if (shown !== lines.join('\n')) {
        throw new Error(`the box holds ${shown.length} characters`);
      }
      await expectPosition(page, `Next: line 1 of ${lines.length}`);
    },
  ]);

  checks.push([
    'an address whose script is not UTF-8 gets a message, not U+FFFD',
    async (page, base) => {
      for (const field of ['#script=', '&script=']) {
        await open(
          page,
          `${base}?program=directhash${field}%E9t%E9`,
          'directhash',
        );
        const [box, notice] = await page.evaluate(() => [
          document.getElementById('script-text').value,
          document.querySelector('#view .script-notice').textContent,
        ]);
        if (box !== '' || !notice.includes('its encoding is broken')) {
          throw new Error(`${field}: the box "${box}", the notice "${notice}"`);
        }
      }
    },
  ]);

  checks.push([
    'the script box and the program are kept across reloads until Clear',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await setScript(page, ['0', 'ab']);
      await page.click('[data-program="probehash"]');
      await expectStatus(page, 'probehash is running');
      const kept = async (what) => {
        const [box, pressed] = await page.evaluate(() => [
          document.getElementById('script-text').value,
          document.querySelector('[aria-pressed="true"]')?.dataset.program,
        ]);
        return `${what}: box ${JSON.stringify(box)}, program ${pressed}`;
      };
      await page.reload();
      await expectStatus(page, 'probehash is running');
      let state = await kept('after a reload');
      if (state !== 'after a reload: box "0\\nab", program probehash') {
        throw new Error(state);
      }
      await page.goto(base);
      await expectStatus(page, 'probehash is running');
      state = await kept('opened afresh');
      if (state !== 'opened afresh: box "0\\nab", program probehash') {
        throw new Error(state);
      }
      await clickButton(page, 'Clear');
      await page.goto(base);
      await expectStatus(page, 'directhash is running');
      state = await kept('after Clear');
      if (state !== 'after Clear: box "", program directhash') {
        throw new Error(state);
      }
    },
  ]);

  // An on-screen keyboard or a character picker sends no key: only the
  // input event of the text it inserts.
  for (const screenReader of [false, true]) {
    checks.push([
      `directhash: text of an on-screen keyboard reaches the program, ` +
        `screen reader mode ${screenReader ? 'on' : 'off'}`,
      async (page, base) => {
        await open(page, `${base}?program=directhash`, 'directhash');
        const on = await page.$eval('#screen-reader', (box) => box.checked);
        if (on !== screenReader) await page.click('#screen-reader');
        await page.focus('.xterm-helper-textarea');
        await typeLine(page, '2');
        await page.evaluate(() => {
          const area = document.querySelector('.xterm-helper-textarea');
          area.value += 'ж';
          area.dispatchEvent(
            new InputEvent('input', {
              inputType: 'insertText',
              data: 'ж',
              bubbles: true,
            }),
          );
        });
        await page.keyboard.press('Enter');
        await expectScreen(
          page,
          dialogueOf('directhash', ['2', 'ж']),
          'after 2, ж and Enter',
        );
        if (screenReader) await page.click('#screen-reader');
      },
    ]);
  }

  checks.push([
    'a script file that is not UTF-8 is read as Latin-1, and said to be',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await openScriptFile(page, [0x30, 0x0a, 0xe9, 0x0a], 'latin1.txt');
      await page.waitForFunction(
        () => document.getElementById('script-text').value !== '',
        { timeout: 10000 },
      );
      const [box, notice] = await page.evaluate(() => [
        document.getElementById('script-text').value,
        document.querySelector('#view .script-notice').textContent,
      ]);
      if (box !== '0\né\n' || !notice.startsWith('latin1.txt is not UTF-8')) {
        throw new Error(`the box "${box}", the notice "${notice}"`);
      }
    },
  ]);

  checks.push([
    'directhash: a 5,101-byte text is cut between two characters',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      const text = `a${'é'.repeat(2550)}`;
      await page.evaluate(
        (line) => window.terminal.paste(`0\r${line}\r`),
        text,
      );
      await page.waitForSelector('#view .long-text', { timeout: 10000 });
      const [whole, all] = await page.$eval('#view .long-text', (cell) => [
        cell.querySelector('.whole').textContent,
        cell.textContent,
      ]);
      if (!text.startsWith(whole) || whole.includes('\ufffd')) {
        throw new Error(`the cell ends with "${whole.slice(-4)}"`);
      }
      if (!all.endsWith(' … (5101 bytes in all)')) {
        throw new Error(`the cell ends with "${all.slice(-30)}"`);
      }
    },
  ]);

  checks.push([
    'the terminal shows an outline while it has the focus',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      const outline = () =>
        page.$eval('#terminal', (box) => {
          const style = getComputedStyle(box);
          return `${style.outlineStyle} ${style.outlineWidth}`;
        });
      await page.focus('.xterm-helper-textarea');
      const focused = await outline();
      await page.focus('#script-text');
      const left = await outline();
      if (focused !== 'solid 2px' || left.startsWith('solid')) {
        throw new Error(
          `outline "${focused}" with the focus, "${left}" without`,
        );
      }
    },
  ]);

  checks.push([
    'directhash: the session downloads with what was typed, after its prompts',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      // What the page hands to a download: its name and its text.
      await page.evaluate(() => {
        window.downloads = [];
        const createObjectURL = URL.createObjectURL;
        URL.createObjectURL = (blob) => {
          window.lastBlob = blob;
          return createObjectURL.call(URL, blob);
        };
        HTMLAnchorElement.prototype.click = function () {
          const name = this.download;
          window.downloads.push(
            window.lastBlob.text().then((text) => ({ name, text })),
          );
        };
      });
      const lines = ['0', 'ab', '0', 'ba', 'No', '3'];
      for (const line of lines.slice(0, 2)) await typeLine(page, line);
      await setScript(page, lines.slice(2));
      await clickButton(page, 'Run');
      await expectPosition(page, 'All 4 lines sent.');
      await expectScreen(page, dialogueOf('directhash', lines), 'after Run');
      await clickButton(page, 'Download with typed input');
      await clickButton(page, 'Download transcript');
      const [session, transcript] = await page.evaluate(() =>
        Promise.all(window.downloads),
      );
      const expected = dialogueOf('directhash', lines).replaceAll('\n', '\r\n');
      if (
        session.name !== 'directhash-session.txt' ||
        session.text !== expected
      ) {
        throw new Error(
          `${session.name}:\n${session.text}\n-- where it should be --\n` +
            expected,
        );
      }
      if (transcript.text !== nativeText('directhash', lines)) {
        throw new Error(`the transcript: ${transcript.text}`);
      }
    },
  ]);

  // The search walks from "a" in its home slot 1 to "m" in slot 2: four
  // tests, three comparisons counted.
  checks.push([
    'probehash: the count beside the tests it counts',
    async (page, base) => {
      await open(page, `${base}?program=probehash`, 'probehash');
      await setScript(page, ['0', 'a', '0', 'm', '2', 'm']);
      await clickButton(page, 'Run');
      await expectPosition(page, 'All 6 lines sent.');
      const expected = {
        path: [
          'slot 1 (home): free? no (comparison 1); ' +
            'holds "m"? no (still comparison 1)',
          'slot 2: free? no (comparison 2); holds "m"? yes (comparison 3)',
        ],
        counted:
          'Comparies: 3 for the 4 tests above: the program counts ' +
          'the 2 tests of slot 1 as one comparison.',
      };
      const shown = () =>
        page.evaluate(() => ({
          path: Array.from(
            document.querySelectorAll('#view .path li'),
            (item) => item.textContent,
          ),
          counted: document.querySelector('#view .counted')?.textContent,
        }));
      await page
        .waitForFunction(
          (text) =>
            document.querySelector('#view .counted')?.textContent === text,
          { timeout: 10000 },
          expected.counted,
        )
        .catch(() => {});
      const view = await shown();
      if (JSON.stringify(view) !== JSON.stringify(expected)) {
        throw new Error(`the explanation shows ${JSON.stringify(view)}`);
      }
    },
  ]);

  // Phones held sideways, with the on-screen keyboard up, and a laptop.
  checks.push([
    'short windows keep the cursor row and the status line in view',
    async (page, base) => {
      const sizes = [
        [740, 360],
        [640, 320],
        [360, 370],
        [320, 320],
        [1280, 720],
      ];
      const where = () =>
        page.evaluate(() => {
          const terminal = window.terminal;
          const screen = document
            .querySelector('#terminal .xterm-screen')
            .getBoundingClientRect();
          const row = screen.height / terminal.rows;
          const cursor = screen.top + terminal.buffer.active.cursorY * row;
          const box = document
            .getElementById('terminal')
            .getBoundingClientRect();
          const status = document
            .getElementById('status-line')
            .getBoundingClientRect();
          return {
            cursorTop: Math.round(cursor),
            cursorBottom: Math.round(cursor + row),
            terminalBottom: Math.round(box.bottom),
            statusTop: Math.round(status.top),
            statusBottom: Math.round(status.bottom),
            height: innerHeight,
            width: innerWidth,
            scrollWidth: document.documentElement.scrollWidth,
          };
        });
      const inView = (at) =>
        at.cursorTop >= 0 &&
        at.cursorBottom <= Math.min(at.terminalBottom, at.height) + 1 &&
        at.statusTop >= 0 &&
        at.statusBottom <= at.height &&
        at.scrollWidth <= at.width;
      for (const [width, height] of sizes) {
        await page.setViewport({ width, height });
        await open(page, `${base}?program=directhash`, 'directhash');
        let at = await where();
        if (!inView(at)) {
          throw new Error(`${width}x${height}: ${JSON.stringify(at)}`);
        }
        // The listing takes the cursor to the last row.
        await typeLine(page, '3');
        await helpers.expectLastLine(page, 'Enter command: ', 'after 3');
        at = await where();
        if (!inView(at)) {
          throw new Error(`${width}x${height}, after 3: ${JSON.stringify(at)}`);
        }
      }
    },
  ]);

  // A fresh browser context has an empty cache: the first load is cold,
  // a second one in the same context warm.
  checks.push([
    'served: load to the first prompt, cold and warm, timed',
    async (page, base) => {
      for (const program of kProgramNames) {
        const context = await page.browser().createBrowserContext();
        try {
          const fresh = await context.newPage();
          const url = `${base}?program=${program}`;
          const cold = await open(fresh, url, program);
          const warm = await open(fresh, url, program);
          console.log(
            `# ${program}: first prompt ${cold} ms after the page was ` +
              `asked for, cold; ${warm} ms warm`,
          );
        } finally {
          await context.close();
        }
      }
    },
  ]);

  checks.push([
    'probehash: a 2,000-line Run shows the dialogue as typed, timed',
    async (page, base) => {
      await open(page, `${base}?program=probehash`, 'probehash');
      const lines = [];
      for (let i = 0; i < 1000; ++i) {
        lines.push(
          ...(i % 3 === 0 ? ['0', `w${i % 40}`] : ['2', `w${i % 50}`]),
        );
      }
      await setScript(page, lines);
      const ms = await page.evaluate(async () => {
        const started = performance.now();
        await window.tableView.run();
        await new Promise((resolve) => setTimeout(resolve, 0));
        await window.hashdemoDrawn();
        return Math.round(performance.now() - started);
      });
      console.log(`# probehash: a 2,000-line Run shown in ${ms} ms`);
      await expectScreen(page, dialogueOf('probehash', lines), 'after Run');
      await expectStatus(page, 'probehash is running');
    },
  ]);
};
