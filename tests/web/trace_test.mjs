// What a trace offers and says (web/practice/trace.js), under Node; its
// findings are tested with the hand-in's (hand_in_test.mjs):
//   node trace_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { kQuestions } from '../../web/practice/prediction.js';
import {
  findingOf,
  kFindings,
  kTraceOutcomeNames,
  kTraceOutcomes,
} from '../../web/practice/trace.js';

describe('trace choices', () => {
  test("each kind offers the prediction's outcomes, a search no words too", () => {
    for (const [kind, { outcomes }] of Object.entries(kQuestions)) {
      const expected =
        kind === 'search' ? [...outcomes, 'no words'] : [...outcomes];
      assert.deepStrictEqual(kTraceOutcomes[kind], expected, kind);
    }
    assert.deepStrictEqual(
      Object.keys(kTraceOutcomes),
      Object.keys(kQuestions),
    );
  });

  test('every outcome offered and every finding has a name of its own', () => {
    const outcomes = [...new Set(Object.values(kTraceOutcomes).flat())];
    const names = outcomes.map((outcome) => kTraceOutcomeNames[outcome]);
    assert.ok(names.every((name) => typeof name === 'string' && name !== ''));
    assert.strictEqual(new Set(names).size, names.length);
    assert.strictEqual(
      kTraceOutcomeNames['no words'],
      'nothing searched: the table holds no words',
    );
    const found = ['free', 'text', 'other'].map((finding) =>
      findingOf(
        { index: 0, tests: [] },
        new TextEncoder().encode({ free: '', text: 'a', other: 'b' }[finding]),
        new TextEncoder().encode('a'),
        'probehash',
      ),
    );
    assert.deepStrictEqual(found, ['free', 'text', 'other']);
    assert.deepStrictEqual(kFindings, {
      free: 'free',
      text: 'holds the text',
      other: 'holds another text',
    });
  });
});
