// The view's parts that only turn reports into elements, under Node with a
// fake document:
//   node views_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { ExplanationView } from '../../web/views/explanation_view.js';
import { make } from '../../web/shared/elements.js';
import { EmbedBox } from '../../web/page/embed.js';
import { embedCode } from '../../web/page/embed_code.js';
import { TranscriptBox } from '../../web/views/transcript_box.js';
import { kLogEntries, LogView } from '../../web/views/log_view.js';
import { MeasuresView } from '../../web/views/measures_view.js';
import { TableReports } from '../../web/program/table_reports.js';
import { TableView } from '../../web/views/table_view.js';
import { Timeline } from '../../web/practice/timeline.js';
import { TimelineView } from '../../web/practice/timeline_view.js';

const bytesOf = (text) => new TextEncoder().encode(text);

// The operation that `reports` make, as TableReports keeps it.
function operationOf(reports) {
  const table = new TableReports({
    slotChanged() {},
    operationStarted() {},
    operationEnded() {},
  });
  for (const [kind, ...args] of reports) {
    if (kind === 'operation') args[1] = bytesOf(args[1]);
    table[kind](...args);
  }
  return table.current;
}

describe('explanation', () => {
  // The explanation's parts by their class, as text.
  function explained(op, slotCount) {
    const view = new ExplanationView();
    view.show(op, slotCount);
    const parts = {};
    for (const part of view.element().childNodes.slice(1)) {
      parts[part.attributes.class] = part.textContent;
    }
    return parts;
  }

  // The home slot is the byte sum modulo the table's own size.
  const cases = [
    {
      name: 'directhash, 10 slots',
      slotCount: 10,
      reports: [
        ['operation', 0, 'ab', 195, 5],
        ['test', 5, 0, true, 0],
        ['outcome', 0, 5, 0],
      ],
      what: 'add "ab"',
      hash: '"ab" → 97 + 98 = 195 → 195 mod 10 = 5',
      path: 'slot 5 (home): free? yes',
      outcome: 'stored in slot 5.',
      counted: '',
    },
    {
      name: 'probehash, 11 slots, walking on',
      slotCount: 11,
      reports: [
        ['operation', 4, 'y', 121, 0],
        ['test', 0, 0, false, 1],
        ['test', 0, 1, false, 1],
        ['test', 1, 0, false, 2],
        ['test', 1, 1, true, 3],
        ['outcome', 4, 1, 3],
      ],
      what: 'search "y"',
      hash: '"y" → 121 = 121 → 121 mod 11 = 0',
      path:
        'slot 0 (home): free? no (comparison 1); holds "y"? no ' +
        '(still comparison 1)' +
        'slot 1: free? no (comparison 2); holds "y"? yes (comparison 3)',
      outcome: 'found in slot 1 after 3 comparisons (Comparies: 3).',
      counted:
        'Comparies: 3 for the 4 tests above: the program counts the 2 ' +
        'tests of slot 0 as one comparison.',
    },
  ];
  for (const c of cases) {
    test(c.name, () => {
      assert.deepStrictEqual(explained(operationOf(c.reports), c.slotCount), {
        what: c.what,
        hash: c.hash,
        path: c.path,
        outcome: c.outcome,
        counted: c.counted,
      });
    });
  }

  test('a section named by its heading; its parts marked for styles and screen readers', () => {
    const view = new ExplanationView();
    view.show(
      operationOf([
        ['operation', 4, 'y', 121, 0],
        ['test', 0, 0, false, 1],
        ['test', 1, 1, true, 2],
        ['outcome', 4, 1, 2],
      ]),
      11,
    );
    const section = view.element();
    const [heading, what, hash, path, outcome, counted] = section.childNodes;
    assert.deepStrictEqual(
      [what, hash, path, outcome, counted].map((part) => part.tagName),
      ['p', 'p', 'ol', 'p', 'p'],
    );
    assert.deepStrictEqual(
      [
        section.tagName,
        section.attributes,
        heading.tagName,
        heading.attributes,
      ],
      [
        'section',
        { 'aria-labelledby': 'last-heading' },
        'h3',
        { id: 'last-heading' },
      ],
    );
    assert.strictEqual(heading.textContent, 'Last operation');
    assert.deepStrictEqual(
      [path.tagName, path.attributes['aria-label']],
      ['ol', 'Slots tested'],
    );
    assert.deepStrictEqual(outcome.attributes, {
      class: 'outcome',
      role: 'status',
      'aria-live': 'polite',
    });
    const marked = (element) =>
      element.childNodes
        .filter((child) => typeof child !== 'string')
        .map(
          (child) =>
            `${child.tagName}.${child.attributes.class}:${child.textContent}`,
        );
    assert.deepStrictEqual(marked(hash), [
      'span.terms:121',
      'span.sum:121',
      'span.home:0',
    ]);
    assert.deepStrictEqual(
      path.childNodes.map((item) => [item.tagName, item.attributes]),
      [
        ['li', { 'data-slot': '0' }],
        ['li', { 'data-slot': '1' }],
      ],
    );
    assert.deepStrictEqual(marked(path.childNodes[1]), [
      'span.test:holds "y"? yes',
      'span.count: (comparison 2)',
    ]);
    view.clear();
    assert.deepStrictEqual(
      section.childNodes.slice(1).map((part) => part.childNodes.length),
      [0, 0, 0, 0, 0],
    );
  });

  test('no home slot, no hash; a long text shows its size', () => {
    const text = 'x'.repeat(20);
    const parts = explained(
      operationOf([['operation', 2, text, 2400, -1]]),
      10,
    );
    assert.strictEqual(parts.what, `find "${'x'.repeat(15)}…" (20 bytes)`);
    assert.strictEqual(parts.hash, '');
    assert.strictEqual(parts.outcome, '');
    assert.strictEqual(parts.counted, '');
  });

  // [text, what the view says of it]: the size shows once the text is
  // longer than a cell's 16 characters in bytes.
  const sizes = [
    ['x'.repeat(16), `find "${'x'.repeat(16)}"`],
    ['x'.repeat(17), `find "${'x'.repeat(15)}…" (17 bytes)`],
    ['é'.repeat(8), `find "${'é'.repeat(8)}"`],
    ['é'.repeat(9), `find "${'é'.repeat(9)}" (18 bytes)`],
  ];
  for (const [text, what] of sizes) {
    test(`the size of a text of ${text.length} characters`, () => {
      const op = operationOf([['operation', 2, text, 0, -1]]);
      assert.strictEqual(explained(op, 10).what, what);
    });
  }
});

