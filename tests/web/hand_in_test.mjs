// The hand-in's record and its reading back, the trace's steps and their
// findings, and the class table's CSV, under Node:
//   node hand_in_test.mjs
// (The browser test runs them with the real programs.)
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { csvOf } from '../../web/shared/csv.js';
import { kHandInLimit, readHandIn, Work } from '../../web/hand_in/hand_in.js';
import { findingOf } from '../../web/practice/trace.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('work', () => {
  // Runs of one page: [program, lines, answered line or null].
  function handInOf(runs) {
    const work = new Work();
    for (const [program, lines, answered] of runs) {
      work.startRun(program);
      lines.forEach((line, i) => {
        if (i === answered) {
          work.answered({
            line: i,
            mode: 'predict',
            kind: 'insert',
            skipped: true,
          });
        }
        work.lineRead(line);
      });
    }
    return work.handIn('1.0.0', 'now', 'probehash');
  }

  const cases = [
    {
      name: 'a Restart that reads the same lines again keeps the later run',
      runs: [
        ['probehash', ['0', 'a'], null],
        ['probehash', ['0', 'a', '0', 'm'], null],
      ],
      kept: [['0', 'a', '0', 'm']],
    },
    {
      name: 'a run with an answer is kept, also when the next reads it again',
      runs: [
        ['probehash', ['0', 'a'], 1],
        ['probehash', ['0', 'a', '3'], null],
      ],
      kept: [
        ['0', 'a'],
        ['0', 'a', '3'],
      ],
    },
    {
      name: "a run of the other program is no run's repeat",
      runs: [
        ['directhash', ['0', 'a'], null],
        ['probehash', ['0', 'a'], null],
      ],
      kept: [
        ['0', 'a'],
        ['0', 'a'],
      ],
    },
    {
      name: 'a run gone back along the timeline and on another way is kept',
      runs: [
        ['directhash', ['0', 'a', '0', 'b'], null],
        ['directhash', ['0', 'a', '0', 'c'], null],
      ],
      kept: [
        ['0', 'a', '0', 'b'],
        ['0', 'a', '0', 'c'],
      ],
    },
    {
      name: 'a run that read nothing is left out',
      runs: [
        ['directhash', [], null],
        ['probehash', ['4'], null],
      ],
      kept: [['4']],
    },
  ];
  for (const { name, runs, kept } of cases) {
    test(name, () => {
      const handIn = handInOf(runs);
      assert.deepStrictEqual(
        handIn.runs.map((run) => run.lines),
        kept,
      );
      // What a page saves, a page reads back.
      assert.ok(readHandIn(JSON.stringify(handIn)).handIn);
    });
  }

  test('a challenge shown met stays met', () => {
    const work = new Work();
    work.challenge('refuse', 3, false);
    work.challenge('refuse', 3, true);
    work.challenge('refuse', 3, false);
    assert.ok(work.met('refuse', 3));
    assert.ok(!work.met('refuse', 4));
  });

  test('kept work comes back', () => {
    const work = new Work();
    work.student = 'Ada';
    work.startRun('directhash');
    work.lineRead('0');
    work.score = { predict: { asked: 1, right: 1, skipped: 0 }, trace: null };
    const again = new Work();
    again.restore(JSON.stringify(work.handIn('1.0.0', 'now', 'probehash')));
    assert.deepStrictEqual(
      again.handIn('1.0.0', 'now', 'probehash'),
      work.handIn('1.0.0', 'now', 'probehash'),
    );
  });
});

describe('reading a hand-in', () => {
  const good = new Work().handIn('1.0.0', 'now', 'probehash');
  const run = (answers) => ({
    ...good,
    runs: [{ program: 'probehash', lines: ['0', 'a'], answers }],
  });
  const answer = { line: 1, mode: 'predict', kind: 'insert', skipped: true };
  const cases = [
    ['not JSON', '{', 'it is not a hand-in: not JSON text'],
    ['no format', '[1]', 'it is not a hand-in of this page'],
    [
      'another version',
      JSON.stringify({ ...good, version: '1' }),
      'it is a hand-in of version "1"; this page reads version 1',
    ],
    [
      'a line it does not hold',
      JSON.stringify(run([{ ...answer, line: 2 }])),
      'it is broken: run 1, answer 1: "line" names no line of its run',
    ],
    [
      "another program's operation",
      JSON.stringify(run([{ ...answer, kind: 'add' }])),
      'it is broken: run 1, answer 1: "kind" is no operation of probehash',
    ],
    [
      'a step of no trace',
      JSON.stringify(
        run([
          {
            ...answer,
            mode: 'trace',
            steps: [{ step: 'guess', answers: [], right: true }],
          },
        ]),
      ),
      'it is broken: run 1, answer 1: a step is not a step, its answers ' +
        'and "right"',
    ],
    [
      'a score of no counts',
      JSON.stringify({
        ...good,
        score: { predict: { asked: -1 }, trace: null },
      }),
      'it is broken: "score.predict" is not counts',
    ],
  ];
  for (const [name, text, problem] of cases) {
    test(name, () => {
      assert.deepStrictEqual(readHandIn(text), { problem });
    });
  }
});

