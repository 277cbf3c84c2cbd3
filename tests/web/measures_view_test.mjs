// The measures beside the table (web/views/measures_view.js), under Node with a fake document:
//   node measures_view_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { treeOf } from './view_fixtures.mjs';
import { make } from '../../web/shared/elements.js';
import { MeasuresView } from '../../web/views/measures_view.js';

describe('measures', () => {
  // A row of the table view: its classes, and its first cell, where the
  // view puts the bracket of a cluster.
  function fakeRow() {
    const cell = make('th');
    const classes = new Set();
    return {
      classes,
      classList: {
        add: (...names) => names.forEach((name) => classes.add(name)),
        remove: (...names) => names.forEach((name) => classes.delete(name)),
      },
      firstElementChild: cell,
      querySelector(selector) {
        assert.strictEqual(selector, '.run');
        const mark = cell.children.find((c) => c.attributes.class === 'run');
        return (
          mark && {
            remove: () =>
              cell.childNodes.splice(cell.childNodes.indexOf(mark), 1),
          }
        );
      },
      get shown() {
        const mark = cell.children.find((c) => c.attributes.class === 'run');
        return (
          [...classes].sort().join(' ') + (mark ? ` [${mark.textContent}]` : '')
        );
      },
    };
  }
  // Measures as Measures gives them.
  const text = (shown) => ({ shown, cut: false });
  const averages = {
    hit: { operations: 1, slots: 2, comparisons: 3 },
    miss: null,
    insert: { operations: 4, slots: 1.5, comparisons: 1.25 },
  };
  const busy = {
    words: 5,
    slotCount: 12,
    loadFactor: 5 / 12,
    clusters: [
      { first: 11, slots: [11, 0, 1] },
      { first: 5, slots: [5, 6] },
    ],
    stored: [
      { slot: 0, text: text('w'), home: 11, distance: 1 },
      { slot: 1, text: text('a'), home: 1, distance: 0 },
      { slot: 5, text: text('<b>'), home: null, distance: null },
      { slot: 6, text: text('m'), home: 5, distance: 1 },
      { slot: 11, text: text('k'), home: 11, distance: 0 },
    ],
    average: (kind) => averages[kind],
  };
  const quiet = {
    words: 1,
    slotCount: 10,
    loadFactor: 0.1,
    clusters: [],
    stored: [{ slot: 3, text: text('d'), home: 3, distance: 0 }],
    average: () => assert.fail('directhash has no averages'),
  };
  const cells = (table) =>
    table.children
      .filter((row) => row.tagName === 'tr')
      .map((row) => row.children.map((cell) => cell.textContent).join('|'));

  test('load, clusters on the rows, stored texts and averages', () => {
    const view = new MeasuresView();
    const section = view.element();
    const [heading, load, clusters, storedBox, averages] = section.children;
    // Each wide table in a box of its own, which scrolls.
    const [stored] = storedBox.children;
    assert.strictEqual(
      section.attributes['aria-labelledby'],
      'measures-heading',
    );
    assert.strictEqual(heading.textContent, 'Measures');
    const rows = Array.from({ length: 12 }, fakeRow);
    view.show(busy, 'probehash', rows);
    assert.strictEqual(
      treeOf(section),
      '<section aria-labelledby="measures-heading">' +
        '<h3 id="measures-heading">"Measures"</h3>' +
        '<p class="load">"Load factor: 5 words / 12 slots = 0.42"</p>' +
        '<p class="clusters">"Clusters, runs of taken slots: slots 11–1 (3 slots), slots 5–6 (2 slots). Longest: slots 11–1 (3 slots)."</p>' +
        '<div class="wide"><table class="stored">' +
        '<caption>"Stored texts: home slot and distance"</caption>' +
        '<tr>' +
        '<th scope="col">"Slot"</th>' +
        '<th scope="col">"Text"</th>' +
        '<th scope="col">"Home"</th>' +
        '<th scope="col">"Distance"</th>' +
        '</tr>' +
        '<tr>' +
        '<th scope="row">"0"</th>' +
        '<td class="text">"\\"w\\""</td>' +
        '<td>"11"</td>' +
        '<td>"1"</td>' +
        '</tr>' +
        '<tr>' +
        '<th scope="row">"1"</th>' +
        '<td class="text">"\\"a\\""</td>' +
        '<td>"1"</td>' +
        '<td>"0"</td>' +
        '</tr>' +
        '<tr>' +
        '<th scope="row">"5"</th>' +
        '<td class="text">"\\"<b>\\""</td>' +
        '<td>"—"</td>' +
        '<td>"—"</td>' +
        '</tr>' +
        '<tr>' +
        '<th scope="row">"6"</th>' +
        '<td class="text">"\\"m\\""</td>' +
        '<td>"5"</td>' +
        '<td>"1"</td>' +
        '</tr>' +
        '<tr>' +
        '<th scope="row">"11"</th>' +
        '<td class="text">"\\"k\\""</td>' +
        '<td>"11"</td>' +
        '<td>"0"</td>' +
        '</tr>' +
        '</table></div>' +
        '<div class="averages">' +
        '<div class="wide"><table>' +
        '<caption>"This session, per operation"</caption>' +
        '<tr>' +
        '<th scope="col">"Operation"</th>' +
        '<th scope="col">"Count"</th>' +
        '<th scope="col">"Slots examined (mean)"</th>' +
        '<th scope="col">"Large-table theory, α = 0.42"</th>' +
        '<th scope="col">"Comparies: (mean)"</th>' +
        '</tr>' +
        '<tr data-kind="hit">' +
        '<th scope="row">"search, found"</th>' +
        '<td>"1"</td>' +
        '<td>"2.00"</td>' +
        '<td>"1.36"</td>' +
        '<td>"3.00"</td>' +
        '</tr>' +
        '<tr data-kind="miss">' +
        '<th scope="row">"search, not found"</th>' +
        '<td>"0"</td>' +
        '<td>"—"</td>' +
        '<td>"1.97"</td>' +
        '<td>"—"</td>' +
        '</tr>' +
        '<tr data-kind="insert">' +
        '<th scope="row">"insert, stored"</th>' +
        '<td>"4"</td>' +
        '<td>"1.50"</td>' +
        '<td>"1.97"</td>' +
        '<td>"1.25"</td>' +
        '</tr>' +
        '</table></div>' +
        '<p class="units">"Slots examined counts each slot an operation looked at once. Comparies: is what the program counts: an insert counts one per slot, a search one for its home slot and two for each slot after it (free? then holds?), so a search counts more than it examines. The theory is for a large table with evenly spread home slots; these 12 slots and byte sums are neither, so expect them to differ."</p>' +
        '</div>' +
        '</section>',
    );
    assert.strictEqual(
      treeOf(rows[11].firstElementChild),
      '<th><span class="run" aria-hidden="true">" ┐"</span></th>',
    );
    assert.strictEqual(
      load.textContent,
      'Load factor: 5 words / 12 slots = 0.42',
    );
    assert.strictEqual(
      clusters.textContent,
      'Clusters, runs of taken slots: slots 11–1 (3 slots), slots 5–6 (2 ' +
        'slots). Longest: slots 11–1 (3 slots).',
    );
    assert.deepStrictEqual(
      rows.map((row) => row.shown),
      [
        'cluster cluster-longest [ │]',
        'cluster cluster-last cluster-longest [ ┘]',
        '',
        '',
        '',
        'cluster cluster-first [ ┐]',
        'cluster cluster-last [ ┘]',
        '',
        '',
        '',
        '',
        'cluster cluster-first cluster-longest [ ┐]',
      ],
    );
    assert.strictEqual(
      stored.children[0].textContent,
      'Stored texts: home slot and distance',
    );
    assert.deepStrictEqual(cells(stored), [
      'Slot|Text|Home|Distance',
      '0|"w"|11|1',
      '1|"a"|1|0',
      '5|"<b>"|—|—',
      '6|"m"|5|1',
      '11|"k"|11|0',
    ]);
    assert.strictEqual(storedBox.hidden, false);
    assert.strictEqual(averages.hidden, false);
    const [tableBox, units] = averages.children;
    const [table] = tableBox.children;
    assert.match(units.textContent, /^Slots examined counts each slot/);
    assert.strictEqual(
      table.children[0].textContent,
      'This session, per operation',
    );
    assert.deepStrictEqual(cells(table), [
      'Operation|Count|Slots examined (mean)|Large-table theory, α = 0.42|' +
        'Comparies: (mean)',
      'search, found|1|2.00|1.36|3.00',
      'search, not found|0|—|1.97|—',
      'insert, stored|4|1.50|1.97|1.25',
    ]);
    assert.deepStrictEqual(
      table.children.slice(2).map((row) => row.attributes['data-kind']),
      ['hit', 'miss', 'insert'],
    );

    // Another run: the rows lose the old clusters; directhash has no
    // averages, and nothing stored shows no table.
    view.show(quiet, 'directhash', rows);
    assert.strictEqual(
      load.textContent,
      'Load factor: 1 word / 10 slots = 0.10',
    );
    assert.strictEqual(
      clusters.textContent,
      'Clusters: none (no two taken slots side by side).',
    );
    assert.deepStrictEqual(
      rows.map((row) => row.shown),
      Array(12).fill(''),
    );
    assert.deepStrictEqual(cells(stored), [
      'Slot|Text|Home|Distance',
      '3|"d"|3|0',
    ]);
    assert.strictEqual(averages.hidden, true);
    view.show(
      { ...quiet, stored: [], words: 0, loadFactor: 0 },
      'directhash',
      rows.slice(0, 2),
    );
    assert.strictEqual(storedBox.hidden, true);
  });

  test('a cluster past the rows shown marks the rows there are', () => {
    const view = new MeasuresView();
    view.element();
    const rows = Array.from({ length: 2 }, fakeRow);
    view.show(
      { ...busy, clusters: [{ first: 1, slots: [1, 2, 3] }] },
      'probehash',
      rows,
    );
    assert.deepStrictEqual(
      rows.map((row) => row.shown),
      ['', 'cluster cluster-first cluster-longest [ ┐]'],
    );
  });
});
