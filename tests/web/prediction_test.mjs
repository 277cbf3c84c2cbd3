// Predictions and their verdicts (web/practice/prediction.js), under Node:
//   node prediction_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import {
  judge,
  kQuestions,
  operationAsked,
  programAnswer,
  Score,
} from '../../web/practice/prediction.js';
import { kPrograms } from '../../web/program/programs.js';
import {
  kInsertWalks,
  kSearchWalks,
  reportedTable,
} from './reports_fixture.mjs';

describe('prediction', () => {
  // The operation that `reports` make (as the program sends them) in a
  // table of `program` whose first slots hold `slots`, the rest free as a
  // fresh run reports them: [op, the table's texts].
  function reported(program, slots, reports) {
    const { freeText, slots: count } = kPrograms[program];
    const texts = Array.from({ length: count }, (_, i) => slots[i] ?? freeText);
    const table = reportedTable(texts, reports);
    return [table.current, table.slots];
  }

  // The reports of directhash operations on "ab" (195, home 5).
  const addStored = [
    ['operation', 0, 'ab', 195, 5],
    ['test', 5, 0, true, 0],
    ['outcome', 0, 5, 0],
  ];
  const addConflict = [
    ['operation', 0, 'ab', 195, 5],
    ['test', 5, 0, false, 0],
    ['outcome', 1, 5, 0],
  ];
  const findMissing = [
    ['operation', 2, 'ab', 195, 5],
    ['test', 5, 1, false, 0],
    ['outcome', 5, -1, 0],
  ];
  const direct = ['Empty', 'Empty', 'Empty', 'Empty', 'Empty', 'ba'];
  // probehash's table for kInsertWalks and kSearchWalks: "a" in slot 1.
  const probe = ['', 'a', 'm'];
  const cases = [
    // [what, program, slots, reports, prediction, right, hint]
    [
      'add right',
      'directhash',
      direct,
      addStored,
      { outcome: 'stored', slot: 5 },
      true,
      null,
    ],
    [
      'add: the sum itself',
      'directhash',
      direct,
      addStored,
      { outcome: 'stored', slot: 195 },
      false,
      /^Wrong modulus: 195 is the byte sum itself/,
    ],
    [
      'add: mod 12',
      'directhash',
      direct,
      addStored,
      { outcome: 'stored', slot: 3 },
      false,
      /^Wrong modulus: 195 mod 12 = 3/,
    ],
    [
      'add: a different sum',
      'directhash',
      direct,
      addStored,
      { outcome: 'stored', slot: 4 },
      false,
      /^Wrong sum: .* 97 \+ 98 = 195, and 195 mod 10 = 5/,
    ],
    [
      'add: CONFLIKT missed',
      'directhash',
      direct,
      addConflict,
      { outcome: 'stored', slot: 5 },
      false,
      /^Slot 5 holds "ba": CONFLIKT/,
    ],
    [
      'add: CONFLIKT where the slot was free',
      'directhash',
      direct,
      addStored,
      { outcome: 'conflict', slot: 5 },
      false,
      /^Slot 5 was free/,
    ],
    [
      'find: not found, right',
      'directhash',
      direct,
      findMissing,
      { outcome: 'not found', slot: 5 },
      true,
      null,
    ],
    [
      'find: found where another text is',
      'directhash',
      direct,
      findMissing,
      { outcome: 'found', slot: 5 },
      false,
      /^Slot 5 holds "ba", not "ab"/,
    ],
    [
      'insert right',
      'probehash',
      probe,
      kInsertWalks,
      { home: 1, outcome: 'stored', slot: 2, count: 2 },
      true,
      null,
    ],
    [
      'insert: forgot a probe',
      'probehash',
      probe,
      kInsertWalks,
      { home: 1, outcome: 'stored', slot: 1, count: 2 },
      false,
      /^Forgot a probe: the home slot 1 was taken/,
    ],
    [
      'insert: home mod 10',
      'probehash',
      probe,
      kInsertWalks,
      { home: 9, outcome: 'stored', slot: 2, count: 2 },
      false,
      /^Wrong modulus: 109 mod 10 = 9/,
    ],
    [
      'insert: the home test counted twice',
      'probehash',
      probe,
      kInsertWalks,
      { home: 1, outcome: 'stored', slot: 2, count: 3 },
      false,
      /^Counted the home test twice/,
    ],
    [
      'insert: full where a slot was free',
      'probehash',
      probe,
      kInsertWalks,
      { home: 1, outcome: 'full', count: 2 },
      false,
      /tried slots 1 and 2 and stored the word in the first free one, slot 2/,
    ],
    [
      'search right',
      'probehash',
      probe,
      kSearchWalks,
      { outcome: 'found', slot: 2, count: 3 },
      true,
      null,
    ],
    [
      'search: the home test counted twice',
      'probehash',
      probe,
      kSearchWalks,
      { outcome: 'found', slot: 2, count: 4 },
      false,
      /^Counted the home test twice/,
    ],
    [
      'search: the slots counted',
      'probehash',
      probe,
      kSearchWalks,
      { outcome: 'found', slot: 2, count: 2 },
      false,
      /^Counted the slots \(2\), not the comparisons/,
    ],
    [
      'search: not found where it was',
      'probehash',
      probe,
      kSearchWalks,
      { outcome: 'not found', count: 3 },
      false,
      /^Slot 2 holds "m": the program went from its home slot 1/,
    ],
    [
      'search of no words: not found, no count',
      'probehash',
      [''],
      [
        ['operation', 4, 'x', 0, -1],
        ['outcome', 8, -1, 0],
      ],
      { outcome: 'not found', count: 7 },
      true,
      /^The table holds no words/,
    ],
    [
      'add of the empty text: a wrong slot, its sum 0',
      'directhash',
      [],
      [
        ['operation', 0, '', 0, 0],
        ['test', 0, 0, true, 0],
        ['outcome', 0, 0, 0],
      ],
      { outcome: 'stored', slot: 3 },
      false,
      /; the empty text has no bytes, so its sum is 0, and /,
    ],
    [
      'find: found, where the home slot is free',
      'directhash',
      [],
      findMissing,
      { outcome: 'found', slot: 5 },
      false,
      /^Slot 5 is free, so "ab" is not in the table\.$/,
    ],
    [
      'search: found, where the home slot is free',
      'probehash',
      probe,
      [
        ['operation', 4, 'c', 99, 3],
        ['test', 3, 0, true, 1],
        ['outcome', 5, -1, 1],
      ],
      { outcome: 'found', slot: 3, count: 1 },
      false,
      /^The program stopped at the free slot 3: no slot before it/,
    ],
    [
      'insert: a slot never reached, the home slot free',
      'probehash',
      probe,
      [
        ['operation', 3, 'x', 120, 0],
        ['test', 0, 1, false, 1],
        ['test', 0, 0, true, 1],
        ['outcome', 0, 0, 1],
      ],
      { home: 0, outcome: 'stored', slot: 4, count: 1 },
      false,
      /^The program never reached slot 4: it tried only the home slot 0\.$/,
    ],
  ];
  for (const [
    what,
    program,
    slots,
    reports,
    prediction,
    right,
    hint,
  ] of cases) {
    test(what, () => {
      const [op, texts] = reported(program, slots, reports);
      const verdict = judge(prediction, op, program, texts);
      assert.strictEqual(verdict.right, right, JSON.stringify(verdict));
      if (hint) {
        assert.match(verdict.hints[0] ?? '', hint);
      } else {
        assert.deepStrictEqual(verdict.hints, []);
      }
    });
  }

  // Verdicts in full: the parts as the page shows them (name, the
  // student's answer / the program's) and every hint. Reports as above;
  // probehash's table holds "a" in slot 1 and "m" in slot 2.
  const searchStopsAtFree = [
    ['operation', 4, 'y', 121, 1],
    ['test', 1, 0, false, 1],
    ['test', 1, 1, false, 1],
    ['test', 2, 0, false, 2],
    ['test', 2, 1, false, 3],
    ['test', 3, 0, true, 4],
    ['outcome', 5, -1, 4],
  ];
  const searchNeverFree = [
    ['operation', 4, 'y', 121, 1],
    ['test', 1, 0, false, 1],
    ['test', 1, 1, false, 1],
    ['test', 2, 0, false, 2],
    ['test', 2, 1, false, 3],
    ['outcome', 5, -1, 3],
  ];
  const searchFreeHome = [
    ['operation', 4, 'c', 99, 3],
    ['test', 3, 0, true, 1],
    ['outcome', 5, -1, 1],
  ];
  const searchAtHome = [
    ['operation', 4, 'a', 97, 1],
    ['test', 1, 0, false, 1],
    ['test', 1, 1, true, 1],
    ['outcome', 4, 1, 1],
  ];
  const insertDuplicate = [
    ['operation', 3, 'a', 97, 1],
    ['test', 1, 1, true, 1],
    ['outcome', 6, 1, 1],
  ];
  const insertAtHome = [
    ['operation', 3, 'c', 99, 3],
    ['test', 3, 1, false, 1],
    ['test', 3, 0, true, 1],
    ['outcome', 0, 3, 1],
  ];
  const insertThreeSlots = [
    ['operation', 3, 'y', 121, 1],
    ['test', 1, 1, false, 1],
    ['test', 1, 0, false, 1],
    ['test', 2, 0, false, 2],
    ['test', 3, 0, true, 3],
    ['outcome', 0, 3, 3],
  ];
  const insertFull = [
    ['operation', 3, 'y', 121, 1],
    ['test', 1, 1, false, 1],
    ['test', 1, 0, false, 1],
    ['test', 2, 0, false, 2],
    ['test', 0, 0, false, 3],
    ['outcome', 7, -1, 3],
  ];
  const deleted = [
    ['operation', 1, 'ba', 195, 5],
    ['test', 5, 1, true, 0],
    ['outcome', 3, 5, 0],
  ];
  const deleteMissing = [
    ['operation', 1, 'ab', 195, 5],
    ['test', 5, 1, false, 0],
    ['outcome', 5, 5, 0],
  ];
  const findFound = [
    ['operation', 2, 'ba', 195, 5],
    ['test', 5, 1, true, 0],
    ['outcome', 4, 5, 0],
  ];
  const searchNoWords = [
    ['operation', 4, 'x', 0, -1],
    ['outcome', 8, -1, 0],
  ];
  const full = [
    // [what, program, reports, prediction, parts, hints]
    [
      'add: the sum itself',
      'directhash',
      addStored,
      { outcome: 'stored', slot: 195 },
      'result stored, slot 195/stored, slot 5',
      [
        'Wrong modulus: 195 is the byte sum itself; the slot is ' +
          '195 mod 10 = 5.',
      ],
    ],
    [
      'add: mod 12',
      'directhash',
      addStored,
      { outcome: 'stored', slot: 3 },
      'result stored, slot 3/stored, slot 5',
      [
        'Wrong modulus: 195 mod 12 = 3, but this table has 10 slots: ' +
          '195 mod 10 = 5.',
      ],
    ],
    [
      'add: CONFLIKT in another slot',
      'directhash',
      addConflict,
      { outcome: 'conflict', slot: 4 },
      'result CONFLIKT, slot 4/CONFLIKT, slot 5',
      [
        'Wrong sum: slot 4 would come from another byte sum; the bytes ' +
          'of "ab" add up to 97 + 98 = 195, and 195 mod 10 = 5.',
      ],
    ],
    [
      'delete: deleted from another slot',
      'directhash',
      deleted,
      { outcome: 'deleted', slot: 4 },
      'result deleted, slot 4/deleted, slot 5',
      [
        'Wrong sum: slot 4 would come from another byte sum; the bytes ' +
          'of "ba" add up to 98 + 97 = 195, and 195 mod 10 = 5.',
      ],
    ],
    [
      'delete: not found where the text was',
      'directhash',
      deleted,
      { outcome: 'not found', slot: 5 },
      'result not found, slot 5/deleted, slot 5',
      ['Slot 5 holds "ba".'],
    ],
    [
      'delete: not found, in another slot',
      'directhash',
      deleteMissing,
      { outcome: 'not found', slot: 0 },
      'result not found, slot 0/not found, slot 5',
      [
        'Wrong sum: slot 0 would come from another byte sum; the bytes ' +
          'of "ab" add up to 97 + 98 = 195, and 195 mod 10 = 5.',
      ],
    ],
    [
      'find: found, in another slot',
      'directhash',
      findFound,
      { outcome: 'found', slot: 6 },
      'result found, slot 6/found, slot 5',
      [
        'Wrong sum: slot 6 would come from another byte sum; the bytes ' +
          'of "ba" add up to 98 + 97 = 195, and 195 mod 10 = 5.',
      ],
    ],
    [
      'find: not found, in another slot',
      'directhash',
      findMissing,
      { outcome: 'not found', slot: 4 },
      'result not found, slot 4/not found, slot 5',
      [
        'Wrong sum: slot 4 would come from another byte sum; the bytes ' +
          'of "ab" add up to 97 + 98 = 195, and 195 mod 10 = 5.',
      ],
    ],
    [
      'insert: a home slot past the last',
      'probehash',
      kInsertWalks,
      { home: 12, outcome: 'stored', slot: 2, count: 2 },
      'home slot 12/1; result stored, slot 2/stored, slot 2; Comparies: 2/2',
      ['The table has slots 0 to 11: the slot is 109 mod 12 = 1.'],
    ],
    [
      'insert: a home slot below the first',
      'probehash',
      kInsertWalks,
      { home: -1, outcome: 'stored', slot: 2, count: 2 },
      'home slot -1/1; result stored, slot 2/stored, slot 2; Comparies: 2/2',
      ['The table has slots 0 to 11: the slot is 109 mod 12 = 1.'],
    ],
    [
      'insert: home slot 0, from another sum',
      'probehash',
      kInsertWalks,
      { home: 0, outcome: 'stored', slot: 2, count: 2 },
      'home slot 0/1; result stored, slot 2/stored, slot 2; Comparies: 2/2',
      [
        'Wrong sum: slot 0 would come from another byte sum; the bytes ' +
          'of "m" add up to 109 = 109, and 109 mod 12 = 1.',
      ],
    ],
    [
      'insert: stored where it was already',
      'probehash',
      insertDuplicate,
      { home: 1, outcome: 'stored', slot: 2, count: 1 },
      'home slot 1/1; result stored, slot 2/already in its home slot; ' +
        'Comparies: 1/1',
      ['The home slot 1 already holds "a": nothing is stored.'],
    ],
    [
      'insert: already there where it was not',
      'probehash',
      kInsertWalks,
      { home: 1, outcome: 'duplicate', count: 2 },
      'home slot 1/1; result already in its home slot/stored, slot 2; ' +
        'Comparies: 2/2',
      [
        'The home slot 1 was taken; the program tried slots 1 and 2 and ' +
          'stored the word in the first free one, slot 2.',
        'The program looks for the word only in its home slot 1, which ' +
          'does not hold it.',
      ],
    ],
    [
      'insert: full where the home slot was free',
      'probehash',
      insertAtHome,
      { home: 3, outcome: 'full', count: 1 },
      'home slot 3/3; result table full/stored, slot 3; Comparies: 1/1',
      ['Slot 3 was free, so the text went there.'],
    ],
    [
      'insert: stored where every slot was taken',
      'probehash',
      insertFull,
      { home: 1, outcome: 'stored', slot: 3, count: 3 },
      'home slot 1/1; result stored, slot 3/table full; Comparies: 3/3',
      ['Every slot the program tried (1, 2 and 0) was taken.'],
    ],
    [
      'insert: a slot never reached',
      'probehash',
      kInsertWalks,
      { home: 1, outcome: 'stored', slot: 5, count: 2 },
      'home slot 1/1; result stored, slot 5/stored, slot 2; Comparies: 2/2',
      [
        'The program never reached slot 5: it went from the home slot 1 ' +
          'on, trying slots 1 and 2.',
      ],
    ],
    [
      'insert: a slot passed on the way',
      'probehash',
      insertThreeSlots,
      { home: 1, outcome: 'stored', slot: 2, count: 3 },
      'home slot 1/1; result stored, slot 2/stored, slot 3; Comparies: 3/3',
      [
        'The program stopped at slot 3, trying slots 1, 2 and 3 from the ' +
          'home slot 1 on.',
      ],
    ],
    [
      'search: forgot a probe',
      'probehash',
      kSearchWalks,
      { outcome: 'found', slot: 1, count: 3 },
      'result found, slot 1/found, slot 2; Comparies: 3/3',
      [
        'Forgot a probe: the home slot 1 holds another word; the program ' +
          'went on to slot 2, trying slots 1 and 2.',
      ],
    ],
    [
      'search: the home test counted twice',
      'probehash',
      kSearchWalks,
      { outcome: 'found', slot: 2, count: 4 },
      'result found, slot 2/found, slot 2; Comparies: 4/3',
      [
        'Counted the home test twice: the program asks the home slot two ' +
          'things but counts them as one comparison.',
      ],
    ],
    [
      'search: the slots counted',
      'probehash',
      kSearchWalks,
      { outcome: 'found', slot: 2, count: 2 },
      'result found, slot 2/found, slot 2; Comparies: 2/3',
      [
        'Counted the slots (2), not the comparisons: after the home slot, ' +
          'the program makes two comparisons at each slot (free? then ' +
          'holds?).',
      ],
    ],
    [
      'search: not found where it was, past its home',
      'probehash',
      kSearchWalks,
      { outcome: 'not found', count: 3 },
      'result not found/found, slot 2; Comparies: 3/3',
      [
        'Slot 2 holds "m": the program went from its home slot 1 to it, ' +
          'trying slots 1 and 2.',
      ],
    ],
    [
      'search: a count far off, one test after the home slot',
      'probehash',
      [
        ['operation', 4, 'y', 121, 1],
        ['test', 1, 0, false, 1],
        ['test', 1, 1, false, 1],
        ['test', 2, 0, true, 2],
        ['outcome', 5, -1, 2],
      ],
      { outcome: 'not found', count: 5 },
      'result not found/not found; Comparies: 5/2',
      [
        'The program counted 2: one for the home slot, then one for the ' +
          'test after it.',
      ],
    ],
    [
      'search: not found where it was, at home',
      'probehash',
      searchAtHome,
      { outcome: 'not found', count: 1 },
      'result not found/found, slot 1; Comparies: 1/1',
      ['Slot 1 holds "a".'],
    ],
    [
      'search: found where it stopped at a free slot',
      'probehash',
      searchStopsAtFree,
      { outcome: 'found', slot: 2, count: 4 },
      'result found, slot 2/not found; Comparies: 4/4',
      [
        'The program stopped at the free slot 3: no slot before it, from ' +
          'the home slot 1 on, holds "y".',
      ],
    ],
    [
      'search: found where no slot was free, and a count far off',
      'probehash',
      searchNeverFree,
      { outcome: 'found', slot: 2, count: 9 },
      'result found, slot 2/not found; Comparies: 9/3',
      [
        'None of slots 1 and 2 holds "y".',
        'The program counted 3: one for the home slot, then one for each ' +
          'of the 2 tests after it.',
      ],
    ],
    [
      'search: not found, the slot it stopped at is not asked',
      'probehash',
      searchNeverFree,
      { outcome: 'not found', slot: 7, count: 3 },
      'result not found/not found; Comparies: 3/3',
      [],
    ],
    [
      'search: a free home slot counted twice is one test more',
      'probehash',
      searchFreeHome,
      { outcome: 'not found', count: 2 },
      'result not found/not found; Comparies: 2/1',
      [
        'The program counted 1: one for the home slot, and it tested no ' +
          'slot after it.',
      ],
    ],
    [
      'search of no words: found',
      'probehash',
      searchNoWords,
      { outcome: 'found', slot: 0, count: 0 },
      'result found, slot 0/not found',
      [
        'The table holds no words: the program searched nothing and ' +
          'wrote "Hash is empty", with no count.',
      ],
    ],
  ];
  for (const [what, program, reports, prediction, parts, hints] of full) {
    test(`in full: ${what}`, () => {
      const slots = program === 'directhash' ? direct : probe;
      const [op, texts] = reported(program, slots, reports);
      const verdict = judge(prediction, op, program, texts);
      assert.strictEqual(
        verdict.parts
          .map((p) => `${p.name} ${p.student}/${p.program}`)
          .join('; '),
        parts,
      );
      assert.strictEqual(verdict.right, hints.length === 0);
      assert.deepStrictEqual(verdict.hints, hints);
      // What the program did is among the answers the student is offered.
      assert.ok(
        kQuestions[op.kind].outcomes.includes(programAnswer(op).outcome),
        op.outcome,
      );
    });
  }

  test('the lines that start an operation on a text', () => {
    const rows = [
      ['directhash', '0', 'Enter string: ', 'ab', 'add'],
      ['directhash', '0', 'Enter string: ', 'No', null],
      ['directhash', '1', 'Enter String: ', 'No', 'delete'],
      ['directhash', '2', 'Enter String: ', '', 'find'],
      ['directhash', '3', 'Enter command: ', '0', null],
      ['probehash', '0', 'Enter Slovo: ', 'a', 'insert'],
      ['probehash', '0', 'Enter Slovo: ', '', null],
      ['probehash', '2', 'Enter Slovo: ', '', 'search'],
      // A prompt of another program, or after another command.
      ['directhash', '2', 'Enter command: ', '2', null],
      ['directhash', '2', 'Enter Slovo: ', 'a', null],
      ['probehash', '0', 'Enter string: ', 'a', null],
      ['probehash', '2', 'Enter String: ', 'a', null],
      ['probehash', '2', 'Enter command: ', '1', null],
      ['probehash', '1', 'Enter Slovo: ', 'a', null],
    ];
    for (const [program, command, prompt, line, kind] of rows) {
      assert.strictEqual(operationAsked(program, command, prompt, line), kind);
    }
  });

  test('the score counts the right, the wrong and the skipped', () => {
    const skips = new Score();
    skips.skipped();
    assert.strictEqual(String(skips), 'No prediction checked yet, 1 skipped.');
    const score = new Score();
    assert.strictEqual(String(score), 'No predictions yet.');
    score.judged(true);
    score.judged(false);
    assert.strictEqual(String(score), 'Score: 1 of 2 right.');
    score.skipped();
    assert.strictEqual(String(score), 'Score: 1 of 2 right, 1 skipped.');
    // As many skipped as judged is no fresh score.
    const even = new Score();
    even.judged(false);
    even.skipped();
    assert.strictEqual(String(even), 'Score: 0 of 1 right, 1 skipped.');
  });
});
