// The checks of the page as a student practises on it, added to the
// browser test's: predict mode, whose verdicts come from the program's own
// reports, and going back along the timeline of the lines read, which must
// show exactly what a fresh run of those lines shows. Only puppeteer calls
// that every browser engine serves.
'use strict';

const os = require('node:os');
const path = require('node:path');
const {
  inserts,
  nativeOutput,
  setPredictMode,
  setScript,
  sumOf,
  textsWithHome,
} = require('./script_input.js');
const { kPrograms } = require('./programs_record.js').programs();

const kPatienceMs = 10000;

// A session of each program: every kind of operation, a CONFLIKT, a probe.
const kSessions = {
  directhash: [
    '0',
    'ab',
    '0',
    'ba',
    'No',
    '0',
    'cd',
    '2',
    'ab',
    '1',
    'cd',
    '3',
  ],
  probehash: ['0', 'a', '0', 'm', '2', 'm', '0', 'y', '2', 'q', '3'],
};

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

function clickButton(page, selector) {
  return page.$eval(selector, (button) => button.click());
}

// The script box's Run.
function run(page) {
  return page.evaluate(() => window.tableView.run());
}

// Waits until the run shown has read `k` lines and waits for the next
// (its last words are a prompt).
async function waitAtPoint(page, k) {
  await page
    .waitForFunction(
      (point) => {
        const view = window.tableView;
        return (
          view.timeline.at === point &&
          view.running &&
          /: $/.test(new TextDecoder().decode(view.transcript().slice(-2)))
        );
      },
      { timeout: kPatienceMs },
      k,
    )
    .catch(async () => {
      const at = await page.evaluate(() => window.tableView.timeline.at);
      throw new Error(`the run stands at line ${at}, not ${k}`);
    });
  await page.evaluate(() => window.hashdemoDrawn());
}

// Everything the page shows of the run: the terminal, the table, the last
// operation, the log and the transcript's bytes.
async function shownOf(page, screenOf) {
  const view = await page.evaluate(() => {
    const text = (selector) =>
      Array.from(
        document.querySelectorAll(`#view ${selector}`),
        (e) => e.textContent,
      ).join('\n');
    return {
      table: text('tbody tr'),
      last: text('[aria-labelledby="last-heading"]'),
      log: text('.log li'),
      transcript: Array.from(window.tableView.transcript()),
    };
  });
  return { screen: await screenOf(page), ...view };
}

// What a fresh page shows after running `lines` from its script box.
async function freshRunOf(page, base, program, lines, helpers) {
  const fresh = await page.browser().newPage();
  try {
    await helpers.open(fresh, `${base}?program=${program}`, program);
    await setScript(fresh, lines);
    await run(fresh);
    await waitAtPoint(fresh, lines.length);
    return await shownOf(fresh, helpers.screenOf);
  } finally {
    await fresh.close();
  }
}

function compareShown(got, fresh, native, what) {
  for (const part of ['screen', 'table', 'last', 'log']) {
    expect(
      got[part] === fresh[part],
      `${what}: the ${part} shows\n${got[part]}\n-- where a fresh run ` +
        `shows --\n${fresh[part]}`,
    );
  }
  expect(
    Buffer.from(got.transcript).equals(native),
    `${what}: the transcript is\n${Buffer.from(got.transcript)}\n-- where ` +
      `the native program writes --\n${native}`,
  );
}

