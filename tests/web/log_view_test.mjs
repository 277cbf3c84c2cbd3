// The log of the operations (web/views/log_view.js), under Node with a fake document:
//   node log_view_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { operationOf, treeOf } from './view_fixtures.mjs';
import { kLogEntries, LogView } from '../../web/views/log_view.js';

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
