// The table's measures (web/views/measures.js), under Node:
//   node measures_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import {
  kAverages,
  largeTableTheory,
  Measures,
} from '../../web/views/measures.js';
import { TableReports } from '../../web/program/table_reports.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('measures', () => {
  // The reports of a run of `program` with `slotCount` free slots, then
  // `reports` ([kind, ...arguments], texts as strings), read as the page
  // reads them.
  function measured(program, slotCount, reports) {
    const measures = new Measures();
    const table = new TableReports({
      slotChanged: (index) => measures.slot(index, table.slots[index]),
      operationStarted() {},
      operationEnded: () => measures.operationEnded(table.current),
    });
    measures.start(program);
    const free = program === 'directhash' ? 'Empty' : '';
    for (let i = 0; i < slotCount; ++i) table.slot(i, bytesOf(free));
    for (const [kind, ...args] of reports) {
      if (kind === 'operation') args[1] = bytesOf(args[1]);
      if (kind === 'slot') args[1] = bytesOf(args[1]);
      table[kind](...args);
    }
    return measures;
  }
  // Operation numbers, tests (free, holds) and outcomes as reported.
  const [kAdd, kDelete, kInsert, kSearch] = [0, 1, 3, 4];
  const [kFree, kHolds] = [0, 1];
  const [kStored, kDeleted, kFound, kNotFound] = [0, 3, 4, 5];

  // a (home 1) and m (home 1, stored in 2); k (home 11) and w (home 11,
  // stored in 0): one cluster round the end, 11 to 2. Then a search that
  // finds m and one that misses x (home 0) at free slot 3.
  const probeRun = [
    ['operation', kInsert, 'a', 97, 1],
    ['test', 1, kHolds, false, 1],
    ['test', 1, kFree, true, 1],
    ['slot', 1, 'a'],
    ['outcome', kStored, 1, 1],
    ['operation', kInsert, 'm', 109, 1],
    ['test', 1, kHolds, false, 1],
    ['test', 1, kFree, false, 1],
    ['test', 2, kFree, true, 2],
    ['slot', 2, 'm'],
    ['outcome', kStored, 2, 2],
    ['operation', kInsert, 'k', 107, 11],
    ['test', 11, kHolds, false, 1],
    ['test', 11, kFree, true, 1],
    ['slot', 11, 'k'],
    ['outcome', kStored, 11, 1],
    ['operation', kInsert, 'w', 119, 11],
    ['test', 11, kHolds, false, 1],
    ['test', 11, kFree, false, 1],
    ['test', 0, kFree, true, 2],
    ['slot', 0, 'w'],
    ['outcome', kStored, 0, 2],
    ['operation', kSearch, 'm', 109, 1],
    ['test', 1, kFree, false, 1],
    ['test', 1, kHolds, false, 1],
    ['test', 2, kFree, false, 2],
    ['test', 2, kHolds, true, 3],
    ['outcome', kFound, 2, 3],
    ['operation', kSearch, 'x', 120, 0],
    ['test', 0, kFree, false, 1],
    ['test', 0, kHolds, false, 1],
    ['test', 1, kFree, false, 2],
    ['test', 1, kHolds, false, 3],
    ['test', 2, kFree, false, 4],
    ['test', 2, kHolds, false, 5],
    ['test', 3, kFree, true, 6],
    ['outcome', kNotFound, -1, 6],
  ];

  test('probehash: load, homes, distances, a cluster round the end', () => {
    const measures = measured('probehash', 12, probeRun);
    assert.strictEqual(measures.words, 4);
    assert.strictEqual(measures.loadFactor, 4 / 12);
    assert.deepStrictEqual(
      measures.stored.map(({ slot, text, home, distance }) => [
        slot,
        text.shown,
        home,
        distance,
      ]),
      [
        [0, 'w', 11, 1],
        [1, 'a', 1, 0],
        [2, 'm', 1, 1],
        [11, 'k', 11, 0],
      ],
    );
    assert.deepStrictEqual(measures.clusters, [
      { first: 11, slots: [11, 0, 1, 2] },
    ]);
  });

  test("probehash: slots examined and the program's counts averaged", () => {
    const measures = measured('probehash', 12, probeRun);
    assert.deepStrictEqual(measures.average('hit'), {
      operations: 1,
      slots: 2,
      comparisons: 3,
    });
    assert.deepStrictEqual(measures.average('miss'), {
      operations: 1,
      slots: 4,
      comparisons: 6,
    });
    assert.deepStrictEqual(measures.average('insert'), {
      operations: 4,
      slots: 1.5,
      comparisons: 1.5,
    });
    // A fresh run forgets them.
    measures.start('probehash');
    assert.strictEqual(measures.average('insert'), null);
  });

  test('directhash: a stored "Empty" is a free slot; no run round the end', () => {
    const measures = measured('directhash', 10, [
      ['operation', kAdd, 'y', 121, 1],
      ['test', 1, kFree, true, 0],
      ['slot', 1, 'y'],
      ['outcome', kStored, 1, 0],
      ['operation', kAdd, 'Empty', 527, 7],
      ['test', 7, kFree, true, 0],
      ['slot', 7, 'Empty'],
      ['outcome', kStored, 7, 0],
      ['operation', kAdd, 'c', 99, 9],
      ['test', 9, kFree, true, 0],
      ['slot', 9, 'c'],
      ['outcome', kStored, 9, 0],
      ['operation', kAdd, 'd', 100, 0],
      ['test', 0, kFree, true, 0],
      ['slot', 0, 'd'],
      ['outcome', kStored, 0, 0],
    ]);
    assert.strictEqual(measures.words, 3);
    assert.deepStrictEqual(measures.clusters, [{ first: 0, slots: [0, 1] }]);
    assert.deepStrictEqual(
      measures.stored.map(({ slot, home, distance }) => [slot, home, distance]),
      [
        [0, 0, 0],
        [1, 1, 0],
        [9, 9, 0],
      ],
    );
    assert.strictEqual(measures.average('hit'), null);
    // directhash writes no comparisons: its operations are not averaged.
    assert.strictEqual(measures.average('insert'), null);
  });

  test('a fresh page has measured nothing', () => {
    for (const measures of [new Measures(), measured('probehash', 0, [])]) {
      assert.strictEqual(measures.slotCount, 0);
      assert.strictEqual(measures.words, 0);
      assert.strictEqual(measures.loadFactor, 0);
      assert.deepStrictEqual(measures.stored, []);
      assert.deepStrictEqual(measures.clusters, []);
      for (const [kind] of kAverages) {
        assert.strictEqual(measures.average(kind), null);
      }
    }
  });

  test('a home is known only from a text seen stored in its slot', () => {
    const measures = measured('directhash', 10, [
      ['operation', kAdd, 'ab', 195, 5],
      ['test', 5, kFree, true, 0],
      ['slot', 5, 'ab'],
      ['outcome', kStored, 5, 0],
      // The slot reported again as it is.
      ['slot', 5, 'ab'],
      // "Empty" stored is no text; what later takes its slot unseen has
      // no home known.
      ['operation', kAdd, 'Empty', 527, 7],
      ['test', 7, kFree, true, 0],
      ['slot', 7, 'Empty'],
      ['outcome', kStored, 7, 0],
      ['slot', 7, 'q'],
    ]);
    assert.deepStrictEqual(
      measures.stored.map(({ slot, home, distance }) => [slot, home, distance]),
      [
        [5, 5, 0],
        [7, null, null],
      ],
    );
  });

  test('directhash: a deleted text leaves the measures', () => {
    const measures = measured('directhash', 10, [
      ['operation', kAdd, 'ab', 195, 5],
      ['test', 5, kFree, true, 0],
      ['slot', 5, 'ab'],
      ['outcome', kStored, 5, 0],
      ['operation', kDelete, 'ab', 195, 5],
      ['test', 5, kHolds, true, 0],
      ['slot', 5, 'Empty'],
      ['outcome', kDeleted, 5, 0],
      ['slot', 5, 'q'],
    ]);
    // The slot taken again without an operation seen: no home known.
    assert.deepStrictEqual(measures.stored, [
      { slot: 5, text: measures.stored[0].text, home: null, distance: null },
    ]);
  });

  // Taken slots of probehash's 12 (x taken), and the clusters they make.
  const runs = [
    ['no two side by side', 'x.x.x.x.x.x.', []],
    [
      'the longest first',
      'xx.xxx......',
      [
        [3, 4, 5],
        [0, 1],
      ],
    ],
    [
      'equals by their first slot',
      '.xx.xx......',
      [
        [1, 2],
        [4, 5],
      ],
    ],
    ['round the end', 'x.........xx', [[10, 11, 0]]],
    ['up to the end, not round it', '.x........xx', [[10, 11]]],
    ['no slot taken', '............', []],
    [
      'three of one length, by their first slot',
      'xx.xx.xx.x..',
      [
        [0, 1],
        [3, 4],
        [6, 7],
      ],
    ],
    ['a full table', 'xxxxxxxxxxxx', [[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]]],
  ];
  for (const [name, taken, expected] of runs) {
    test(`clusters: ${name}`, () => {
      const measures = measured(
        'probehash',
        12,
        [...taken].flatMap((t, i) => (t === 'x' ? [['slot', i, 'w']] : [])),
      );
      assert.deepStrictEqual(
        measures.clusters.map((run) => run.slots),
        expected,
      );
    });
  }

  // Load factor, and the textbook's slots for a hit and a miss.
  const theory = [
    [0, 1, 1],
    [0.5, 1.5, 2.5],
    [0.75, 2.5, 8.5],
    [1, null, null],
  ];
  for (const [alpha, hit, miss] of theory) {
    test(`large-table theory at ${alpha}`, () => {
      assert.strictEqual(largeTableTheory('hit', alpha), hit);
      assert.strictEqual(largeTableTheory('miss', alpha), miss);
      assert.strictEqual(largeTableTheory('insert', alpha), miss);
    });
  }
});