// Each program's operations, predicted right and wrong: [line, the
// question's heading, the prediction (null: Skip), the verdict's start,
// the program's answer as the verdict gives it, a hint's start or null].
const kPredictions = {
  directhash: [
    [
      '0',
      'ab',
      'add "ab"',
      { outcome: 'stored', slot: 5 },
      'Right',
      'stored, slot 5',
      null,
    ],
    [
      '0',
      'ba',
      'add "ba"',
      { outcome: 'stored', slot: 5 },
      'Not quite',
      'CONFLIKT, slot 5',
      'Slot 5 holds "ab": CONFLIKT.',
    ],
    ['No'],
    [
      '0',
      'cd',
      'add "cd"',
      { outcome: 'stored', slot: 199 },
      'Not quite',
      'stored, slot 9',
      'Wrong modulus: 199 is the byte sum itself',
    ],
    [
      '2',
      'ab',
      'find "ab"',
      { outcome: 'found', slot: 5 },
      'Right',
      'found, slot 5',
      null,
    ],
    [
      '2',
      'zz',
      'find "zz"',
      { outcome: 'found', slot: 4 },
      'Not quite',
      'not found, slot 4',
      'Slot 4 is free, so "zz" is not in the table.',
    ],
    [
      '1',
      'cd',
      'delete "cd"',
      { outcome: 'deleted', slot: 9 },
      'Right',
      'deleted, slot 9',
      null,
    ],
    [
      '1',
      'cd',
      'delete "cd"',
      { outcome: 'deleted', slot: 8 },
      'Not quite',
      'not found, slot 9',
      'Wrong sum: slot 8',
    ],
    ['2', 'ab', 'find "ab"', null],
  ],
  probehash: [
    [
      '0',
      'a',
      'insert "a"',
      { home: 1, outcome: 'stored', slot: 1, count: 1 },
      'Right',
      'stored, slot 1',
      null,
    ],
    [
      '0',
      'm',
      'insert "m"',
      { home: 1, outcome: 'stored', slot: 1, count: 2 },
      'Not quite',
      'stored, slot 2',
      'Forgot a probe: the home slot 1 was taken',
    ],
    [
      '0',
      'y',
      'insert "y"',
      { home: 1, outcome: 'stored', slot: 3, count: 3 },
      'Right',
      'stored, slot 3',
      null,
    ],
    [
      '2',
      'm',
      'search "m"',
      { outcome: 'found', slot: 2, count: 4 },
      'Not quite',
      'found, slot 2',
      'Counted the home test twice',
    ],
    [
      '2',
      'q',
      'search "q"',
      { outcome: 'not found', count: 1 },
      'Right',
      'not found',
      null,
    ],
    [
      '0',
      'a',
      'insert "a"',
      { home: 7, outcome: 'stored', slot: 4, count: 2 },
      'Not quite',
      'already in its home slot',
      'Wrong modulus: 97 mod 10 = 7',
    ],
    ['0', '', null],
    ['b', undefined, 'insert "b"', null],
  ],
};

// The label of each number field a question asks, as the student reads
// it: the slots named with the table's range.
function fieldNames(program, kind) {
  const last = kPrograms[program].slots - 1;
  return {
    home: `Home slot (0 to ${last})`,
    slot: kind === 'search' ? 'Found in slot' : `Slot (0 to ${last})`,
    count: 'Comparies:',
  };
}

// The number fields each kind of question shows before an outcome is
// chosen: the slot where every outcome names one.
const kFieldsBeforeChoice = {
  add: ['slot'],
  delete: ['slot'],
  find: ['slot'],
  insert: ['home', 'count'],
  search: ['count'],
};

