// The mistakes an answer shows (web/practice/mistakes.js), under Node:
//   node mistakes_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { countMistake, slotMistake } from '../../web/practice/mistakes.js';

describe('mistakes', () => {
  // "ab": byte sum 195, home slot 5 of directhash's 10 (probehash's 12
  // would give 3).
  const added = { sum: 195, home: 5 };
  const slots = [
    ['the right slot', 5, null],
    ['the sum itself', 195, 'sum as the slot'],
    ["the other table's modulus", 3, 'wrong modulus'],
    ['past the last slot', 10, 'slot out of range'],
    ['below the first slot', -1, 'slot out of range'],
    ['another slot of the table', 7, 'wrong sum'],
  ];
  for (const [what, predicted, mistake] of slots) {
    test(`a home slot: ${what}`, () => {
      assert.strictEqual(slotMistake(predicted, added, 10, 12), mistake);
    });
  }

  // probehash: "m" (home 1) tested at slot 1 twice, counted once, then at
  // slot 2 twice: 2 comparisons in all; a search ends there.
  const tests = [
    { index: 1, count: 1 },
    { index: 1, count: 1 },
    { index: 2, count: 2 },
    { index: 2, count: 2 },
  ];
  const search = { kind: 'search', home: 1, count: 2, tests };
  const insert = { ...search, kind: 'insert' };
  // An insert that walks past its home slot: 1 comparison there, 1 at
  // each slot after it.
  const walked = {
    kind: 'insert',
    home: 1,
    count: 3,
    tests: [
      { index: 1, count: 1 },
      { index: 1, count: 1 },
      { index: 2, count: 2 },
      { index: 3, count: 3 },
    ],
  };
  const counts = [
    ['the right count', search, 2, null],
    ['the home test counted twice', walked, 4, 'home test counted twice'],
    ['another count', search, 5, 'wrong count'],
    [
      'the slots of a search',
      { ...search, count: 4, tests: [...tests, { index: 3, count: 4 }] },
      3,
      'slots counted, not comparisons',
    ],
    [
      'the slots of an insert are its count, no mistake named for it',
      { ...insert, count: 4, tests: [...tests, { index: 3, count: 4 }] },
      3,
      'wrong count',
    ],
  ];
  for (const [what, op, predicted, mistake] of counts) {
    test(`a count: ${what}`, () => {
      assert.strictEqual(countMistake(predicted, op), mistake);
    });
  }
});
