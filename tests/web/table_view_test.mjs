// The table slot by slot (web/views/table_view.js), under Node with a fake document:
//   node table_view_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { markupOf } from './view_fixtures.mjs';
import { TableReports } from '../../web/program/table_reports.js';
import { TableView } from '../../web/views/table_view.js';

const bytesOf = (text) => new TextEncoder().encode(text);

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
      '<h3 class="menu-heading">"Menu"</h3>',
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
      '<h3 class="menu-heading">"Menu"</h3>',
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
      '<h3 class="menu-heading">"Menu"</h3>',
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

describe('table slots to choose', () => {
  test("a text's control characters show as ^[ in its cell", () => {
    const view = new TableView();
    const elements = view.elements();
    const reports = new TableReports({
      slotChanged() {},
      operationStarted() {},
      operationEnded() {},
    });
    reports.slot(0, bytesOf('X\x1b[2J\x1b[HFORGED'));
    reports.slot(1, bytesOf(`\x1b[31m${'r'.repeat(12)}`));
    view.start('directhash');
    view.showRow(reports.slots, 0, null);
    view.showRow(reports.slots, 1, null);
    const cells = markupOf(elements[3], true).match(
      /<td class="text">.*?<\/td>/g,
    );
    assert.deepStrictEqual(cells, [
      '<td class="text"><span class="whole">"X^[[2J^[[HFORGED"</span></td>',
      '<td class="text"><span class="long-text" tabindex="0" ' +
        `title="^[[31m${'r'.repeat(12)}"><span class="short" ` +
        `aria-hidden="true">"^[[31m${'r'.repeat(9)}…"</span>` +
        `<span class="whole" .whole long>"^[[31m${'r'.repeat(12)}"</span></span></td>`,
    ]);
  });

  test('no slot is chosen on a fresh view, nor after a start, nor of no rows', () => {
    const view = new TableView();
    assert.strictEqual(view.chosenSlot(), null);
    view.start('directhash');
    assert.strictEqual(view.chosenSlot(), null);
    // A table of no rows yet offers nothing to focus.
    assert.strictEqual(
      view.chooseSlots('form', 'help', () => {}),
      null,
    );
  });
});

describe('a slot chosen on the table', () => {
  test('each row offers its slot, the checked one is chosen, Enter sends', () => {
    const view = new TableView();
    view.elements();
    view.start('directhash');
    const slots = ['Empty', 'Empty', 'Empty'].map((text) => ({
      shown: text,
      cut: false,
      size: text.length,
    }));
    for (const index of [0, 1, 2]) view.showRow(slots, index, null);
    let entered = 0;
    const first = view.chooseSlots('form', 'help', () => (entered += 1));
    assert.strictEqual(first.attributes['aria-label'], 'Slot 0');
    assert.strictEqual(view.chosenSlot(), null);
    assert.strictEqual(
      markupOf(view.rows[1].firstChild, true),
      '<th scope="row"><span class="choice"><input type="radio" ' +
        'name="table-slot" form="form" value="1" aria-label="Slot 1" ' +
        'aria-describedby="help"></input>" "</span>"1"</th>',
    );
    const choices = Array.from(view.rows, (row) => row.firstChild.firstChild);
    // Enter on a slot's button sends the choice; another key does not.
    const [keydown] = choices[1].firstChild.listeners.keydown;
    let prevented = 0;
    const press = (key) => keydown({ key, preventDefault: () => ++prevented });
    press('a');
    assert.deepStrictEqual([entered, prevented], [0, 0]);
    press('Enter');
    assert.deepStrictEqual([entered, prevented], [1, 1]);
    choices[2].firstChild.checked = true;
    assert.strictEqual(view.chosenSlot(), 2);
    view.stopChoosing();
    assert.strictEqual(view.chosenSlot(), null);
    assert.strictEqual(
      markupOf(view.rows[1].firstChild, true),
      '<th scope="row">"1"</th>',
    );
  });
});