describe('trace findings', () => {
  // [program, the tests at the slot, the slot's text, the operation's
  // text, what the tests find].
  const free = (passed) => ({ test: 'free', passed });
  const holds = (passed) => ({ test: 'holds', passed });
  const cases = [
    ['directhash', [free(true)], 'Empty', 'ab', 'free'],
    // An add asks only "free?": the slot's text tells which it holds.
    ['directhash', [free(false)], 'ab', 'ab', 'text'],
    ['directhash', [free(false)], 'ba', 'ab', 'other'],
    // A text that starts as the slot's, or has one byte of it, is another.
    ['directhash', [free(false)], 'a', 'ab', 'other'],
    ['directhash', [free(false)], 'ab', 'ax', 'other'],
    ['directhash', [holds(false)], 'Empty', 'ab', 'free'],
    // The marker is a text too: a find of "Empty" finds it.
    ['directhash', [holds(true)], 'Empty', 'Empty', 'text'],
    ['probehash', [holds(false), free(false)], 'm', 'a', 'other'],
    ['probehash', [holds(true)], 'a', 'a', 'text'],
    ['probehash', [free(false), holds(false)], 'a', 'm', 'other'],
    // Along the probe sequence an insert asks only "free?".
    ['probehash', [free(false)], 'm', 'm', 'text'],
  ];
  for (const [program, tests, slot, text, finding] of cases) {
    test(`${program}: ${JSON.stringify(tests)} at "${slot}" for "${text}"`, () => {
      assert.strictEqual(
        findingOf({ index: 0, tests }, bytesOf(slot), bytesOf(text), program),
        finding,
      );
    });
  }
});

describe('csv', () => {
  test('cells quoted, formulas kept as text', () => {
    assert.strictEqual(
      csvOf([
        ['Student', 'Lines'],
        ['=SUM(A1)', 12],
        ['say "hi"', '-3'],
      ]),
      '"Student","Lines"\r\n"\'=SUM(A1)","12"\r\n"say ""hi""","\'-3"\r\n',
    );
  });
});

describe('csv cells', () => {
  test('a number stays a number, a sign within a text stays as it is', () => {
    assert.strictEqual(csvOf([[-3, 'a=b', 'x-y']]), '"-3","a=b","x-y"\r\n');
  });
});