// Waits until the question `heading` is asked in `program`, and answers
// it: the outcome, each number of the prediction in the field its label
// names (the fields shown must be those of the prediction), then Check;
// or, for null, an outcome and numbers, then Skip. Before the choice the
// fields of kFieldsBeforeChoice must be shown.
async function answer(page, program, heading, prediction) {
  await page
    .waitForFunction(
      (text) => {
        const form = document.querySelector('.question');
        return (
          !form.hidden &&
          form.querySelector('#question-heading').textContent === text
        );
      },
      { timeout: kPatienceMs },
      `Predict: ${heading}`,
    )
    .catch(async () => {
      const asked = await page.$eval('.question', (form) =>
        form.hidden
          ? 'no question'
          : form.querySelector('#question-heading').textContent,
      );
      throw new Error(`${asked}, where "${heading}" should be asked`);
    });
  const numbers =
    prediction === null
      ? {}
      : Object.fromEntries(
          Object.entries(prediction).filter(([key]) => key !== 'outcome'),
        );
  const kind = heading.split(' ')[0];
  const names = fieldNames(program, kind);
  const labelled = Object.fromEntries(
    Object.entries(numbers).map(([key, value]) => [names[key], value]),
  );
  const { before, unfilled } = await page.evaluate(
    (p, values) => {
      const form = document.querySelector('.question');
      const button = (name) =>
        Array.from(form.querySelectorAll('button')).find(
          (b) => b.textContent === name,
        );
      const shown = () =>
        Array.from(form.querySelectorAll('label.number')).filter(
          (label) => !label.hidden,
        );
      const namesOf = (labels) =>
        labels.map((label) => label.textContent.trim());
      const before = namesOf(shown());
      if (p === null) {
        // A student who has begun to answer, then skips.
        form.querySelector('input[type="radio"]').click();
        for (const label of shown()) label.control.value = '0';
        button('Skip').click();
        return { before, unfilled: [] };
      }
      form.querySelector(`input[value="${p.outcome}"]`).click();
      const after = shown();
      const wanted = Object.keys(values);
      if (after.length !== wanted.length) {
        return { before, unfilled: namesOf(after) };
      }
      for (const label of after) {
        const name = label.textContent.trim();
        if (!(name in values)) return { before, unfilled: namesOf(after) };
        label.control.value = String(values[name]);
      }
      button('Check').click();
      return { before, unfilled: [] };
    },
    prediction,
    labelled,
  );
  const beforeWanted = kFieldsBeforeChoice[kind].map((key) => names[key]);
  expect(
    JSON.stringify(before) === JSON.stringify(beforeWanted),
    `before a choice "${heading}" asks ${JSON.stringify(before)}, not ` +
      JSON.stringify(beforeWanted),
  );
  expect(
    unfilled.length === 0,
    `"${heading}" asks ${JSON.stringify(unfilled)}, where the prediction ` +
      `gives ${JSON.stringify(Object.keys(labelled))}`,
  );
}

// Waits until the verdict's sentence starts with `start`.
function verdictSaid(page, start) {
  return page.waitForFunction(
    (text) =>
      document.querySelector('#view .verdict p')?.textContent.startsWith(text),
    { timeout: kPatienceMs },
    start,
  );
}

// The verdict shown: {said, program: the result row's program column,
// hints}.
function verdictOf(page) {
  return page.$eval('#view .verdict', (verdict) => ({
    said: verdict.querySelector('p')?.textContent ?? '',
    program: Array.from(verdict.querySelectorAll('tbody tr'))
      .find((row) => row.querySelector('th').textContent === 'result')
      ?.querySelectorAll('td')[1].textContent,
    hints: Array.from(verdict.querySelectorAll('.hint'), (p) => p.textContent),
  }));
}

// Each challenge with a script that meets it and one that does not, for
// the word `w` and the slot `s` that its seed chose: [name, program,
// met(w, s), notMet(w, s)].
const kChallengeScripts = [
  [
    'conflict',
    'directhash',
    (w) => ['0', textsWithHome(10, sumOf(w) % 10, 1, [w])[0], '0', w, 'No'],
    (w) => ['0', w, '3'],
  ],
  [
    'same-home',
    'directhash',
    (w) => ['2', w, '2', textsWithHome(10, sumOf(w) % 10, 1, [w])[0]],
    (w) => ['2', w, '2', textsWithHome(10, (sumOf(w) + 1) % 10, 1)[0]],
  ],
  [
    'delete-find',
    'directhash',
    (w) => ['0', w, '1', w, '2', w],
    (w) => ['0', w, '1', w],
  ],
  [
    'three-away',
    'probehash',
    (w) => inserts([...textsWithHome(12, sumOf(w) % 12, 3, [w]), w]),
    (w) => inserts([w]),
  ],
  [
    'refuse',
    'probehash',
    (w) => {
      const words = [];
      for (let home = 0; home < 12; ++home) {
        words.push(...textsWithHome(12, home, 1, [w]));
      }
      return inserts([...words, w]);
    },
    (w) => inserts([w]),
  ],
  [
    'costly-search',
    'probehash',
    (w) => [...inserts(textsWithHome(12, sumOf(w) % 12, 6, [w])), '2', w],
    (w) => ['0', w, '2', w],
  ],
  [
    'cluster',
    'probehash',
    (_, s) =>
      inserts([0, 1, 2, 3, 4, 5].map((k) => textsWithHome(12, s + k, 1)[0])),
    // The cluster of six comes with the seventh insert: not the fewest.
    (_, s) =>
      inserts(
        [0, 1, 2, 3, 4, 8, 5].map((k) => textsWithHome(12, (s + k) % 12, 1)[0]),
      ),
  ],
  ['duplicate', 'probehash', (w) => inserts([w, w]), (w) => inserts([w])],
];