// An element as markup: its tag, attributes and children, and with
// `classes` the class the code set (after a dot) where it set one: enough
// to compare a whole tree.
const markupOf = (node, classes) =>
  typeof node === 'string'
    ? JSON.stringify(node)
    : `<${node.tagName}` +
      Object.entries(node.attributes)
        .map(([name, value]) => ` ${name}=${JSON.stringify(value)}`)
        .join('') +
      (classes && node.className !== undefined ? ` .${node.className}` : '') +
      `>${node.childNodes.map((child) => markupOf(child, classes)).join('')}` +
      `</${node.tagName}>`;

describe('table', () => {
  const markup = (node) => markupOf(node, true);

  test('the menu and the rows of a run, each text as a cell shows it', () => {
    const view = new TableView();
    const elements = view.elements();
    const head =
      '<thead><tr><th scope="col">"Slot"</th><th scope="col">"Text"</th>' +
      '<th scope="col">"Last operation"</th></tr></thead>';
    assert.deepStrictEqual(elements.map(markup), [
      '<h2 id="view-heading">"Inside the program"</h2>',
      '<h3>"Menu"</h3>',
      '<pre class="menu" aria-label="Menu"></pre>',
      `<table><caption>"The table"</caption>${head}<tbody></tbody></table>`,
    ]);

    const reports = new TableReports({
      slotChanged() {},
      operationStarted() {},
      operationEnded() {},
    });
    const long = 'x'.repeat(17);
    const cut = 'y'.repeat(5000);
    ['', 'a'.repeat(16), long, cut].forEach((text, i) =>
      reports.slot(i, bytesOf(text)),
    );
    reports.operation(3, bytesOf('m'), 109, 1);
    reports.test(1, 0, false, 1);
    view.start('probehash');
    view.showMenu('0. Add');
    for (const index of [0, 1, 2, 3, 1]) {
      view.showRow(reports.slots, index, reports.current);
    }
    const row = (index, className, text, marks) =>
      `<tr .${className}><th scope="row">"${index}"</th>` +
      `<td class="text">${text}</td><td class="marks">${marks}</td></tr>`;
    const whole = (shown, className) =>
      `<span class="whole"${className ? ` .${className}` : ''}>"${shown}"</span>`;
    const kept = 'y'.repeat(4096);
    assert.deepStrictEqual(elements.map(markup), [
      '<h2 id="view-heading">"Inside probehash"</h2>',
      '<h3>"Menu"</h3>',
      '<pre class="menu" aria-label="Menu">"0. Add"</pre>',
      `<table><caption>"probehash's table: 4 slots"</caption>${head}` +
        '<tbody>' +
        row(0, '', whole(''), '') +
        row(1, 'tested', whole('a'.repeat(16)), '"home slot; free? no"') +
        row(
          2,
          '',
          `<span class="long-text" tabindex="0" title="${long}">` +
            `<span class="short" aria-hidden="true">"${'x'.repeat(15)}…"` +
            `</span>${whole(long, 'whole long')}</span>`,
          '',
        ) +
        row(
          3,
          '',
          `<span class="long-text" tabindex="0" title="${kept}">` +
            `<span class="short" aria-hidden="true">"${'y'.repeat(15)}…"` +
            `</span>${whole(kept, 'whole long')}` +
            '<span>" … (5000 bytes in all)"</span></span>',
          '',
        ) +
        '</tbody></table>',
    ]);

    view.start('directhash');
    assert.deepStrictEqual(elements.map(markup).slice(0, 3), [
      '<h2 id="view-heading">"Inside directhash"</h2>',
      '<h3>"Menu"</h3>',
      '<pre class="menu" aria-label="Menu"></pre>',
    ]);
    assert.deepStrictEqual(view.rows, []);
  });

  // A row is marked chosen only once the outcome names its slot: while the
  // operation runs, every slot it touched is only tested.
  const cases = [
    {
      name: 'an insert under way',
      reports: [
        ['operation', 3, 'm', 109, 1],
        ['test', 1, 0, false, 1],
      ],
      rows: [
        ['', ''],
        ['tested', 'home slot; free? no'],
        ['', ''],
      ],
    },
    {
      name: 'an insert stored past its home slot',
      reports: [
        ['operation', 3, 'm', 109, 1],
        ['test', 1, 0, false, 1],
        ['test', 2, 0, true, 2],
        ['outcome', 0, 2, 2],
      ],
      rows: [
        ['', ''],
        ['tested', 'home slot; free? no'],
        ['chosen', 'free? yes; ← stored here'],
      ],
    },
  ];
  for (const c of cases) {
    test(c.name, () => {
      const reports = new TableReports({
        slotChanged() {},
        operationStarted() {},
        operationEnded() {},
      });
      ['', 'a', ''].forEach((text, i) => reports.slot(i, bytesOf(text)));
      for (const [kind, ...args] of c.reports) {
        if (kind === 'operation') args[1] = bytesOf(args[1]);
        reports[kind](...args);
      }
      const view = new TableView();
      view.start('probehash');
      for (let i = 0; i < 3; ++i)
        view.showRow(reports.slots, i, reports.current);
      assert.deepStrictEqual(
        view.rows.map((row) => [row.className, row.children[2].textContent]),
        c.rows,
      );
    });
  }
});

