// The challenges (web/practice/challenges.js), under Node:
//   node challenges_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import {
  Challenge,
  challengeOf,
  kChallenges,
  programOfChallenge,
  wordOf,
} from '../../web/practice/challenges.js';

describe('challenges', () => {
  test('a link names a challenge and a seed, or is refused', () => {
    assert.deepStrictEqual(challengeOf('refuse', '42'), {
      name: 'refuse',
      seed: 42,
    });
    for (const [name, seed] of [
      ['refuse', null],
      ['refuse', '-1'],
      ['refuse', '1e3'],
      ['refuse', '1234567890'],
      ['toString', '1'],
      ['none', '1'],
    ]) {
      assert.strictEqual(challengeOf(name, seed), null, `${name} ${seed}`);
    }
  });

  test('a seed chooses the same word every time, and seeds differ', () => {
    assert.strictEqual(wordOf('conflict', 7), wordOf('conflict', 7));
    const words = new Set();
    for (let seed = 0; seed < 20; ++seed) words.add(wordOf('conflict', seed));
    assert.ok(words.size > 5, [...words].join(' '));
    assert.ok(Object.keys(kChallenges).length >= 8);
  });

  test('a link chooses the word it chose before, from 32 words', () => {
    // A class handed these links must keep getting these words.
    for (const [name, seed, word] of [
      ['conflict', 0, 'guava'],
      ['refuse', 42, 'mango'],
      ['cluster', 7, 'hazel'],
      ['same-home', 123456789, 'plum'],
      ['duplicate', 999999999, 'birch'],
      ['three-away', 1, 'cherry'],
    ]) {
      assert.strictEqual(wordOf(name, seed), word, `${name} ${seed}`);
    }
    const words = new Set();
    for (let seed = 0; seed < 100; ++seed) {
      for (const name of Object.keys(kChallenges)) {
        words.add(wordOf(name, seed));
      }
    }
    assert.strictEqual(words.size, 32);
    for (const word of words) assert.match(word, /^[a-z]+$/);
  });

  test('each challenge names its program, and its goal its word', () => {
    const programs = {
      conflict: 'directhash',
      'same-home': 'directhash',
      'delete-find': 'directhash',
      'three-away': 'probehash',
      refuse: 'probehash',
      'costly-search': 'probehash',
      cluster: 'probehash',
      duplicate: 'probehash',
    };
    assert.deepStrictEqual(Object.keys(kChallenges), Object.keys(programs));
    for (const [name, program] of Object.entries(programs)) {
      const challenge = new Challenge(name, 3);
      assert.strictEqual(challenge.program, program);
      assert.strictEqual(
        programOfChallenge({ name, seed: '3' }),
        program,
        name,
      );
      assert.ok(challenge.goal.includes(program), challenge.goal);
      if (name !== 'cluster') {
        assert.ok(
          challenge.goal.includes(`"${challenge.word}"`),
          challenge.goal,
        );
      }
    }
    for (const carried of [null, { name: 'refuse', seed: 'x' }]) {
      assert.strictEqual(programOfChallenge(carried), null);
    }
  });

  test('each goal in full', () => {
    const goals = Object.keys(kChallenges).map((name) =>
      kChallenges[name].goal('fig'),
    );
    assert.deepStrictEqual(goals, [
      'Make directhash answer CONFLIKT to "fig", with another text in its ' +
        'slot.',
      'Find another text with the same home slot as "fig" in directhash ' +
        '(hash both: add, find or delete each).',
      'Delete "fig" from directhash, then show that finding it fails.',
      'Make probehash store "fig" three slots past its home slot, with ' +
        'other words in the slots before it.',
      'Make probehash refuse "fig": no free slot for it.',
      'Make a probehash search for "fig" cost more than ten comparisons.',
      'Make probehash hold one cluster of six different words in six ' +
        'slots in a row, with six inserts, no more.',
      'Make probehash say that "fig" is in the table already.',
    ]);
    // The cluster's place, where the seed chose one.
    assert.strictEqual(
      kChallenges.cluster.goal('fig', 2),
      'Make probehash hold one cluster of six different words in slots 2 ' +
        'to 7, with six inserts, no more.',
    );
  });

  test('a goal is met once; a fresh run starts its operations again', () => {
    const challenge = new Challenge('delete-find', 1);
    const op = (kind, outcome) => ({
      kind,
      text: { shown: challenge.word, cut: false },
      home: 3,
      outcome,
      slot: 3,
      count: 0,
    });
    challenge.operationEnded(op('delete', 'deleted'), []);
    challenge.start();
    assert.strictEqual(
      challenge.operationEnded(op('find', 'not found')),
      false,
    );
    assert.strictEqual(challenge.met, false);
    challenge.operationEnded(op('delete', 'deleted'), []);
    assert.strictEqual(challenge.operationEnded(op('find', 'not found')), true);
    assert.strictEqual(
      challenge.operationEnded(op('find', 'not found')),
      false,
    );
    assert.strictEqual(challenge.met, true);
    // A fresh run's first operation is the only one known.
    const fresh = new Challenge('same-home', 1);
    fresh.start();
    assert.strictEqual(fresh.operationEnded(op('find', 'not found')), false);
  });

  // Operations as the reports give them: [kind, text, home, outcome, slot,
  // count, and for a CONFLIKT the text that holds the slot]; a probehash
  // table of 12 slots, `held` of them taken (by "x", or [slot, text]).
  // A text that ends in "…" is a longer one, cut to the rest.
  // The seed 1 chooses slot 2 for `cluster`.
  function run(name, ops, held = []) {
    const challenge = new Challenge(name, 1);
    const word = challenge.word;
    const named = (text) => (text === 'W' ? word : text);
    const textOf = (text) =>
      text.endsWith('…')
        ? { shown: named(text.slice(0, -1)), cut: true }
        : { shown: named(text), cut: false };
    const slots = Array.from({ length: 12 }, () => ({ shown: '' }));
    for (const slot of held) {
      const [index, text] = Array.isArray(slot) ? slot : [slot, 'x'];
      slots[index] = { shown: named(text), cut: false };
    }
    let met = false;
    for (const [kind, text, home, outcome, slot, count, holder] of ops) {
      const op = {
        kind,
        text: textOf(text),
        home,
        outcome,
        slot,
        count,
        ...(holder ? { holder: textOf(holder) } : {}),
      };
      met = challenge.operationEnded(op, slots) || met;
    }
    return met && challenge.met;
  }

  const rows = [
    // [what, challenge, ops, held slots, met]
    [
      'CONFLIKT on the word',
      'conflict',
      [['add', 'W', 3, 'conflict', 3, 0, 'v']],
      [],
      true,
    ],
    [
      'CONFLIKT on the word, which holds its own slot',
      'conflict',
      [
        ['add', 'W', 3, 'stored', 3, 0],
        ['add', 'W', 3, 'conflict', 3, 0, 'W'],
      ],
      [],
      false,
    ],
    [
      'CONFLIKT on another text',
      'conflict',
      [['add', 'v', 3, 'conflict', 3, 0]],
      [],
      false,
    ],
    [
      'two texts, one home',
      'same-home',
      [
        ['find', 'W', 3, 'not found', -1, 0],
        ['add', 'v', 3, 'stored', 3, 0],
      ],
      [],
      true,
    ],
    [
      'the word twice',
      'same-home',
      [
        ['find', 'W', 3, 'not found', -1, 0],
        ['add', 'W', 3, 'stored', 3, 0],
      ],
      [],
      false,
    ],
    [
      'a find before the delete',
      'delete-find',
      [
        ['find', 'W', 3, 'not found', -1, 0],
        ['delete', 'W', 3, 'deleted', 3, 0],
      ],
      [],
      false,
    ],
    [
      'three past home, wrapping',
      'three-away',
      [['insert', 'W', 10, 'stored', 1, 4]],
      [10, 11, 0, [1, 'W']],
      true,
    ],
    // Any other text counts (this one is what tools/mutate-web's mutants
    // of strings compare with).
    [
      'three past home, past other texts of any wording',
      'three-away',
      [['insert', 'W', 10, 'stored', 1, 4]],
      [10, [11, 'Stryker was here!'], 0, [1, 'W']],
      true,
    ],
    [
      'three past home, past copies of itself',
      'three-away',
      [['insert', 'W', 10, 'stored', 1, 4]],
      [10, [11, 'W'], [0, 'W'], [1, 'W']],
      false,
    ],
    [
      'two past home',
      'three-away',
      [['insert', 'W', 10, 'stored', 0, 3]],
      [],
      false,
    ],
    [
      'ten comparisons are not more than ten',
      'costly-search',
      [['search', 'W', 1, 'not found', -1, 10]],
      [],
      false,
    ],
    [
      'six words, one cluster from the slot the seed chose',
      'cluster',
      ['a', 'b', 'c', 'd', 'e', 'f'].map((v) => [
        'insert',
        v,
        2,
        'stored',
        2,
        1,
      ]),
      [2, 3, 4, 5, 6, 7],
      true,
    ],
    [
      'six words, one cluster from another slot',
      'cluster',
      ['a', 'b', 'c', 'd', 'e', 'f'].map((v) => [
        'insert',
        v,
        0,
        'stored',
        0,
        1,
      ]),
      [10, 11, 0, 1, 2, 3],
      false,
    ],
    [
      'one word six times',
      'cluster',
      Array(6).fill(['insert', 'v', 2, 'stored', 2, 1]),
      [2, 3, 4, 5, 6, 7],
      false,
    ],
    [
      'CONFLIKT on the word after a store',
      'conflict',
      [
        ['add', 'v', 3, 'stored', 3, 0],
        ['add', 'W', 3, 'conflict', 3, 0, 'v'],
      ],
      [],
      true,
    ],
    [
      'the word stored',
      'conflict',
      [['add', 'W', 3, 'stored', 3, 0]],
      [],
      false,
    ],
    [
      'two texts, home slot 0',
      'same-home',
      [
        ['add', 'W', 0, 'stored', 0, 0],
        ['find', 'v', 0, 'not found', 0, 0],
      ],
      [],
      true,
    ],
    [
      'two other texts share a home',
      'same-home',
      [
        ['find', 'W', 4, 'not found', 4, 0],
        ['add', 'v', 3, 'stored', 3, 0],
        ['add', 'u', 3, 'stored', 3, 0],
      ],
      [],
      false,
    ],
    [
      'deleted, then not found',
      'delete-find',
      [
        ['delete', 'W', 3, 'deleted', 3, 0],
        ['find', 'W', 3, 'not found', 3, 0],
      ],
      [],
      true,
    ],
    [
      'not found twice, nothing deleted',
      'delete-find',
      [
        ['find', 'W', 3, 'not found', 3, 0],
        ['find', 'W', 3, 'not found', 3, 0],
      ],
      [],
      false,
    ],
    [
      'another text deleted',
      'delete-find',
      [
        ['delete', 'v', 3, 'deleted', 3, 0],
        ['find', 'W', 3, 'not found', 3, 0],
      ],
      [],
      false,
    ],
    [
      'a delete that found nothing',
      'delete-find',
      [
        ['delete', 'W', 3, 'not found', 3, 0],
        ['find', 'W', 3, 'not found', 3, 0],
      ],
      [],
      false,
    ],
    [
      'deleted, then no failing find of the word',
      'delete-find',
      [
        ['delete', 'W', 3, 'deleted', 3, 0],
        ['find', 'v', 3, 'not found', 3, 0],
        ['delete', 'W', 3, 'not found', 3, 0],
        ['add', 'W', 3, 'stored', 3, 0],
        ['find', 'W', 3, 'found', 3, 0],
      ],
      [],
      false,
    ],
    [
      'three past home after another insert',
      'three-away',
      [
        ['insert', 'v', 1, 'stored', 1, 1],
        ['insert', 'W', 10, 'stored', 1, 4],
      ],
      [10, 11, 0, [1, 'W']],
      true,
    ],
    [
      'another word stored three past its home',
      'three-away',
      [['insert', 'v', 10, 'stored', 1, 4]],
      [],
      false,
    ],
    [
      'found three past home',
      'three-away',
      [['search', 'W', 10, 'found', 1, 7]],
      [],
      false,
    ],
    ['refused', 'refuse', [['insert', 'W', 1, 'full', -1, 12]], [], true],
    [
      'refused after a store',
      'refuse',
      [
        ['insert', 'W', 1, 'stored', 1, 1],
        ['insert', 'W', 1, 'full', -1, 12],
      ],
      [],
      true,
    ],
    [
      'another word refused',
      'refuse',
      [['insert', 'v', 1, 'full', -1, 12]],
      [],
      false,
    ],
    [
      'the word stored, not refused',
      'refuse',
      [['insert', 'W', 1, 'stored', 1, 1]],
      [],
      false,
    ],
    [
      'eleven comparisons after a cheap search',
      'costly-search',
      [
        ['search', 'W', 1, 'found', 1, 1],
        ['search', 'W', 1, 'not found', -1, 11],
      ],
      [],
      true,
    ],
    [
      'eleven comparisons of another word',
      'costly-search',
      [['search', 'v', 1, 'not found', -1, 11]],
      [],
      false,
    ],
    [
      'an insert of eleven comparisons',
      'costly-search',
      [['insert', 'W', 1, 'stored', 11, 11]],
      [],
      false,
    ],
    [
      'six inserts and a search and a duplicate',
      'cluster',
      [
        ...['a', 'b', 'c', 'd', 'e', 'f'].map((v) => [
          'insert',
          v,
          2,
          'stored',
          2,
          1,
        ]),
        ['search', 'a', 2, 'found', 2, 1],
        ['insert', 'a', 2, 'duplicate', 2, 1],
      ],
      [2, 3, 4, 5, 6, 7],
      true,
    ],
    [
      'five stored and a duplicate are not six inserts',
      'cluster',
      [
        ...['a', 'b', 'c', 'd', 'e'].map((v) => [
          'insert',
          v,
          2,
          'stored',
          2,
          1,
        ]),
        ['insert', 'a', 2, 'duplicate', 2, 1],
      ],
      [2, 3, 4, 5, 6, 7],
      false,
    ],
    [
      'five inserts: the inserts count, not the slots taken',
      'cluster',
      ['a', 'b', 'c', 'd', 'e'].map((v) => ['insert', v, 2, 'stored', 2, 1]),
      [2, 3, 4, 5, 6, 7, 8],
      false,
    ],
    [
      'the word already there',
      'duplicate',
      [['insert', 'W', 1, 'duplicate', 1, 1]],
      [],
      true,
    ],
    [
      'already there after a store',
      'duplicate',
      [
        ['insert', 'W', 1, 'stored', 1, 1],
        ['insert', 'W', 1, 'duplicate', 1, 1],
      ],
      [],
      true,
    ],
    [
      'another word already there',
      'duplicate',
      [['insert', 'v', 1, 'duplicate', 1, 1]],
      [],
      false,
    ],
    [
      'the word stored, not already there',
      'duplicate',
      [['insert', 'W', 1, 'stored', 1, 1]],
      [],
      false,
    ],
    [
      'CONFLIKT on the word, held by a longer text cut to it',
      'conflict',
      [['add', 'W', 3, 'conflict', 3, 0, 'W…']],
      [],
      true,
    ],
    [
      'found three past home, others before it',
      'three-away',
      [['search', 'W', 10, 'found', 1, 4]],
      [10, 11, 0, [1, 'W']],
      false,
    ],
    [
      'another word three past its home, others before it',
      'three-away',
      [['insert', 'v', 10, 'stored', 1, 4]],
      [10, 11, 0, [1, 'v']],
      false,
    ],
    [
      'four past home, others before it',
      'three-away',
      [['insert', 'W', 10, 'stored', 2, 5]],
      [10, 11, 0, 1, [2, 'W']],
      false,
    ],
    [
      'six stored, a duplicate and a search among them',
      'cluster',
      [
        ['insert', 'a', 2, 'stored', 2, 1],
        ['insert', 'a', 2, 'duplicate', 2, 1],
        ['search', 'b', 2, 'not found', -1, 2],
        ...['b', 'c', 'd', 'e', 'f'].map((v) => [
          'insert',
          v,
          2,
          'stored',
          2,
          1,
        ]),
      ],
      [2, 3, 4, 5, 6, 7],
      true,
    ],
    [
      'seven stored, two of them cut alike',
      'cluster',
      ['f…', 'f…', 'a', 'b', 'c', 'd', 'e'].map((v) => [
        'insert',
        v,
        2,
        'stored',
        2,
        1,
      ]),
      [2, 3, 4, 5, 6, 7, 8],
      false,
    ],
    [
      'six inserts, two clusters',
      'cluster',
      Array(6).fill(['insert', 'v', 0, 'stored', 0, 1]),
      [0, 1, 2, 4, 5, 6],
      false,
    ],
  ];
  for (const [what, name, ops, held, met] of rows) {
    test(`${name}: ${what}`, () => {
      assert.strictEqual(run(name, ops, held), met);
    });
  }
});