module.exports = function addPracticeChecks(checks, helpers) {
  const { open } = helpers;

  for (const [name, program, met, notMet] of kChallengeScripts) {
    checks.push([
      `challenge ${name}: met by one script, not by another`,
      async (page, base) => {
        await open(
          page,
          `${base}?program=${program}#challenge=${name}&seed=7`,
          program,
        );
        await setPredictMode(page, false);
        const [word, start] = await page.evaluate(() => [
          window.tableView.challenge.word,
          window.tableView.challenge.firstSlot,
        ]);
        const status = () =>
          page.$eval('#view .challenge-status', (p) => p.textContent);
        for (const [script, expected] of [
          [notMet(word, start), 'Not met yet.'],
          [met(word, start), 'Goal met: '],
        ]) {
          await page.click(`[data-program="${program}"]`);
          await waitAtPoint(page, 0);
          await setScript(page, script);
          await run(page);
          await waitAtPoint(page, script.length);
          const said = await status();
          expect(
            said.startsWith(expected),
            `after ${script.join(' ')} the challenge says "${said}"`,
          );
        }
      },
    ]);
  }

  for (const [program, steps] of Object.entries(kPredictions)) {
    checks.push([
      `${program}: predictions right and wrong, judged by the program`,
      async (page, base) => {
        await open(page, `${base}?program=${program}`, program);
        await setPredictMode(page, true);
        const lines = steps.flatMap(([command, text]) =>
          text === undefined ? [command] : [command, text],
        );
        await setScript(page, lines);
        await page.evaluate(() => window.tableView.run());
        let sent = 0;
        for (const [
          command,
          text,
          heading,
          prediction,
          said,
          answered,
          hint,
        ] of steps) {
          sent += text === undefined ? 1 : 2;
          if (heading === undefined || heading === null) continue;
          if (sent === 2) {
            // The line is held until the answer: the program still asks.
            await page.waitForSelector('.question:not([hidden])');
            const transcript = await page.evaluate(() =>
              new TextDecoder().decode(window.tableView.transcript()),
            );
            expect(
              /Enter (string|Slovo): $/.test(transcript),
              `while the first question is asked the transcript is ` +
                transcript,
            );
          }
          await answer(page, program, heading, prediction);
          if (prediction === null) continue;
          await page.waitForFunction(
            (text) =>
              document
                .querySelector('#view .verdict p')
                ?.textContent.includes(text),
            { timeout: kPatienceMs },
            ` ${heading}`,
          );
          const verdict = await verdictOf(page);
          const what = `${command} ${text}`;
          expect(
            verdict.said.startsWith(`${said}:`),
            `${what}: the verdict says "${verdict.said}"`,
          );
          expect(
            verdict.program === answered,
            `${what}: the program's answer is given as "${verdict.program}"`,
          );
          expect(
            hint === null
              ? verdict.hints.length === 0
              : verdict.hints.some((h) => h.startsWith(hint)),
            `${what}: the hints are ${JSON.stringify(verdict.hints)}`,
          );
        }
        // Every line ran as without predictions, the skipped one too.
        await waitAtPoint(page, lines.length);
        const transcript = await page.evaluate(() =>
          Array.from(window.tableView.transcript()),
        );
        expect(
          Buffer.from(transcript).equals(nativeOutput(program, lines)),
          `the transcript is\n${Buffer.from(transcript)}`,
        );
        const score = await page.$eval('#view .score', (p) => p.textContent);
        const judged = steps.filter((s) => s[3]);
        const right = judged.filter((s) => s[4] === 'Right').length;
        expect(
          score === `Score: ${right} of ${judged.length} right, 1 skipped.`,
          `the score says "${score}"`,
        );
      },
    ]);
  }

  // directhash run with predict mode on from `script`, until the question
  // of its first operation on a text is asked.
  async function askedToPredict(page, base, script) {
    await open(page, `${base}?program=directhash`, 'directhash');
    await setPredictMode(page, true);
    await setScript(page, script);
    await run(page);
    await page.waitForSelector('.question:not([hidden])', {
      timeout: kPatienceMs,
    });
  }

  // Answers the question `heading` with `prediction`, right for an empty
  // table (by default adding "ab"), and waits for the verdict that says so.
  async function predictRightly(
    page,
    heading = 'add "ab"',
    prediction = { outcome: 'stored', slot: 5 },
  ) {
    await answer(page, 'directhash', heading, prediction);
    await verdictSaid(page, 'Right:');
  }

  checks.push([
    'directhash: a prediction without an outcome or a number is asked again',
    async (page, base) => {
      await askedToPredict(page, base, ['0', 'ab']);
      // Check with nothing chosen, then with a slot that is no number.
      const tries = [];
      for (const fill of [null, 'five']) {
        tries.push(
          await page.evaluate(async (slot) => {
            const form = document.querySelector('.question');
            if (slot !== null) {
              form.querySelector('input[value="stored"]').click();
              document.getElementById('predict-slot').value = slot;
            }
            Array.from(form.querySelectorAll('button'))
              .find((b) => b.textContent === 'Check')
              .click();
            await new Promise((resolve) => setTimeout(resolve, 100));
            return {
              problem: form.querySelector('.problem').textContent,
              asked: !form.hidden,
              transcript: new TextDecoder()
                .decode(window.tableView.transcript())
                .slice(-14),
              focus: document.activeElement.id,
            };
          }, fill),
        );
      }
      // The question stays, the line held, the focus where to mend it.
      const held = { asked: true, transcript: 'Enter string: ' };
      expect(
        JSON.stringify(tries) ===
          JSON.stringify([
            {
              problem: 'Choose what the program will do.',
              ...held,
              focus: 'predict-outcome-0',
            },
            {
              problem: 'Give a whole number for "Slot (0 to 9)".',
              ...held,
              focus: 'predict-slot',
            },
          ]),
        `the tries: ${JSON.stringify(tries)}`,
      );
      await predictRightly(page);
    },
  ]);

  checks.push([
    'directhash: a command line longer than a read still asks its question',
    async (page, base) => {
      // The program reads a line in blocks of 64 KiB: the command is the
      // line's first byte, not a later block's. (A find, whose prompt is a
      // delete's too.)
      await askedToPredict(page, base, [`2${'x'.repeat(70000)}`, 'ab']);
      await predictRightly(page, 'find "ab"', {
        outcome: 'not found',
        slot: 5,
      });
    },
  ]);

  checks.push([
    'directhash: a move along the timeline asks nothing again',
    async (page, base) => {
      await askedToPredict(page, base, ['0', 'ab', '3']);
      await predictRightly(page);
      await waitAtPoint(page, 3);
      // The lines replayed to go back run as read before, unasked.
      await clickButton(page, '#timeline-back');
      await waitAtPoint(page, 2);
      const asked = await page.$eval('.question', (f) => !f.hidden);
      expect(!asked, 'going back asked a question again');
    },
  ]);

  checks.push([
    'directhash: a question open when the program starts again is dropped',
    async (page, base) => {
      await askedToPredict(page, base, ['0', 'ab', '3']);
      await page.click('[data-program="directhash"]');
      await waitAtPoint(page, 0);
      const after = await page.evaluate(() => ({
        question: !document.querySelector('.question').hidden,
        transcript: new TextDecoder().decode(window.tableView.transcript()),
      }));
      expect(
        !after.question &&
          after.transcript.endsWith('4: Exit\r\nEnter command: '),
        `after the new start: ${JSON.stringify(after)}`,
      );
      // The new run asks its own question, and its answer is judged.
      await run(page);
      await predictRightly(page);
    },
  ]);

  for (const [program, session] of Object.entries(kSessions)) {
    checks.push([
      `${program}: Back, a chosen point and Forward show a fresh run`,
      async (page, base) => {
        await open(page, `${base}?program=${program}`, program);
        await setPredictMode(page, false);
        await setScript(page, session);
        await run(page);
        await waitAtPoint(page, session.length);
        const n = session.length;
        const moves = [
          ['Back', n - 1, () => clickButton(page, '#timeline-back')],
          [
            'a chosen point',
            4,
            async () => {
              await page.select('#timeline-point', '4');
              await clickButton(page, '#timeline-go');
            },
          ],
          ['Forward', 5, () => clickButton(page, '#timeline-forward')],
        ];
        for (const [how, k, move] of moves) {
          await move();
          await waitAtPoint(page, k);
          const lines = session.slice(0, k);
          const what = `${how}, to line ${k}`;
          compareShown(
            await shownOf(page, helpers.screenOf),
            await freshRunOf(page, base, program, lines, helpers),
            nativeOutput(program, lines),
            what,
          );
          const said = await page.$eval(
            '#view .timeline-said',
            (p) => p.textContent,
          );
          expect(
            said.startsWith(`At line ${k} of ${n}:`),
            `${what}: the timeline says "${said}"`,
          );
        }
        // The script goes on after the lines given again.
        const position = await page.$eval(
          '#view .position',
          (p) => p.textContent,
        );
        expect(
          position.startsWith(`Next: line 6 of ${n}`),
          `after the moves the script box says "${position}"`,
        );
        // A line that differs from the one kept starts a new timeline.
        await page.evaluate(() => window.terminal.focus());
        await helpers.typeLine(page, '3');
        await waitAtPoint(page, 6);
        const kept = await page.evaluate(() =>
          window.tableView.timeline.lines.join(' '),
        );
        expect(
          kept === `${session.slice(0, 5).join(' ')} 3`,
          `after a new line the timeline keeps ${kept}`,
        );
      },
    ]);
  }

  // A teacher makes a link; it opens on the challenge's program with the
  // word of its seed; a link to no challenge says so.
  checks.push([
    'a teacher makes a challenge link, which opens the challenge',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      const make = async (name, seed) => {
        await page.$eval('#view .challenge-maker', (d) => {
          d.open = true;
        });
        await page.select('#challenge-name', name);
        await page.$eval(
          '#challenge-seed',
          (input, value) => {
            input.value = value;
          },
          seed,
        );
        await page.$eval('#view .challenge-maker button', (b) => b.click());
        return page.$eval('#view .challenge-link', (a) => ({
          href: a.href,
          text: a.textContent,
        }));
      };
      const link = await make('refuse', '42');
      expect(
        link.href.endsWith('?program=probehash#challenge=refuse&seed=42'),
        `the link is ${link.href}`,
      );
      // Copy link: with a clipboard that takes the link, and with one that
      // refuses it, as some browsers do in a frame.
      for (const [refuses, note] of [
        [false, 'The link is copied.'],
        [
          true,
          'The browser does not allow copying here: open the link, or ' +
            "copy it from the link's menu.",
        ],
      ]) {
        const copy = await page.evaluate(async (refuse) => {
          const copied = [];
          navigator.clipboard.writeText = async (text) => {
            copied.push(text);
            if (refuse) throw new DOMException('no', 'NotAllowedError');
          };
          Array.from(document.querySelectorAll('#view .challenge-maker button'))
            .find((b) => b.textContent === 'Copy link')
            .click();
          await new Promise((resolve) => setTimeout(resolve, 100));
          return {
            copied,
            note: document.querySelector('#view .challenge-note').textContent,
          };
        }, refuses);
        expect(
          JSON.stringify(copy) ===
            JSON.stringify({ copied: [link.href], note }),
          `Copy link: ${JSON.stringify(copy)}`,
        );
      }
      const words = new Set();
      for (const seed of ['1', '2', '3', '4', '5']) {
        words.add((await make('refuse', seed)).text);
      }
      expect(words.size > 1, 'five seeds gave the same word');
      await page.goto('about:blank');
      await open(page, link.href, 'probehash');
      const goal = await page.$eval('#view .goal', (p) => p.textContent);
      expect(
        link.text === `Link: ${goal}` && /^Make probehash refuse "/.test(goal),
        `the link said "${link.text}", the page says "${goal}"`,
      );
      await page.$eval('#view .challenge-maker', (d) => {
        d.open = true;
      });
      await page.addScriptTag({
        path: path.join(helpers.auditModules, 'axe-core', 'axe.min.js'),
      });
      const violations = await page.evaluate(async () =>
        (await window.axe.run()).violations.map(
          (v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`,
        ),
      );
      expect(violations.length === 0, violations.join('\n'));
      await page.goto('about:blank');
      await open(
        page,
        `${base}?program=directhash#challenge=none&seed=1`,
        'directhash',
      );
      const said = await page.$eval(
        '#view .challenge-status',
        (p) => p.textContent,
      );
      expect(
        said.startsWith('This link names a challenge that this page'),
        `a link to no challenge says "${said}"`,
      );
    },
  ]);

  // A question and its verdict by keyboard alone, each audited by axe-core.
  checks.push([
    'a prediction by keyboard alone; axe-core finds no violation in it',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await setPredictMode(page, true);
      await page.addScriptTag({
        path: path.join(helpers.auditModules, 'axe-core', 'axe.min.js'),
      });
      const audit = async (what) => {
        const violations = await page.evaluate(async () =>
          (await window.axe.run()).violations.map(
            (v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`,
          ),
        );
        expect(violations.length === 0, `${what}: ${violations.join('\n')}`);
      };
      const focused = () =>
        page.evaluate(() =>
          document.getElementById('terminal').contains(document.activeElement)
            ? 'terminal'
            : document.activeElement.id,
        );
      await page.evaluate(() => window.terminal.focus());
      await helpers.typeLine(page, '0');
      await helpers.typeLine(page, 'ab');
      await page.waitForSelector('.question:not([hidden])');
      expect(
        (await focused()) === 'predict-outcome-0',
        `the question opened with the focus on ${await focused()}`,
      );
      await audit('with the question asked');
      // The fields offer no earlier answers of the browser's own.
      const offered = await page.$$eval('.question input', (inputs) =>
        inputs
          .filter((input) => input.type === 'text')
          .map((input) => input.autocomplete),
      );
      expect(
        offered.join() === 'off,off,off',
        `the fields' autocomplete: ${offered}`,
      );
      await page.keyboard.press(' ');
      await page.keyboard.press('Tab');
      expect(
        (await focused()) === 'predict-slot',
        `Tab went to ${await focused()}`,
      );
      await page.keyboard.type('5');
      await page.keyboard.press('Enter');
      await verdictSaid(page, 'Right:');
      await page.waitForFunction(() =>
        document.getElementById('terminal').contains(document.activeElement),
      );
      await audit('with the verdict shown');
      const live = await page.$eval('#view .verdict', (e) =>
        e.getAttribute('aria-live'),
      );
      expect(live === 'polite', `the verdict's aria-live is ${live}`);
      // Each row of the verdict's table is named by its first cell, for a
      // screen reader that reads a cell with its row's name.
      const headers = await page.$$eval('#view .verdict tr', (rows) =>
        rows.map((row) =>
          Array.from(row.children, (cell) =>
            cell.tagName === 'TH' ? cell.getAttribute('scope') : 'td',
          ).join(' '),
        ),
      );
      expect(
        headers.length > 1 &&
          headers.slice(1).every((row) => row === 'row td td td') &&
          headers[0] === 'col col col col',
        `the verdict's cells: ${JSON.stringify(headers)}`,
      );
    },
  ]);

  // The time to go back to points of a 500-line session: printed, never
  // asserted.
  checks.push([
    'directhash: going back in a 500-line session, timed',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await setPredictMode(page, false);
      const lines = [];
      for (let i = 0; lines.length < 500; ++i) {
        lines.push(...(i % 5 === 4 ? ['3'] : ['2', `word ${i}`]));
      }
      lines.length = 500;
      await setScript(page, lines);
      await run(page);
      await page.waitForFunction(() => window.tableView.timeline.at === 500, {
        timeout: kPatienceMs,
      });
      const figures = [];
      for (const k of [499, 250, 1, 0, 499, 250]) {
        const ms = await page.evaluate(async (point) => {
          const started = performance.now();
          window.tableView.rewindTo(point);
          while (
            window.tableView.timeline.at !== point ||
            !window.tableView.transcript().length
          ) {
            await new Promise((resolve) => setTimeout(resolve, 0));
          }
          await window.hashdemoDrawn();
          return Math.round(performance.now() - started);
        }, k);
        figures.push(`${ms} ms to line ${k}`);
        await waitAtPoint(page, k);
      }
      const load = os.loadavg()[0].toFixed(1);
      console.log(
        `# directhash: back in a 500-line session: ${figures.join(', ')} ` +
          `(load average ${load} on ${os.cpus().length} cores)`,
      );
    },
  ]);
};