const treeOf = (node) => markupOf(node, false);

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
    const [heading, load, clusters, stored, averages] = section.children;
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
        '<table class="stored">' +
        '<caption>"Stored texts: home slot and distance"</caption>' +
        '<tr>' +
        '<th scope="col">"Slot"</th>' +
        '<th scope="col">"Text"</th>' +
        '<th scope="col">"Home"</th>' +
        '<th scope="col">"Distance"</th>' +
        '</tr>' +
        '<tr>' +
        '<th scope="row">"0"</th>' +
        '<td>"\\"w\\""</td>' +
        '<td>"11"</td>' +
        '<td>"1"</td>' +
        '</tr>' +
        '<tr>' +
        '<th scope="row">"1"</th>' +
        '<td>"\\"a\\""</td>' +
        '<td>"1"</td>' +
        '<td>"0"</td>' +
        '</tr>' +
        '<tr>' +
        '<th scope="row">"5"</th>' +
        '<td>"\\"<b>\\""</td>' +
        '<td>"—"</td>' +
        '<td>"—"</td>' +
        '</tr>' +
        '<tr>' +
        '<th scope="row">"6"</th>' +
        '<td>"\\"m\\""</td>' +
        '<td>"5"</td>' +
        '<td>"1"</td>' +
        '</tr>' +
        '<tr>' +
        '<th scope="row">"11"</th>' +
        '<td>"\\"k\\""</td>' +
        '<td>"11"</td>' +
        '<td>"0"</td>' +
        '</tr>' +
        '</table>' +
        '<div class="averages">' +
        '<table>' +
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
        '</table>' +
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
    assert.strictEqual(stored.hidden, false);
    assert.strictEqual(averages.hidden, false);
    const [table, units] = averages.children;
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
    assert.strictEqual(stored.hidden, true);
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

