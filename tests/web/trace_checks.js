// The checks of trace mode, added to the browser test's: every kind of
// operation of both programs traced step by step, each step answered right
// or wrong (then tried again, or gone on from the program's answer), with
// texts of bytes above 127, one longer than 128 bytes and an empty one;
// the steps expected are what the programs do (their manual pages), and
// every line still runs as without a trace. Only puppeteer calls that
// every browser engine serves.
'use strict';

const path = require('node:path');
const { nativeOutput, setScript } = require('./script_input.js');
const { answerAll } = require('./trace_answers.js');

const kPatienceMs = 10000;

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// A text of 140 bytes: 70 times "ab" (195), byte sum 13650.
const kLong = 'ab'.repeat(70);
// A text of 131 bytes above 127 and below: "é" (195 169) and 129 "a" (97).
const kLongAccented = `é${'a'.repeat(129)}`;

// Each traced operation: [command, text, its steps]. A step is its right
// answer, or [a wrong answer, 'retry' | 'go on'] before it: [wrong, how,
// right]. Slots are numbers, -1 for "No more slots"; findings 'free',
// 'text' (holds the text) or 'other'; outcomes as the program names them.
const kTraces = {
  directhash: [
    [
      '0',
      'ab',
      [
        [194, 'retry', 195, '97 + 98 = 195'],
        [3, 'go on', 5, 'Wrong modulus: 195 mod 12 = 3'],
        'free',
        [3, 'go on', -1, 'directhash looks only at the home slot'],
        ['conflict', 'retry', 'stored'],
      ],
    ],
    [
      '0',
      'ba',
      [
        195,
        5,
        ['free', 'go on', 'other', 'another text, "ab"'],
        -1,
        'conflict',
      ],
    ],
    [null, 'No', null],
    ['0', 'é', [[233, 'go on', 364], 4, 'free', -1, 'stored']],
    ['2', 'ab', [195, 5, 'text', -1, 'found']],
    ['2', 'zz', [244, 4, ['free', 'retry', 'other'], -1, 'not found']],
    ['2', '', [0, 0, 'free', -1, 'not found']],
    ['1', 'é', [364, [3, 'retry', 4], 'text', -1, 'deleted']],
    [
      '1',
      'é',
      [
        364,
        4,
        ['other', 'go on', 'free'],
        -1,
        ['deleted', 'go on', 'not found'],
      ],
    ],
    ['0', kLongAccented, [12877, 7, 'free', -1, 'stored']],
  ],
  probehash: [
    ['2', 'q', [['found', 'retry', 'no words']]],
    ['0', 'a', [97, 1, 'free', -1, 'stored', 1]],
    [
      '0',
      'm',
      [
        109,
        [9, 'retry', 1],
        'other',
        [-1, 'go on', 2, 'tests slot 2 next'],
        'free',
        -1,
        'stored',
        [3, 'retry', 2],
      ],
    ],
    ['0', 'a', [97, 1, ['other', 'go on', 'text'], -1, 'duplicate', 1]],
    [
      '2',
      'm',
      [
        109,
        1,
        'other',
        2,
        'text',
        [3, 'go on', -1],
        'found',
        [4, 'go on', 3, 'Counted the home test twice'],
      ],
    ],
    [
      '2',
      'y',
      [
        121,
        1,
        'other',
        2,
        'other',
        3,
        'free',
        -1,
        ['found', 'go on', 'not found'],
        4,
      ],
    ],
    [
      '0',
      'é',
      [[233, 'retry', 364, '195 + 169 = 364'], 4, 'free', -1, 'stored', 1],
    ],
    ['0', kLong, [13650, 6, 'free', -1, 'stored', 1]],
  ],
};

// Trace mode on or off: the switch is kept across reloads.
function setTraceMode(page, on) {
  return page.$eval(
    '#trace-mode',
    (box, wanted) => {
      if (box.checked !== wanted) box.click();
    },
    on,
  );
}

// Waits until the trace form asks a step of the operation `heading`, and
// returns the step's name; throws if none comes within the patience.
async function stepAsked(page, heading, number) {
  const asked = await page
    .waitForFunction(
      (text, n) => {
        const form = document.getElementById('trace-form');
        return (
          !form.hidden &&
          form.querySelector('h4').textContent === text &&
          form
            .querySelector('.trace-prompt')
            .textContent.startsWith(`Step ${n}:`) &&
          form.getAttribute('data-step')
        );
      },
      { timeout: kPatienceMs },
      `Trace: ${heading}`,
      number,
    )
    .catch(async () => {
      const shown = await page.$eval('#trace-form', (form) =>
        form.hidden
          ? 'no trace'
          : `${form.querySelector('h4').textContent}: ` +
            form.querySelector('.trace-prompt').textContent,
      );
      throw new Error(
        `${shown}, where step ${number} of "${heading}" should be asked`,
      );
    });
  return asked.jsonValue();
}

