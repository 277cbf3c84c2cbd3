// The words said of an operation, as the program reported it (web/program/operation.js), under Node:
//   node operation_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import {
  countNote,
  countSentence,
  logLine,
  named,
  newOperation,
  quoted,
  sentence,
  slotMarks,
  slotsInWords,
  storedAgain,
  termsOf,
  textOf,
} from '../../web/program/operation.js';
import {
  bytesOf,
  kInsertWalks,
  kSearchWalks,
  reportedTable,
} from './reports_fixture.mjs';

describe('operation', () => {
  test('the terms of a byte sum, all or the first and last', () => {
    assert.strictEqual(termsOf(bytesOf('')), 'no bytes');
    assert.strictEqual(termsOf(bytesOf('ab')), '97 + 98');
    assert.strictEqual(
      termsOf(bytesOf('abcdefghij')),
      '97 + 98 + 99 + 100 + … + 105 + 106',
    );
  });

  // Texts longer than the 4,096 bytes kept: cut between characters.
  const cuts = [
    ['a', 1, 4096],
    ['é', 2, 4096],
    ['日', 3, 4095],
    ['😀', 4, 4096],
  ];
  for (const [character, size, kept] of cuts) {
    for (const shift of [0, 1, 2, 3].slice(0, size)) {
      test(`a long text of ${character} cut after ${shift} bytes more`, () => {
        const text = 'x'.repeat(shift) + character.repeat(5101);
        const bytes = bytesOf(text);
        const shown = textOf(bytes, new TextDecoder()).shown;
        assert.ok(!shown.includes('\ufffd'), 'a character cut in two');
        assert.ok(text.startsWith(shown));
        assert.ok(bytesOf(shown).length > 4096 - size);
        assert.ok(bytesOf(shown).length <= 4096);
        if (shift === 0) assert.strictEqual(bytesOf(shown).length, kept);
      });
    }
  }

  test('a text is cut past 4,096 bytes, and only then', () => {
    const decoder = new TextDecoder();
    const of = (bytes) => textOf(bytes, decoder);
    const full = of(bytesOf('a'.repeat(4096)));
    assert.deepStrictEqual(
      [full.shown.length, full.cut, full.size],
      [4096, false, 4096],
    );
    const over = of(bytesOf('a'.repeat(4097)));
    assert.deepStrictEqual(
      [over.shown.length, over.cut, over.size],
      [4096, true, 4097],
    );
    // Bytes that are no UTF-8: the cut goes back three bytes at most.
    const stray = of(new Uint8Array(5000).fill(0x80));
    assert.deepStrictEqual([stray.shown.length, stray.cut], [4093, true]);
  });

  test('a text is quoted, shortened to 16 characters', () => {
    assert.strictEqual(
      quoted({ shown: 'x'.repeat(16) }),
      `"${'x'.repeat(16)}"`,
    );
    assert.strictEqual(
      termsOf(bytesOf('abcdefgh')),
      '97 + 98 + 99 + 100 + 101 + 102 + 103 + 104',
    );
    assert.strictEqual(quoted(undefined), '""');
    assert.strictEqual(
      quoted({ shown: '日本語のとても長いテキストです、はい' }),
      '"日本語のとても長いテキストです…"',
    );
  });

  test('a text shows its control characters as ^[, and is cut as shown', () => {
    assert.strictEqual(
      quoted({ shown: 'a\x1b[2J\x07\x7f\u009b\t' }),
      '"a^[[2J^G^?M-^[\t"',
    );
    assert.strictEqual(
      quoted({ shown: '\x1b'.repeat(10) }),
      `"${'^['.repeat(7)}^…"`,
    );
  });

  // The program's reports of one operation, then the sentence and the
  // marks of each slot.
  const cases = [
    {
      name: 'a probehash search that walks on',
      slots: ['x', 'y', 'm'],
      reports: kSearchWalks,
      sentence: 'found in slot 2 after 3 comparisons (Comparies: 3).',
      counted:
        'Comparies: 3 for the 4 tests above: the program counts ' +
        'the 2 tests of slot 1 as one comparison.',
      notes: [
        'comparison 1',
        'still comparison 1',
        'comparison 2',
        'comparison 3',
      ],
      marks: [
        [],
        ['home slot', 'free? no', 'holds "m"? no'],
        ['free? no', 'holds "m"? yes', '← found here'],
      ],
    },
    {
      name: 'a directhash conflict names the holder',
      slots: ['Empty', 'ab'],
      reports: [
        ['operation', 0, 'ba', 195, 1],
        ['test', 1, 0, false, 0],
        ['outcome', 1, 1, 0],
      ],
      sentence: 'CONFLIKT: slot 1 holds "ab"; the program asks again.',
      counted: '',
      notes: [''],
      marks: [[], ['home slot', 'free? no', '← CONFLIKT']],
    },
    {
      name: 'a probehash insert that walks on to a free slot',
      slots: ['', 'a', ''],
      reports: kInsertWalks,
      sentence: 'stored in slot 2 after 2 comparisons (Comparies: 2).',
      counted:
        'Comparies: 2 for the 3 tests above: the program counts ' +
        'the 2 tests of slot 1 as one comparison.',
      notes: ['comparison 1', 'still comparison 1', 'comparison 2'],
      marks: [
        [],
        ['home slot', 'holds "m"? no', 'free? no'],
        ['free? yes', '← stored here'],
      ],
    },
    {
      name: 'a probehash insert of a word already home',
      slots: ['', 'm'],
      reports: [
        ['operation', 3, 'm', 109, 1],
        ['test', 1, 1, true, 1],
        ['outcome', 6, 1, 1],
      ],
      sentence:
        'already in its home slot 1: nothing stored after 1 comparison (Comparies: 1).',
      counted: 'Comparies: 1 for the test above.',
      notes: ['comparison 1'],
      marks: [[], ['home slot', 'holds "m"? yes', '← already here']],
    },
  ];
  for (const c of cases) {
    test(c.name, () => {
      const heard = [];
      const op = reportedTable(c.slots, c.reports, {
        slotChanged: (index) => heard.push(`slot ${index}`),
        operationStarted: () => heard.push('started'),
        operationEnded: () => heard.push('ended'),
      }).current;
      assert.strictEqual(sentence(op), c.sentence);
      assert.strictEqual(countSentence(op), c.counted);
      assert.deepStrictEqual(
        op.tests.map((t, i) => countNote(t, i ? op.tests[i - 1].count : 0)),
        c.notes,
      );
      assert.deepStrictEqual(
        c.slots.map((_, i) => slotMarks(op, i)),
        c.marks,
      );
      assert.deepStrictEqual(heard.slice(c.slots.length), ['started', 'ended']);
    });
  }

  // Every outcome in a sentence, with the count where the program wrote
  // one; and how the count covers the tests.
  const outcomes = [
    ['cancelled', 0, [], 'cancelled with No: the table is unchanged.', ''],
    ['deleted', 0, [], 'deleted: slot 3 is free again.', ''],
    ['not found', 0, [], 'not found.', ''],
    // No count written for the operation: its tests' counts say nothing.
    ['not found', 0, [[3, 1]], 'not found.', ''],
    [
      'not found',
      2,
      [
        [3, 1],
        [4, 2],
      ],
      'not found after 2 comparisons (Comparies: 2).',
      'Comparies: 2 for the 2 tests above, one comparison each.',
    ],
    [
      'full',
      3,
      [
        [3, 1],
        [3, 1],
        [4, 2],
        [5, 2],
        [5, 3],
      ],
      'no free slot: nothing stored after 3 comparisons (Comparies: 3).',
      'Comparies: 3 for the 5 tests above: the program counts the 2 tests ' +
        'of slot 3 and 2 tests at slots 4, 5 as one comparison.',
    ],
    [
      'full',
      1,
      [
        [3, 0],
        [3, 1],
        [4, 1],
        [5, 1],
      ],
      'no free slot: nothing stored after 1 comparison (Comparies: 1).',
      'Comparies: 1 for the 3 tests above: the program counts 3 tests at ' +
        'slots 3, 4, 5 as one comparison.',
    ],
    ['found', 0, [[3, 0]], 'found in slot 3.', ''],
    ['no words', 0, [], 'the table holds no words: nothing searched.', ''],
    [
      'stored',
      2,
      [],
      'stored in slot 3 after 2 comparisons (Comparies: 2).',
      '',
    ],
  ];
  for (const [outcome, count, tests, said, counted] of outcomes) {
    test(`${outcome}, ${count} counted over ${tests.length} tests`, () => {
      const op = {
        text: textOf(bytesOf('m'), new TextDecoder()),
        home: 3,
        tests: tests.map(([index, n]) => ({
          index,
          test: 'free',
          passed: false,
          count: n,
        })),
        outcome,
        slot: 3,
        count,
      };
      assert.strictEqual(sentence(op), said);
      assert.strictEqual(countSentence(op), counted);
      const marks = slotMarks(op, 3);
      assert.strictEqual(marks[0], 'home slot');
      if (outcome === 'deleted') assert.strictEqual(marks.at(-1), '← deleted');
    });
  }

  // Slots named in the explanation and the hints.
  const slotLists = [
    [[4], 'slot', 'slot 4'],
    [[4, 5], 'slot', 'slots 4 and 5'],
    [[1, 2, 3], 'slot', 'slots 1, 2 and 3'],
    [[4], '', '4'],
    [[1, 2, 3], '', '1, 2 and 3'],
  ];
  for (const [indices, noun, words] of slotLists) {
    test(`slots ${indices.join(',') || 'none'} in words: "${words}"`, () => {
      assert.strictEqual(slotsInWords(indices, noun), words);
    });
  }

  test('an add given up is named by its kind alone, in the log too', () => {
    const op = newOperation(0, bytesOf('ab'), 195, 5, new TextDecoder());
    op.outcome = 'cancelled';
    assert.deepStrictEqual(
      [named(op), logLine(op)],
      ['add', 'add cancelled with No: the table is unchanged.'],
    );
    op.outcome = 'conflict';
    op.slot = 5;
    assert.strictEqual(named(op), 'add "ab"');
    assert.match(logLine(op), /^add "ab": /);
  });

  // The slots holding the word an insert stored, where it is there twice
  // or more (a word stored again past a deleted one).
  const whole = (s) => ({ shown: s, cut: false, size: s.length });
  const long = 'a'.repeat(4096);
  const again = [
    ['stored once', 'stored', whole('b'), [whole('b'), whole('c')], []],
    [
      'stored twice',
      'stored',
      whole('b'),
      [whole('b'), undefined, whole('c'), whole('b')],
      [0, 3],
    ],
    // Only a stored word: the table already held it twice.
    ['full', 'full', whole('b'), [whole('b'), whole('b')], []],
    ['duplicate', 'duplicate', whole('b'), [whole('b'), whole('b')], []],
    // A text cut short is not the same word, whatever its first bytes.
    [
      'beside a cut text',
      'stored',
      whole(long),
      [{ shown: long, cut: true, size: 5000 }, whole(long)],
      [],
    ],
    [
      'itself cut',
      'stored',
      { shown: long, cut: true, size: 5000 },
      [{ shown: long, cut: true, size: 5000 }, whole(long)],
      [],
    ],
  ];
  for (const [name, outcome, text, slots, holding] of again) {
    test(`the word stored again: ${name}`, () => {
      const op = { kind: 'insert', outcome, text };
      assert.deepStrictEqual(storedAgain(op, slots), holding);
    });
  }

  test('no operation, no marks', () => {
    assert.deepStrictEqual(slotMarks(null, 0), []);
  });
});