describe('timeline controls', () => {
  // Frames asked for, drawn when the test says.
  const frames = [];
  globalThis.requestAnimationFrame = (draw) => frames.push(draw);
  const drawFrames = () => frames.splice(0).forEach((draw) => draw());

  // The controls of a timeline that has read `read`; a move replays the
  // lines as the page does, unless `arrives` is false.
  function controls(read, arrives = true) {
    const timeline = new Timeline();
    timeline.start('directhash');
    timeline.noteRead(bytesOf(read));
    const replays = [];
    const view = new TimelineView(timeline, (k) => {
      replays.push(k);
      if (!arrives) return;
      const lines = timeline.linesTo(k);
      timeline.start('directhash');
      for (const line of lines) timeline.noteRead(bytesOf(`${line}\n`));
    });
    const section = view.element();
    const [, intro, buttons, said] = section.children;
    const [back, forward, label, choice, go] = buttons.children;
    drawFrames();
    const state = () =>
      `${choice.options.map((o) => `${o.attributes.value}:${o.textContent}`).join(', ')}` +
      ` | at ${choice.selectedIndex}` +
      ` | back ${back.attributes['aria-disabled']}` +
      ` forward ${forward.attributes['aria-disabled']}` +
      ` | ${said.textContent}`;
    return {
      ...{ timeline, view, replays, section, intro, label },
      ...{ back, forward, choice, go, said, state },
    };
  }

  test('the controls as the timeline stands, drawn once a frame', () => {
    const c = controls('');
    assert.strictEqual(c.section.children[0].textContent, 'Timeline');
    assert.match(c.intro.textContent, /^Go back to any point of the session/);
    assert.deepStrictEqual(
      [c.back, c.forward, c.go].map((b) => [b.attributes.id, b.textContent]),
      [
        ['timeline-back', 'Back'],
        ['timeline-forward', 'Forward'],
        ['timeline-go', 'Go there'],
      ],
    );
    assert.strictEqual(c.label.attributes.for, c.choice.attributes.id);
    assert.strictEqual(c.said.attributes.role, 'status');
    assert.strictEqual(
      c.state(),
      '0:the start | at 0 | back true forward true | ',
    );
    c.timeline.noteRead(bytesOf('0\nab\n'));
    c.view.show();
    c.timeline.noteRead(bytesOf('a text longer than sixteen\n'));
    c.view.show();
    assert.strictEqual(frames.length, 1);
    drawFrames();
    assert.strictEqual(
      c.state(),
      '0:the start, 1:after line 1: "0", 2:after line 2: "ab", ' +
        '3:after line 3: "a text longer t…" | at 3 | back false forward true | ',
    );
    assert.strictEqual(
      treeOf(c.section),
      '<section aria-labelledby="timeline-heading">' +
        '<h3 id="timeline-heading">"Timeline"</h3>' +
        '<p>"Go back to any point of the session: the program starts again and reads the lines up to it."</p>' +
        '<div class="buttons">' +
        '<button type="button" id="timeline-back" aria-disabled="false">"Back"</button>' +
        '<button type="button" id="timeline-forward" aria-disabled="true">"Forward"</button>' +
        '<label for="timeline-point">"Point"</label>' +
        '<select id="timeline-point">' +
        '<option value="0">"the start"</option>' +
        '<option value="1">"after line 1: \\"0\\""</option>' +
        '<option value="2">"after line 2: \\"ab\\""</option>' +
        '<option value="3">"after line 3: \\"a text longer t…\\""</option>' +
        '</select>' +
        '<button type="button" id="timeline-go">"Go there"</button>' +
        '</div>' +
        '<p class="timeline-said" role="status">' +
        '</p>' +
        '</section>',
    );
  });

  test('Back, Forward and Go there move the run; a point past the ends is none', () => {
    const c = controls('0\nab\n2\n');
    c.back.click();
    drawFrames();
    assert.strictEqual(
      c.state(),
      '0:the start, 1:after line 1: "0", 2:after line 2: "ab", ' +
        '3:after line 3: "2" | at 2 | back false forward false | ' +
        'At line 2 of 3: the program has read lines 1 to 2 afresh.',
    );
    c.forward.click();
    c.forward.click();
    assert.match(c.state(), /\| Already at the last line\.$/);
    c.view.goTo(0);
    drawFrames();
    assert.match(
      c.state(),
      /at 0 \| back true forward false \| At the start: the program has read no line \(3 kept\)\.$/,
    );
    c.back.click();
    assert.match(c.state(), /\| Already at the start\.$/);
    c.choice.value = '1';
    c.go.click();
    for (const k of [-1, 4, NaN]) c.view.goTo(k);
    assert.deepStrictEqual(c.replays, [2, 3, 0, 1]);
    assert.strictEqual(c.view.target, null);
  });

  test('a move under way: the next one starts from its point', () => {
    const c = controls('0\nab\n2\n', false);
    c.forward.click();
    assert.strictEqual(c.said.textContent, 'Already at the last line.');
    c.choice.selectedIndex = 1; // chosen
    c.view.goTo(1);
    assert.strictEqual(c.said.textContent, ''); // the move is under way
    assert.strictEqual(c.view.target, 1);
    drawFrames();
    assert.match(c.state(), /\| at 1 \|/); // not the run's point, 3
    c.back.click();
    assert.deepStrictEqual(c.replays, [1, 0]);
    c.view.forgetMove();
    assert.strictEqual(c.view.target, null);
    c.back.click();
    assert.deepStrictEqual(c.replays, [1, 0, 2]);
  });

  test('a new line after a move back replaces the options after it', () => {
    const c = controls('0\nab\n2\n');
    c.view.goTo(1);
    c.timeline.noteRead(bytesOf('x\n'));
    c.view.show();
    drawFrames();
    assert.strictEqual(
      c.state(),
      '0:the start, 1:after line 1: "0", 2:after line 2: "x" | at 2 | ' +
        'back false forward true | At line 1 of 3: the program has read ' +
        'lines 1 to 1 afresh.',
    );
  });
});

