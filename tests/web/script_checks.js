// The checks of the script box with what a visitor may bring it, added to
// the browser test's: a script of any length (a million lines Run to the
// program's end, and what an edit of a long box costs, both printed, never
// judged by time), a Step that fails, and a file whose lines hold control
// bytes, which reach the program as they are and show as ^[ does.
'use strict';

const { nativeOutput, setScript } = require('./script_input.js');

// The long script: a find of a text that is not there, over and over, and
// the exit, so that the program's end says that every line was read.
const kRunLines = 1000000;
const kEditLines = 100000;

// The patience for the long Run, which takes some seconds.
const kRunPatienceMs = 120000;

function clickButton(page, name) {
  return page.evaluate((text) => {
    const button = Array.from(document.querySelectorAll('#view button')).find(
      (b) => b.textContent === text,
    );
    if (!button) throw new Error(`no button ${text}`);
    button.click();
  }, name);
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

async function waitForText(page, selector, expected, what) {
  await page
    .waitForFunction(
      (where, text) => document.querySelector(where).textContent === text,
      { timeout: 10000 },
      selector,
      expected,
    )
    .catch(async () => {
      const shown = await page.$eval(selector, (e) => e.textContent);
      throw new Error(`${what}: "${shown}", not "${expected}"`);
    });
}

// Opens `bytes` (a Buffer) as the file of the script box.
async function openScriptFile(page, bytes) {
  await page.evaluate((values) => {
    const input = document.getElementById('script-file');
    const transfer = new DataTransfer();
    transfer.items.add(
      new File([new Uint8Array(values)], 'lines.txt', { type: 'text/plain' }),
    );
    input.files = transfer.files;
    input.dispatchEvent(new Event('change'));
  }, Array.from(bytes));
  await page.waitForFunction(
    () => document.getElementById('script-text').value !== '',
    { timeout: 10000 },
  );
}

// Keeps every byte the program reads in window.readBytes.
function recordReads(page) {
  return page.evaluate(() => {
    window.readBytes = [];
    const read = LineDiscipline.prototype.read;
    LineDiscipline.prototype.read = function (size) {
      const bytes = read.call(this, size);
      for (const byte of bytes) window.readBytes.push(byte);
      return bytes;
    };
  });
}

// Lines with control bytes: a title-setting sequence (ESC ] ... BEL), DEL,
// and the C1 control U+009B (CSI) in UTF-8.
// Texts with control characters, added, then the table printed: the echo
// and the program's output both show them as `cat -v` does, so that the
// texts neither retitle nor clear the terminal, nor move its cursor.
const kControlLines = [
  '0',
  'ab\x1b]0;title\x07cd\x1b[2J\x1b[H',
  '0',
  'x\x7fy\u009b',
  '3',
];
const kControlEchoes = ['ab^[]0;title^Gcd^[[2J^[[H', 'x^?yM-^['];
const kControlShown = {
  '\x1b': '^[',
  '\x07': '^G',
  '\x7f': '^?',
  '\u009b': 'M-^[',
};

module.exports = (checks, { open, expectLastLine }) => {
  checks.push([
    'script box: 1,000,000 lines Run to the end; edits of 100,000 lines, timed',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      // What the page's script costs for an edit of a long box: the value
      // changed as the browser changes it, then the page's input handler,
      // timed alone (the browser's own editing of a textarea this long is
      // not the page's to make cheaper). The median of five of each.
      const costs = await page.evaluate(async (count) => {
        const area = document.getElementById('script-text');
        const median = (runs) => runs.sort((a, b) => a - b)[2].toFixed(1);
        const handled = (type, data) => {
          const started = performance.now();
          area.dispatchEvent(
            new InputEvent('input', { inputType: type, data }),
          );
          return performance.now() - started;
        };
        const text = Array.from({ length: count }, (_, i) =>
          i % 2 ? 'abc' : '1',
        ).join('\n');
        const edits = [
          // The whole box replaced, as a paste over all of it does.
          ['a paste of the whole box', 'insertFromPaste', (i) => `${i}${text}`],
          // A line added in the middle, as Enter does.
          [
            'a line added',
            'insertLineBreak',
            () => area.setRangeText('\n', count, count, 'end'),
          ],
          [
            'a character typed',
            'insertText',
            () => area.setRangeText('x', 1, 1, 'end'),
          ],
        ];
        const result = {};
        for (const [name, type, edit] of edits) {
          const runs = [];
          for (let i = 0; i < 5; ++i) {
            const value = edit(i);
            if (typeof value === 'string') area.value = value;
            runs.push(handled(type, null));
          }
          result[name] = median(runs);
        }
        return result;
      }, kEditLines);
      for (const [name, ms] of Object.entries(costs)) {
        console.log(`# script box of 100,000 lines: ${name}: ${ms} ms`);
      }
      // The long Run.
      const shown = await page.evaluate(async (count) => {
        const area = document.getElementById('script-text');
        const lines = Array.from({ length: count }, (_, i) =>
          i % 2 ? 'abc' : '1',
        );
        lines.push('4');
        const started = performance.now();
        area.value = lines.join('\n');
        area.dispatchEvent(new Event('input'));
        await window.hashdemoDrawn();
        return Math.round(performance.now() - started);
      }, kRunLines);
      console.log(
        `# script box: 1,000,001 lines put in and drawn: ${shown} ms`,
      );
      const ms = await page.evaluate(async (patience) => {
        const started = performance.now();
        const ended = 'directhash has ended with exit status 0.';
        const status = document.getElementById('status');
        Array.from(document.querySelectorAll('#view button'))
          .find((b) => b.textContent === 'Run')
          .click();
        while (status.textContent !== ended) {
          if (performance.now() - started > patience) return null;
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        await window.hashdemoDrawn();
        return Math.round(performance.now() - started);
      }, kRunPatienceMs);
      expect(ms !== null, 'the 1,000,000-line Run did not reach its end');
      console.log(
        `# directhash: a Run of 1,000,001 lines to its end: ${ms} ms`,
      );
      const read = await page.evaluate(
        () => window.tableView.timeline.lines.length,
      );
      expect(read === kRunLines + 1, `the program read ${read} lines`);
      await waitForText(
        page,
        '#view .position',
        `All ${kRunLines + 1} lines sent.`,
        'the script box says',
      );
      await expectLastLine(
        page,
        'Can`t find string\nEnter command: 4',
        'after the Run',
      );
    },
  ]);

  checks.push([
    'script box: a Step that fails is said, and the next Step sends',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await setScript(page, ['0', 'ab', '3', '4', '0']);
      // The next line handed to the terminal fails, once.
      page.hashdemoExpectedFailure = /provoked failure/;
      await page.evaluate(() => {
        const prototype = LineDiscipline.prototype;
        for (const name of ['send', 'type']) {
          const hand = prototype[name];
          if (!hand) continue;
          prototype[name] = function () {
            prototype[name] = hand;
            throw new Error('provoked failure');
          };
        }
      });
      await clickButton(page, 'Step');
      await waitForText(
        page,
        '#view .script-notice',
        'The script could not be sent: provoked failure',
        'after a Step that failed the notice says',
      );
      await waitForText(
        page,
        '#view .position',
        'Next: line 1 of 5, "0", answering "Enter command:".',
        'after a Step that failed the script box says',
      );
      await clickButton(page, 'Step');
      await waitForText(
        page,
        '#view .position',
        'Next: line 3 of 5, "3", answering "Enter command:".',
        'after the next Step the script box says',
      );
      await expectLastLine(
        page,
        'Enter string: ab\n5\nEnter command: ',
        'after the next Step',
      );
      await waitForText(page, '#view .script-notice', '', 'the notice says');
      // The program exits with a line left: nothing more can be sent.
      await clickButton(page, 'Step');
      await waitForText(
        page,
        '#view .position',
        'Next: line 4 of 5, "4", answering "Enter command:".',
        'after a Step of "3" the script box says',
      );
      await clickButton(page, 'Step');
      await waitForText(
        page,
        '#status',
        'directhash has ended with exit status 0.',
        'after the exit the status says',
      );
      await waitForText(
        page,
        '#view .position',
        'Next: line 5 of 5, "0".',
        'after the exit the script box says',
      );
      const enabled = await page.$$eval('#view button', (buttons) =>
        buttons
          .filter((b) => ['Step', 'Run'].includes(b.textContent) && !b.disabled)
          .map((b) => b.textContent),
      );
      expect(enabled.length === 0, `after the exit ${enabled} can be pressed`);
    },
  ]);

  // A file's lines reach the program as their bytes, by Run and by Step.
  const senders = [
    ['Run', (page) => clickButton(page, 'Run')],
    [
      'Step',
      async (page) => {
        // One Step for each command: two adds and the listing.
        for (let i = 0; i < 3; ++i) await clickButton(page, 'Step');
      },
    ],
  ];
  for (const [how, send] of senders) {
    checks.push([
      `script box: a file's control bytes reach the program by ${how}, shown as ^[`,
      async (page, base) => {
        await open(page, `${base}?program=directhash`, 'directhash');
        const file = Buffer.from(kControlLines.map((l) => `${l}\n`).join(''));
        await openScriptFile(page, file);
        await recordReads(page);
        await send(page);
        const output = nativeOutput('directhash', kControlLines).toString();
        const indices = output.match(/(?<=Enter string: )-?\d+/g);
        // The listing and the prompt after it: the last 11 lines of the
        // output, the first without the prompt that read the 3.
        const listing = output
          .replace(
            new RegExp(`[${Object.keys(kControlShown).join('')}]`, 'g'),
            (c) => kControlShown[c],
          )
          .split('\r\n')
          .slice(-11);
        listing[0] = listing[0].replace(/^Enter command: /, '');
        await expectLastLine(
          page,
          [
            `Enter command: 0`,
            `Enter string: ${kControlEchoes[0]}`,
            indices[0],
            'Enter command: 0',
            `Enter string: ${kControlEchoes[1]}`,
            indices[1],
            'Enter command: 3',
            ...listing,
          ].join('\n'),
          `after ${how}`,
        );
        const read = Buffer.from(await page.evaluate(() => window.readBytes));
        expect(
          read.equals(file),
          `the program read ${JSON.stringify(read.toString('latin1'))}`,
        );
      },
    ]);
  }
};