// Waits until the run has read `k` lines and waits at a prompt.
function waitAtPoint(page, k) {
  return page.waitForFunction(
    (point) => {
      const view = window.tableView;
      return (
        view.timeline.at === point &&
        /: $/.test(new TextDecoder().decode(view.transcript().slice(-2)))
      );
    },
    { timeout: kPatienceMs },
    k,
  );
}

// The violations axe-core finds on the page as it stands, in both colour
// schemes where the engine can be told which (Chromium), else in its own.
async function axeViolations(page, auditModules) {
  await page.addScriptTag({
    path: path.join(auditModules, 'axe-core', 'axe.min.js'),
  });
  const found = [];
  const schemes = page.browser().protocol === 'cdp' ? ['light', 'dark'] : [''];
  for (const scheme of schemes) {
    if (scheme) {
      await page.emulateMediaFeatures([
        { name: 'prefers-color-scheme', value: scheme },
      ]);
    }
    found.push(
      ...(await page.evaluate(async (name) => {
        const results = await window.axe.run();
        return results.violations.map(
          (v) =>
            `${name}: ${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`,
        );
      }, scheme)),
    );
  }
  return found;
}

module.exports = function addTraceChecks(checks, helpers) {
  const { open } = helpers;

  for (const [program, traces] of Object.entries(kTraces)) {
    checks.push([
      `${program}: trace mode, every step right and wrong, judged by the program`,
      async (page, base) => {
        await open(page, `${base}?program=${program}#trace=1`, program);
        const lines = traces.flatMap(([command, text]) =>
          command === null ? [text] : [command, text],
        );
        await setScript(page, lines);
        await page.evaluate(() => window.tableView.run());
        let right = 0;
        let all = 0;
        let perfect = 0;
        for (const [command, text, steps] of traces) {
          if (steps === null) continue;
          const heading = `${{ 0: program === 'directhash' ? 'add' : 'insert', 1: 'delete', 2: program === 'directhash' ? 'find' : 'search' }[command]} "${text.length > 16 ? `${Array.from(text).slice(0, 15).join('')}…` : text}"`;
          await stepAsked(page, heading, 1);
          // All the steps of the operation in one go: each is judged and
          // the next shown at once, as the page does it.
          const log = await page.evaluate(answerAll, steps);
          let wrongs = 0;
          for (const [i, step] of steps.entries()) {
            const { name, prompt, bytes, said } = log[i] ?? {};
            const what = `${heading}, step ${i + 1} (${name})`;
            expect(
              prompt?.startsWith(`Step ${i + 1}:`),
              `${what}: the step asked is "${prompt}"`,
            );
            if (i === 0 && name === 'sum') {
              // The bytes are shown as the program holds them.
              const wanted =
                text === ''
                  ? 'The text has no bytes.'
                  : Array.from(Buffer.from(text)).join(' + ');
              expect(
                bytes.endsWith(wanted),
                `${what}: the bytes shown are ${bytes}`,
              );
            }
            const [wrong, , value, hint] = Array.isArray(step)
              ? step
              : [undefined, undefined, step];
            if (wrong !== undefined) {
              wrongs += 1;
              expect(
                said[0].startsWith(`Step ${i + 1}: not so`) &&
                  said[0].includes(hint ?? ''),
                `${what}: ${wrong} is judged "${said[0]}"`,
              );
            }
            const last = said.at(-1);
            expect(
              wrong !== undefined && said.length === 1
                ? true
                : last.startsWith(`Step ${i + 1}: right.`) ||
                    last.startsWith('Traced'),
              `${what}: ${value} is judged "${last}"`,
            );
          }
          all += steps.length;
          right += steps.length - wrongs;
          if (wrongs === 0) perfect += 1;
          const said = await page.$eval(
            '.trace-feedback',
            (p) => p.textContent,
          );
          expect(
            said ===
              `Traced: ${heading}, ${steps.length - wrongs} of ${steps.length} steps right.`,
            `${heading}: the trace ends with "${said}"`,
          );
        }
        await waitAtPoint(page, lines.length);
        const score = await page.$eval('.trace-score', (p) => p.textContent);
        const traced = traces.filter(([, , steps]) => steps !== null).length;
        expect(
          score ===
            `Trace score: ${right} of ${all} steps right; ${perfect} of ` +
              `${traced} operations without a mistake.`,
          `the score says "${score}"`,
        );
        // Every line ran as it runs without a trace.
        const transcript = await page.evaluate(() =>
          Array.from(window.tableView.transcript()),
        );
        expect(
          Buffer.from(transcript).equals(nativeOutput(program, lines)),
          `the transcript is\n${Buffer.from(transcript)}`,
        );
      },
    ]);
  }

  checks.push([
    "trace mode in hashgrade's session: a text that is no UTF-8 is traced as its bytes",
    async (page, base) => {
      // The add of the one byte 255, as a graded session's input carries
      // it: its byte sum is 255, slot 5, where its text decoded (U+FFFD,
      // three bytes) would sum to 619, slot 9.
      await open(
        page,
        `${base}?program=directhash#trace=1&input=0%0A%FF%0A4%0A`,
        'directhash',
      );
      await page.evaluate(() => window.tableView.run());
      await stepAsked(page, 'add "\uFFFD"', 1);
      const steps = [255, 5, 'free', -1, 'stored'];
      const log = await page.evaluate(answerAll, steps);
      expect(
        log[0]?.bytes.endsWith('255') &&
          log.every(({ said }) => !said.some((s) => / not so/.test(s))),
        `the trace of the byte 255: ${JSON.stringify(log)}`,
      );
    },
  ]);

  checks.push([
    "trace mode in the teacher's link, and switched on by it",
    async (page, base) => {
      await open(page, `${base}?program=probehash`, 'probehash');
      const made = await page.evaluate(() => {
        document.getElementById('challenge-name').value = 'duplicate';
        document.getElementById('challenge-predict').click();
        // Trace mode takes predict mode's place.
        document.getElementById('challenge-trace').click();
        Array.from(document.querySelectorAll('button'))
          .find((b) => b.textContent === 'Make link')
          .click();
        return {
          href: document.querySelector('.challenge-link').href,
          predict: document.getElementById('challenge-predict').checked,
        };
      });
      const hash = new URL(made.href).hash;
      expect(
        /trace=1/.test(hash) && !/predict=/.test(hash) && !made.predict,
        `the teacher's link is ${made.href}`,
      );
      await open(
        page,
        made.href.replace('program=probehash', 'program=directhash'),
        'directhash',
      );
      const modes = await page.evaluate(() => [
        document.getElementById('trace-mode').checked,
        document.getElementById('predict-mode').checked,
      ]);
      expect(
        JSON.stringify(modes) === '[true,false]',
        `the link's page: trace and predict mode ${modes}`,
      );
    },
  ]);

  checks.push([
    'trace mode by keyboard: a slot chosen on the table with the arrow keys',
    async (page, base) => {
      await open(page, `${base}?program=probehash`, 'probehash');
      await setTraceMode(page, true);
      await setScript(page, ['0', 'y']);
      await page.evaluate(() => window.tableView.run());
      await stepAsked(page, 'insert "y"', 1);
      expect(
        await page.evaluate(() => document.activeElement.id === 'trace-sum'),
        'the sum field has the focus',
      );
      await page.keyboard.type('121');
      await page.keyboard.press('Enter');
      await stepAsked(page, 'insert "y"', 2);
      const focused = () =>
        page.evaluate(() => document.activeElement.getAttribute('aria-label'));
      expect(
        (await focused()) === 'Slot 0',
        `the focus is on ${await focused()}`,
      );
      await page.keyboard.press('ArrowDown');
      expect((await focused()) === 'Slot 1', `ArrowDown: ${await focused()}`);
      const atSlot = await axeViolations(page, helpers.auditModules);
      expect(atSlot.length === 0, `a slot step: ${atSlot.join('\n')}`);
      await page.keyboard.press('Enter');
      await stepAsked(page, 'insert "y"', 3);
      // A wrong answer, its feedback and Go on, audited too.
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      await page.waitForFunction(
        () => document.activeElement.textContent === 'Go on',
      );
      const wrong = await axeViolations(page, helpers.auditModules);
      expect(wrong.length === 0, `a wrong step: ${wrong.join('\n')}`);
      await page.keyboard.press('Enter');
      await stepAsked(page, 'insert "y"', 4);
      const said = await page.$eval('.trace-feedback', (p) => p.textContent);
      expect(
        said.startsWith('Step 3: not so'),
        `Enter on slot 1 is judged "${said}"`,
      );
      // Switching predict mode on switches trace mode off, and lets the
      // line go.
      await page.$eval('#predict-mode', (box) => box.click());
      await waitAtPoint(page, 2);
      expect(
        await page.$eval('#trace-mode', (box) => !box.checked),
        'trace mode is still on beside predict mode',
      );
    },
  ]);
};