describe('reading a broken hand-in', () => {
  const good = new Work().handIn('1.0.0', 'now', 'directhash');
  const withRun = (fields) => ({
    ...good,
    runs: [
      { program: 'directhash', lines: ['2', 'ab'], answers: [], ...fields },
    ],
  });
  const predict = (fields) => ({
    line: 1,
    mode: 'predict',
    kind: 'find',
    prediction: { outcome: 'found', slot: 5 },
    right: true,
    ...fields,
  });
  const step = (fields) => ({
    step: 'home',
    answers: [5],
    right: true,
    ...fields,
  });
  const trace = (steps) => ({ line: 1, mode: 'trace', kind: 'find', steps });
  const broken = (problem) => `it is broken: ${problem}`;
  const cases = [
    [
      'a student of no text',
      { ...good, student: 1 },
      broken('"student" is not a text'),
    ],
    [
      'a page of no text',
      { ...good, page: null },
      broken('"page" is not a text'),
    ],
    ['no time saved', { ...good, saved: 3 }, broken('"saved" is not a text')],
    [
      'no program',
      { ...good, program: 'x' },
      broken('"program" names no program'),
    ],
    ['runs of no list', { ...good, runs: {} }, broken('"runs" is not a list')],
    [
      'a run of no object',
      { ...good, runs: [[]] },
      broken('run 1 is not an object'),
    ],
    [
      'a run of no program',
      withRun({ program: 'x' }),
      broken('run 1 names no program'),
    ],
    [
      'lines of no list',
      withRun({ lines: '2' }),
      broken('run 1: "lines" is not a list of texts'),
    ],
    [
      'a line of no text',
      withRun({ lines: ['2', 5] }),
      broken('run 1: "lines" is not a list of texts'),
    ],
    [
      'answers of no list',
      withRun({ answers: {} }),
      broken('run 1: "answers" is not a list'),
    ],
    [
      'an answer of no object',
      withRun({ answers: [[]] }),
      broken('run 1, answer 1: not an object'),
    ],
    [
      'a line past the run',
      withRun({ answers: [predict({ line: 2 })] }),
      broken('run 1, answer 1: "line" names no line of its run'),
    ],
    [
      "probehash's operation in directhash",
      withRun({ answers: [predict({ kind: 'insert' })] }),
      broken('run 1, answer 1: "kind" is no operation of directhash'),
    ],
    [
      'no prediction',
      withRun({ answers: [predict({ prediction: [] })] }),
      broken('run 1, answer 1: "prediction" is not an object'),
    ],
    [
      'a prediction of no outcome',
      withRun({ answers: [predict({ prediction: { slot: 5 } })] }),
      broken('run 1, answer 1: the prediction has no outcome'),
    ],
    [
      'a slot of no number',
      withRun({
        answers: [predict({ prediction: { outcome: 'found', slot: -1 } })],
      }),
      broken('run 1, answer 1: "slot" is not a number'),
    ],
    [
      'no verdict',
      withRun({ answers: [predict({ right: 'yes' })] }),
      broken('run 1, answer 1: "right" is not true or false'),
    ],
    [
      'steps of no list',
      withRun({ answers: [trace({})] }),
      broken('run 1, answer 1: "steps" is not a list'),
    ],
    [
      'a step of no verdict',
      withRun({ answers: [trace([step({ right: 1 })])] }),
      broken('run 1, answer 1: a step is not a step, its answers and "right"'),
    ],
    [
      'a step of no answers',
      withRun({ answers: [trace([step({ answers: 5 })])] }),
      broken('run 1, answer 1: a step is not a step, its answers and "right"'),
    ],
    [
      'an answer of no kind',
      withRun({ answers: [trace([step({ answers: [null] })])] }),
      broken('run 1, answer 1: a step is not a step, its answers and "right"'),
    ],
    [
      'a step of no object',
      withRun({ answers: [trace([[]])] }),
      broken('run 1, answer 1: a step is not a step, its answers and "right"'),
    ],
    [
      'no mode',
      withRun({ answers: [predict({ mode: 'guess' })] }),
      broken('run 1, answer 1: "mode" is neither "predict" nor "trace"'),
    ],
    [
      'challenges of no list',
      { ...good, challenges: {} },
      broken('"challenges" is not a list'),
    ],
    [
      'a challenge of no seed',
      { ...good, challenges: [{ name: 'refuse', seed: -1, shown: 'met' }] },
      broken('challenge 1 is not a name, a seed and "met" or "not met"'),
    ],
    [
      'a challenge shown neither way',
      { ...good, challenges: [{ name: 'refuse', seed: 1, shown: 'maybe' }] },
      broken('challenge 1 is not a name, a seed and "met" or "not met"'),
    ],
    [
      'a score of no object',
      { ...good, score: [] },
      broken('"score" is not an object'),
    ],
    [
      'a trace score of no counts',
      { ...good, score: { predict: null, trace: { steps: '1' } } },
      broken('"score.trace" is not counts'),
    ],
  ];
  for (const [name, handIn, problem] of cases) {
    test(name, () => {
      assert.deepStrictEqual(readHandIn(JSON.stringify(handIn)), { problem });
    });
  }

  test('a whole hand-in of every kind of answer is read', () => {
    const handIn = withRun({
      answers: [
        predict({}),
        predict({ mode: 'predict', skipped: true, prediction: undefined }),
        trace(
          ['sum', 'home', 'finding', 'next', 'outcome', 'count'].map((name) =>
            step({ step: name, answers: [1, 'free'] }),
          ),
        ),
      ],
    });
    handIn.challenges = [{ name: 'refuse', seed: 1, shown: 'not met' }];
    handIn.score = { predict: { asked: 1, right: 1, skipped: 1 }, trace: null };
    assert.ok(readHandIn(JSON.stringify(handIn)).handIn);
  });

  test('a file past the limit is not read', () => {
    assert.deepStrictEqual(readHandIn(' '.repeat(kHandInLimit + 1)), {
      problem: `it is larger than ${kHandInLimit} characters`,
    });
    assert.ok(readHandIn(JSON.stringify(good).padEnd(kHandInLimit)).handIn);
  });
});

