// The checks of hand-ins, added to the browser test's: a student's work
// downloaded, kept across a reload and checked on the teacher's side; files
// forged, foreign, of another version or broken, each said; the class
// table and its CSV; and fifty files of 200 lines, whose time is printed.
// Only puppeteer calls that every browser engine serves.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { setScript } = require('./script_input.js');
const { answerAll } = require('./trace_answers.js');

const kPatienceMs = 10000;

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

const sumOf = (text) => [...Buffer.from(text)].reduce((s, b) => s + b, 0);

// Waits for `test` (a function of the page, with `arg`) to hold; throws
// with the test's text if it does not within the patience.
function until(page, test, arg) {
  return page.waitForFunction(test, { timeout: kPatienceMs }, arg).catch(() => {
    throw new Error(`never so: ${test}${arg === undefined ? '' : ` (${arg})`}`);
  });
}

// Answers the open prediction with `prediction`, then Check.
async function predict(page, prediction) {
  await until(page, () => !document.querySelector('.question').hidden);
  const score = await page.$eval('#view .score', (p) => p.textContent);
  await page.evaluate((p) => {
    const form = document.querySelector('.question');
    form.querySelector(`input[value="${p.outcome}"]`).click();
    for (const [key, id] of [
      ['home', 'predict-home'],
      ['slot', 'predict-slot'],
      ['count', 'predict-count'],
    ]) {
      if (p[key] !== undefined) document.getElementById(id).value = p[key];
    }
    Array.from(form.querySelectorAll('button'))
      .find((b) => b.textContent === 'Check')
      .click();
  }, prediction);
  // Judged: the score says so.
  await until(
    page,
    (before) => document.querySelector('#view .score').textContent !== before,
    score,
  );
}

// Answers the trace's steps (trace_answers.js) once it asks the first.
async function trace(page, steps) {
  await until(page, () =>
    document
      .querySelector('#trace-form:not([hidden]) .trace-prompt')
      ?.textContent.startsWith('Step 1:'),
  );
  await page.evaluate(answerAll, steps);
}

// The newest file in `dir` whose name starts with `prefix`, once written
// (neither Firefox's .part nor Chromium's .crdownload of it).
async function downloadedFile(dir, prefix, after) {
  for (const end = Date.now() + kPatienceMs; Date.now() < end;) {
    const found = fs
      .readdirSync(dir)
      .filter(
        (name) =>
          name.startsWith(prefix) &&
          !name.endsWith('.part') &&
          !name.endsWith('.crdownload'),
      )
      .map((name) => path.join(dir, name))
      .filter((file) => fs.statSync(file).mtimeMs >= after);
    if (found.length > 0) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      return fs.readFileSync(found[0], 'utf8');
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`no download ${prefix}*`);
}

function clickText(page, text) {
  return page.evaluate((name) => {
    Array.from(document.querySelectorAll('#view button'))
      .find((b) => b.textContent === name)
      .click();
  }, text);
}

// Drops files ({name, text}) on the page, as from a file manager: what the
// check says as it starts.
function drop(page, files) {
  return page.evaluate(async (all) => {
    const transfer = new DataTransfer();
    for (const { name, text } of all) {
      transfer.items.add(new File([text], name, { type: 'application/json' }));
    }
    document.body.dispatchEvent(
      new DragEvent('drop', {
        dataTransfer: transfer,
        bubbles: true,
        cancelable: true,
      }),
    );
    // The check starts at the next microtask, before a file is read.
    await Promise.resolve();
    return document.querySelector('.check-status').textContent;
  }, files);
}

// Waits until the check says it checked `n` files; returns the class
// table's rows as text cells, the problems said, and the status.
async function checked(page, n) {
  await until(
    page,
    (count) =>
      document
        .querySelector('.check-status')
        ?.textContent.startsWith(`Checked `) &&
      document
        .querySelector('.check-status')
        .textContent.includes(` of ${count} file`),
    n,
  );
  return page.evaluate(() => ({
    status: document.querySelector('.check-status').textContent,
    caption: document.querySelector('.class-table caption').textContent,
    rows: Array.from(
      document.querySelectorAll('.class-table tbody tr'),
      (row) => Array.from(row.children, (cell) => cell.textContent),
    ),
    elements: document.querySelectorAll('.class-table tbody :is(th, td) *')
      .length,
    problems: Array.from(
      document.querySelectorAll('.check-problems li'),
      (li) => li.textContent,
    ),
    common: document.querySelector('.check-common').textContent,
  }));
}