describe('log', () => {
  const storedOp = (text, slot) =>
    operationOf([
      ['operation', 3, text, 0, slot],
      ['test', slot, 0, true, 1],
      ['outcome', 0, slot, 1],
    ]);

  test('a list named by its heading, newest first, of at most the entries kept', () => {
    const view = new LogView();
    const section = view.element();
    view.add(storedOp('a', 1));
    view.add(storedOp('m', 2));
    assert.strictEqual(
      treeOf(section),
      '<section aria-labelledby="log-heading">' +
        '<h3 id="log-heading">"Log, newest first"</h3>' +
        '<ol class="log" reversed="" tabindex="0" ' +
        'aria-labelledby="log-heading">' +
        '<li>"insert \\"m\\": stored in slot 2 after 1 comparison ' +
        '(Comparies: 1)."</li>' +
        '<li>"insert \\"a\\": stored in slot 1 after 1 comparison ' +
        '(Comparies: 1)."</li>' +
        '</ol></section>',
    );
    const list = section.childNodes[1];
    for (let i = 0; i < kLogEntries; ++i) view.add(storedOp(`w${i}`, 3));
    assert.strictEqual(list.childNodes.length, kLogEntries);
    assert.match(list.childNodes[0].textContent, /^insert "w49"/);
    assert.match(list.childNodes.at(-1).textContent, /^insert "w0"/);
    view.clear();
    assert.strictEqual(list.childNodes.length, 0);
  });
});