describe('the work as its hand-in records it', () => {
  test('runs, answers, challenges and scores, each change told', () => {
    let changes = 0;
    const work = new Work(() => ++changes);
    assert.strictEqual(new Work().handIn('1.0.0', 'now', 'x').student, '');
    // Before any run there is no run to read or answer for.
    work.answered({ mode: 'predict', kind: 'add', skipped: true });
    work.lineRead('x');
    work.student = 'Ada';
    work.startRun('directhash'); // dropped: it read nothing
    work.startRun('probehash');
    work.lineRead('0');
    work.answered({ mode: 'predict', kind: 'insert', skipped: true });
    work.lineRead('ab');
    work.challenge('refuse', 3, false);
    work.challenge('refuse', 4, true);
    work.challenge('full', 3, false);
    work.challenge('refuse', 3, false); // no change
    work.challenge('refuse', 3, true);
    work.challenge('refuse', 3, false); // met stays met
    work.score = { predict: { asked: 0, right: 0, skipped: 1 }, trace: null };
    work.startRun('directhash'); // reads nothing before the hand-in
    const handIn = work.handIn('1.0.0', 'now', 'probehash');
    assert.deepStrictEqual(handIn, {
      format: 'hashdemo hand-in',
      version: 1,
      page: '1.0.0',
      saved: 'now',
      program: 'probehash',
      student: 'Ada',
      runs: [
        {
          program: 'probehash',
          lines: ['0', 'ab'],
          answers: [
            { line: 1, mode: 'predict', kind: 'insert', skipped: true },
          ],
        },
      ],
      challenges: [
        { name: 'refuse', seed: 3, shown: 'met' },
        { name: 'refuse', seed: 4, shown: 'met' },
        { name: 'full', seed: 3, shown: 'not met' },
      ],
      score: { predict: { asked: 0, right: 0, skipped: 1 }, trace: null },
    });
    assert.strictEqual(changes, 10);
    assert.deepStrictEqual(
      [
        ['refuse', 3],
        ['refuse', 4],
        ['full', 3],
        ['refuse', 5],
        ['other', 4],
      ].map(([name, seed]) => work.met(name, seed)),
      [true, true, false, false, false],
    );
    assert.ok(readHandIn(JSON.stringify(handIn)).handIn);
  });

  test('a broken text restores nothing', () => {
    const work = new Work();
    work.student = 'Ada';
    const before = work.handIn('1.0.0', 'now', 'directhash');
    work.restore('{');
    assert.deepStrictEqual(work.handIn('1.0.0', 'now', 'directhash'), before);
  });

  const good = new Work().handIn('1.0.0', 'now', 'directhash');
  const run = (answers) => ({
    ...good,
    runs: [{ program: 'directhash', lines: ['2', 'ab'], answers }],
  });
  const found = (prediction) => ({
    line: 1,
    mode: 'predict',
    kind: 'find',
    prediction: { outcome: 'found', ...prediction },
    right: true,
  });
  const cases = [
    ['null', null, 'it is not a hand-in of this page'],
    [
      'an object of no format',
      { version: 1 },
      'it is not a hand-in of this page',
    ],
    [
      'an answer of text',
      run(['x']),
      'it is broken: run 1, answer 1: not an object',
    ],
    [
      'no score',
      { ...good, score: null },
      'it is broken: "score" is not an object',
    ],
    [
      'a challenge of nothing',
      { ...good, challenges: [null] },
      'it is broken: challenge 1 is not a name, a seed and "met" or "not met"',
    ],
    [
      'a challenge of no name',
      { ...good, challenges: [{ name: 5, seed: 1, shown: 'met' }] },
      'it is broken: challenge 1 is not a name, a seed and "met" or "not met"',
    ],
    [
      'a score of one count',
      { ...good, score: { predict: { asked: 1, right: 'x' }, trace: null } },
      'it is broken: "score.predict" is not counts',
    ],
    [
      'a home of no number',
      run([found({ home: -1 })]),
      'it is broken: run 1, answer 1: "home" is not a number',
    ],
    [
      'a count of no number',
      run([found({ count: 1.5 })]),
      'it is broken: run 1, answer 1: "count" is not a number',
    ],
    [
      'a step with one answer of no kind',
      run([
        {
          line: 1,
          mode: 'trace',
          kind: 'find',
          steps: [{ step: 'sum', answers: [1, null], right: true }],
        },
      ]),
      'it is broken: run 1, answer 1: a step is not a step, its answers and "right"',
    ],
  ];
  for (const [name, value, problem] of cases) {
    test(`read back: ${name}`, () => {
      assert.deepStrictEqual(readHandIn(JSON.stringify(value)), { problem });
    });
  }

  test('read back: a challenge shown met', () => {
    const handIn = {
      ...good,
      challenges: [{ name: 'refuse', seed: 1, shown: 'met' }],
    };
    assert.ok(readHandIn(JSON.stringify(handIn)).handIn);
  });
});