// The violations axe-core finds on the page as it stands.
async function axeViolations(page, auditModules) {
  await page.addScriptTag({
    path: path.join(auditModules, 'axe-core', 'axe.min.js'),
  });
  return page.evaluate(async () =>
    (await window.axe.run()).violations.map(
      (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`,
    ),
  );
}

// A hand-in of `runs` ({program, lines, answers}), with `challenges` and
// the scores `score`.
function handIn(student, runs, challenges = [], score = {}) {
  return JSON.stringify({
    format: 'hashdemo hand-in',
    version: 1,
    page: '1.0.0',
    saved: '2027-01-03T12:00:00.000Z',
    program: runs[0]?.program ?? 'directhash',
    student,
    runs,
    challenges,
    score: { predict: null, trace: null, ...score },
  });
}

// The class table's header, as the page and its CSV give it.
const kHeader = [
  'Student',
  'File',
  'Lines',
  'Challenges met',
  'add: right of judged',
  'delete: right of judged',
  'find: right of judged',
  'insert: right of judged',
  'search: right of judged',
  'Mistakes most made',
  'Claims',
];

// Honest, forged and unreadable files: [file name, text].
const kFiles = [
  [
    'honest.json',
    handIn(
      '<img src=x onerror="window.hacked=1">',
      [
        {
          program: 'directhash',
          lines: ['0', 'ab', '0', 'ba', 'No', '2', 'ab'],
          answers: [
            {
              line: 1,
              mode: 'predict',
              kind: 'add',
              prediction: { outcome: 'stored', slot: 5 },
              right: true,
            },
            {
              line: 3,
              mode: 'predict',
              kind: 'add',
              prediction: { outcome: 'stored', slot: 3 },
              right: false,
            },
            {
              line: 6,
              mode: 'trace',
              kind: 'find',
              steps: [
                { step: 'sum', answers: [195], right: true },
                { step: 'home', answers: [5], right: true },
                {
                  step: 'finding',
                  slot: 5,
                  answers: ['other', 'text'],
                  right: false,
                },
                { step: 'next', answers: [-1], right: true },
                { step: 'outcome', answers: ['found'], right: true },
              ],
            },
          ],
        },
      ],
      [],
      {
        predict: { asked: 2, right: 1, skipped: 0 },
        trace: { steps: 5, stepsRight: 4, operations: 1, operationsRight: 0 },
      },
    ),
  ],
  [
    'claimed-goal.json',
    handIn(
      '=SUM(A1)',
      [{ program: 'probehash', lines: ['0', 'a'], answers: [] }],
      [{ name: 'refuse', seed: 3, shown: 'met' }],
    ),
  ],
  [
    'changed-answer.json',
    handIn('Ann', [
      {
        program: 'probehash',
        lines: ['0', 'a', '0', 'm'],
        answers: [
          {
            line: 3,
            mode: 'predict',
            kind: 'insert',
            prediction: { home: 1, outcome: 'stored', slot: 1, count: 1 },
            right: true,
          },
        ],
      },
    ]),
  ],
  ['not-json.json', 'Dear teacher, <b>here</b> is my work.'],
  ['foreign.json', '{"format": "something else", "version": 1}'],
  ['version-2.json', '{"format": "hashdemo hand-in", "version": 2}'],
  [
    'broken.json',
    '{"format": "hashdemo hand-in", "version": 1, "page": "1.0.0", ' +
      '"saved": "", "program": "probehash", "student": "Bo", ' +
      '"runs": "all of them"}',
  ],
];

// What the table shows of the checked files, in the order of their names.
const kRows = [
  [
    'Ann',
    'changed-answer.json',
    '4',
    '',
    '',
    '',
    '',
    '0 of 1',
    '',
    'forgotten probe (1), wrong count (1)',
    'differ: run 1, line 4 (insert): the file says the prediction was ' +
      "right; the program's reports make it wrong.",
  ],
  [
    '=SUM(A1)',
    'claimed-goal.json',
    '2',
    '',
    '',
    '',
    '',
    '',
    '',
    '',
    "differ: challenge refuse (seed 3): the file says met; the program's " +
      'reports show it not met.',
  ],
  [
    '<img src=x onerror="window.hacked=1">',
    'honest.json',
    '7',
    '',
    '1 of 2',
    '',
    '0 of 1',
    '',
    '',
    "slot's text misread (1), wrong outcome (1)",
    'as replayed',
  ],
];

const kProblems = [
  'broken.json: not checked, it is broken: "runs" is not a list.',
  'foreign.json: not checked, it is not a hand-in of this page.',
  'not-json.json: not checked, it is not a hand-in: not JSON text.',
  'version-2.json: not checked, it is a hand-in of version 2; this page ' +
    'reads version 1.',
];

// Fifty hand-ins of 200 lines: 100 inserts and searches of probehash,
// every text line answered, half predicted and half traced.
function classOfFifty() {
  return Array.from({ length: 50 }, (_, s) => {
    const lines = [];
    const answers = [];
    for (let i = 0; i < 100; ++i) {
      const word = `w${s}-${i}`;
      lines.push(i % 3 === 2 ? '2' : '0', word);
      const kind = i % 3 === 2 ? 'search' : 'insert';
      answers.push(
        i % 2 === 0
          ? {
              line: lines.length - 1,
              mode: 'predict',
              kind,
              prediction: { outcome: 'not found', home: 0, count: 1 },
              right: false,
            }
          : {
              line: lines.length - 1,
              mode: 'trace',
              kind,
              steps: [{ step: 'sum', answers: [sumOf(word)], right: true }],
            },
      );
    }
    return {
      name: `student-${String(s).padStart(2, '0')}.json`,
      text: handIn(`Student ${s}`, [{ program: 'probehash', lines, answers }]),
    };
  });
}

module.exports = function addHandInChecks(checks, helpers) {
  const { open, downloads } = helpers;

  checks.push([
    'a hand-in: downloaded, kept across a reload, and checked',
    async (page, base) => {
      await open(
        page,
        `${base}?program=probehash#challenge=duplicate&seed=7`,
        'probehash',
      );
      const word = await page.evaluate(() => window.tableView.challenge.word);
      const home = sumOf(word) % 12;
      await page.$eval('#hand-in-name', (input) => {
        input.value = 'Zoë <b>Ng</b>';
        input.dispatchEvent(new Event('input'));
      });
      await page.$eval('#predict-mode', (box) => box.click());
      await setScript(page, ['0', word, '0', word]);
      await page.evaluate(() => window.tableView.run());
      await predict(page, { home, outcome: 'stored', slot: home, count: 1 });
      await predict(page, { home, outcome: 'stored', slot: home, count: 2 });
      await until(page, () => window.tableView.timeline.at === 4);
      await page.$eval('#trace-mode', (box) => box.click());
      await page.click('#terminal');
      await helpers.typeLine(page, '2');
      await helpers.typeLine(page, word);
      // The home slot wrong (gone on from the program's), the rest right.
      await trace(page, [
        sumOf(word),
        [(home + 1) % 12, 'go on', home],
        'text',
        -1,
        'found',
        1,
      ]);
      await until(page, () => window.tableView.timeline.at === 6);
      const shown = () =>
        page.evaluate(() => ({
          goal: document.querySelector('.challenge-status').textContent,
          predict: document.querySelector('#view .score').textContent,
          trace: document.querySelector('.trace-score').textContent,
          name: document.getElementById('hand-in-name').value,
        }));
      const before = await shown();
      expect(before.goal.startsWith('Goal met'), `the goal: ${before.goal}`);
      await new Promise((resolve) => setTimeout(resolve, 600));
      await page.reload();
      await until(page, () => window.tableView?.running);
      const after = await shown();
      expect(
        JSON.stringify(after) === JSON.stringify(before),
        `after a reload the page shows ${JSON.stringify(after)}, not ` +
          JSON.stringify(before),
      );
      expect(
        after.predict === 'Score: 1 of 2 right.' &&
          after.trace ===
            'Trace score: 5 of 6 steps right; 0 of 1 operation without a ' +
              'mistake.',
        `the scores: ${after.predict} ${after.trace}`,
      );

      const started = Date.now() - 1000;
      await clickText(page, 'Download my work');
      const file = JSON.parse(
        await downloadedFile(downloads, 'hashdemo-work-', started),
      );
      expect(
        file.format === 'hashdemo hand-in' &&
          file.version === 1 &&
          file.page === '1.0.0' &&
          file.program === 'probehash' &&
          file.student === 'Zoë <b>Ng</b>' &&
          file.runs.length === 1 &&
          file.runs[0].program === 'probehash' &&
          JSON.stringify(file.runs[0].lines) ===
            JSON.stringify(['0', word, '0', word, '2', word]) &&
          JSON.stringify(file.runs[0].answers.map((a) => [a.line, a.mode])) ===
            '[[1,"predict"],[3,"predict"],[5,"trace"]]' &&
          JSON.stringify(file.challenges) ===
            '[{"name":"duplicate","seed":7,"shown":"met"}]',
        `the hand-in holds ${JSON.stringify(file)}`,
      );

      // The teacher's side: the same file chosen with the file picker.
      const saved = path.join(downloads, 'checked-hand-in.json');
      fs.writeFileSync(saved, JSON.stringify(file));
      await page.$eval('details.check', (d) => {
        d.open = true;
      });
      const picker = await page.$('#check-files');
      await picker.uploadFile(saved);
      const { rows, elements, caption } = await checked(page, 1);
      expect(
        caption === 'The class: 1 hand-in',
        `the class table's caption: "${caption}"`,
      );
      expect(
        JSON.stringify(rows) ===
          JSON.stringify([
            [
              'Zoë <b>Ng</b>',
              'checked-hand-in.json',
              '6',
              `duplicate (seed 7)`,
              '',
              '',
              '',
              '1 of 2',
              '0 of 1',
              'wrong count (1), wrong outcome (1), wrong remainder (1)',
              'as replayed',
            ],
          ]) && elements === 0,
        `the class table: ${JSON.stringify(rows)}, ${elements} elements`,
      );
      // Clear my work: nothing is kept, the scores and the goal start
      // again.
      await clickText(page, 'Clear my work');
      await page.reload();
      await until(page, () => window.tableView?.running);
      const cleared = await shown();
      expect(
        cleared.goal === 'Not met yet.' &&
          cleared.predict === 'No predictions yet.' &&
          cleared.trace === 'No traces yet.' &&
          cleared.name === '',
        `after Clear my work and a reload: ${JSON.stringify(cleared)}`,
      );
    },
  ]);

  checks.push([
    'hand-ins forged, foreign, of another version and broken; the CSV',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await drop(
        page,
        kFiles.map(([name, text]) => ({ name, text })),
      );
      const { rows, elements, problems, common } = await checked(page, 7);
      expect(
        JSON.stringify(rows) === JSON.stringify(kRows) && elements === 0,
        `the class table: ${JSON.stringify(rows, null, 1)}`,
      );
      expect(
        JSON.stringify(problems) === JSON.stringify(kProblems),
        `the files not checked: ${JSON.stringify(problems, null, 1)}`,
      );
      expect(
        common.startsWith('Mistakes most made in the class: '),
        `the class's mistakes: ${common}`,
      );
      expect(
        !(await page.evaluate(() => window.hacked)),
        "a file's text ran as markup",
      );
      const violations = await axeViolations(page, helpers.auditModules);
      expect(violations.length === 0, violations.join('\n'));
      const started = Date.now() - 1000;
      await clickText(page, 'Download as CSV');
      const csv = await downloadedFile(downloads, 'hashdemo-class', started);
      const quoted = (row) =>
        row
          .map((cell) => `"${cell.replace(/^=/, "'=").replaceAll('"', '""')}"`)
          .join(',');
      const wanted = [kHeader, ...kRows].map(quoted).join('\r\n') + '\r\n';
      expect(csv === wanted, `the CSV:\n${csv}\n-- not --\n${wanted}`);
      // Never in another page's frame.
      await open(page, `${base}?program=probehash#embed=1`, 'probehash');
      expect(
        (await page.$('details.check')) === null &&
          (await page.$('#hand-in-name')) === null,
        'an embedded page has the check of hand-ins, or a hand-in',
      );
    },
  ]);

  checks.push([
    'fifty hand-ins of 200 lines checked',
    async (page, base) => {
      await open(page, `${base}?program=probehash`, 'probehash');
      const files = classOfFifty();
      const started = Date.now();
      const checking = await drop(page, files);
      expect(
        checking === 'Checking 50 files…',
        `as the check starts it says "${checking}"`,
      );
      const { rows, status, caption } = await checked(page, 50);
      const ms = Date.now() - started;
      expect(rows.length === 50, `${rows.length} rows: ${status}`);
      expect(
        caption === 'The class: 50 hand-ins',
        `the class table's caption: "${caption}"`,
      );
      console.log(
        `# fifty hand-ins of 200 lines checked in ${ms} ms (${status})`,
      );
    },
  ]);
};