// The browser's clipboard as a box finds it: one that takes the text,
// or one that refuses it, as browsers do in some frames.
function withClipboard(refuses) {
  const copied = [];
  Object.defineProperty(globalThis, 'navigator', {
    configurable: true,
    value: {
      clipboard: {
        writeText: async (text) => {
          copied.push(text);
          if (refuses) throw new Error('NotAllowedError');
        },
      },
    },
  });
  return copied;
}

describe('embed box', () => {
  const link = 'https://example.org/?program=probehash#embed=1';

  test('a section with its button, the code box hidden until a copy', () => {
    const box = new EmbedBox(
      () => link,
      () => 'probehash',
    );
    const section = box.element();
    assert.strictEqual(
      treeOf(section),
      '<section aria-labelledby="embed-heading">' +
        '<h3 id="embed-heading">"Embed"</h3>' +
        '<p>"The markup that shows this program and script in a course ' +
        'page: the terminal and the table, in a frame that fits its ' +
        'height."</p>' +
        '<div class="buttons"><button type="button">"Copy embed code"' +
        '</button></div>' +
        '<textarea class="embed-code" readonly="" rows="6" ' +
        'aria-label="Embed code"></textarea>' +
        '<p class="note" role="status"></p></section>',
    );
    assert.strictEqual(section.childNodes[3].hidden, true);
  });

  // [what, whether the clipboard refuses, what the note says, whether the
  // code is left selected to be copied by hand]
  const cases = [
    ['a copy that the clipboard takes', false, 'Copied the embed code.', false],
    [
      'a copy that the clipboard refuses',
      true,
      'The browser does not allow copying here: copy the code from the box.',
      true,
    ],
  ];
  for (const [what, refuses, note, selected] of cases) {
    test(what, async () => {
      const copied = withClipboard(refuses);
      const box = new EmbedBox(
        () => link,
        () => 'probehash',
      );
      const section = box.element();
      const code = section.childNodes[3];
      code.selected = false;
      code.select = () => {
        code.selected = true;
      };
      section.childNodes[2].childNodes[0].click();
      await new Promise((resolve) => setTimeout(resolve, 0));
      const expected = embedCode(link, 'probehash');
      assert.deepStrictEqual(copied, [expected]);
      assert.deepStrictEqual(
        [
          code.value,
          code.hidden,
          code.selected,
          section.childNodes[4].textContent,
        ],
        [expected, false, selected, note],
      );
    });
  }
});

describe('transcript box', () => {
  // A run's transcript: `written` what the program wrote, `session` that
  // with the lines it read.
  const written = new TextEncoder().encode('Enter command: ');
  const transcript = {
    bytes: () => written,
    size: written.length,
    session: () => new TextEncoder().encode('Enter command: 3\r\n'),
  };

  // The box's section, with each download it makes kept: [name, bytes].
  function box() {
    const section = new TranscriptBox(
      () => transcript,
      () => 'directhash',
    ).element();
    const downloads = [];
    const blobs = new Map();
    URL.createObjectURL = (blob) => {
      blobs.set(`blob:${blobs.size}`, blob);
      return `blob:${blobs.size - 1}`;
    };
    URL.revokeObjectURL = (url) => blobs.delete(url);
    const [copy, download, withInput] = section.childNodes[2].childNodes;
    const press = async (button) => {
      const later = [];
      const createElement = globalThis.document.createElement;
      globalThis.document.createElement = (tag) => {
        const element = createElement(tag);
        if (tag === 'a') {
          element.click = () =>
            downloads.push([element.download, element.href]);
        }
        return element;
      };
      const setTimer = globalThis.setTimeout;
      globalThis.setTimeout = (call, ms) => later.push([call, ms]);
      try {
        button.click();
      } finally {
        globalThis.setTimeout = setTimer;
        globalThis.document.createElement = createElement;
      }
      await new Promise((resolve) => setTimeout(resolve, 0));
      const files = [];
      for (const [name, url] of downloads.splice(0)) {
        const blob = blobs.get(url);
        files.push([name, blob.type, await blob.text()]);
      }
      // Each link's address is let go of ten seconds on.
      for (const [call, ms] of later) {
        assert.strictEqual(ms, 10000);
        call();
      }
      assert.strictEqual(blobs.size, 0);
      return { files, note: section.childNodes[3].textContent };
    };
    return { section, copy, download, withInput, press };
  }

  test('a section of three buttons and a note that is a status', () => {
    assert.strictEqual(
      treeOf(box().section),
      '<section aria-labelledby="transcript-heading">' +
        '<h3 id="transcript-heading">"Transcript"</h3>' +
        '<p>"Everything the program wrote, byte for byte, CR LF line ends ' +
        'included (what you typed is not part of it); or the session as ' +
        'the terminal showed it, each line the program read after its ' +
        'prompt."</p>' +
        '<div class="buttons">' +
        '<button type="button">"Copy transcript"</button>' +
        '<button type="button">"Download transcript"</button>' +
        '<button type="button">"Download with typed input"</button></div>' +
        '<p class="note" role="status"></p></section>',
    );
  });

  test('each download: its file, and what the note says', async () => {
    const { download, withInput, press } = box();
    assert.deepStrictEqual(await press(download), {
      files: [['directhash-transcript.txt', 'text/plain', 'Enter command: ']],
      note: 'Downloaded 15 bytes.',
    });
    assert.deepStrictEqual(await press(withInput), {
      files: [['directhash-session.txt', 'text/plain', 'Enter command: 3\r\n']],
      note: 'Downloaded 18 bytes, what the program wrote with what it read.',
    });
  });

  // [what, whether the clipboard refuses, what the note says]
  const copies = [
    ['a copy that the clipboard takes', false, 'Copied 15 bytes.'],
    [
      'a copy that the clipboard refuses',
      true,
      'The browser does not allow copying here: use Download.',
    ],
  ];
  for (const [what, refuses, note] of copies) {
    test(what, async () => {
      const copied = withClipboard(refuses);
      const { copy, press } = box();
      assert.deepStrictEqual(await press(copy), { files: [], note });
      assert.deepStrictEqual(copied, ['Enter command: ']);
    });
  }

  test('a new run clears the note', async () => {
    const transcriptBox = new TranscriptBox(
      () => transcript,
      () => 'directhash',
    );
    const section = transcriptBox.element();
    withClipboard(false);
    section.childNodes[2].childNodes[0].click();
    await new Promise((resolve) => setTimeout(resolve, 0));
    transcriptBox.clear();
    assert.strictEqual(section.childNodes[3].textContent, '');
  });
});
