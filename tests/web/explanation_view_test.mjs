// The explanation of the last operation (web/views/explanation_view.js), under Node with a fake document:
//   node explanation_view_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { operationOf } from './view_fixtures.mjs';
import { ExplanationView } from '../../web/views/explanation_view.js';

describe('explanation', () => {
  // `count` free slots, but for those of `held` ({slot: text}).
  const slotsOf = (count, held = {}) =>
    Array.from({ length: count }, (_, i) => ({
      shown: held[i] ?? '',
      cut: false,
    }));

  // The explanation's parts by their class, as text.
  function explained(op, slots) {
    const view = new ExplanationView();
    view.show(op, slots);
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
    {
      name: 'probehash, a word stored again past a copy of itself',
      slotCount: 12,
      held: { 1: 'a', 2: 'm', 3: 'm' },
      reports: [
        ['operation', 3, 'm', 109, 1],
        ['test', 1, 0, false, 1],
        ['test', 2, 0, false, 2],
        ['test', 3, 0, true, 3],
        ['outcome', 0, 3, 3],
      ],
      what: 'insert "m"',
      hash: '"m" → 109 = 109 → 109 mod 12 = 1',
      path:
        'slot 1 (home): free? no (comparison 1)' +
        'slot 2: free? no (comparison 2)' +
        'slot 3: free? yes (comparison 3)',
      outcome: 'stored in slot 3 after 3 comparisons (Comparies: 3).',
      counted: 'Comparies: 3 for the 3 tests above, one comparison each.',
      again:
        '"m" is now in slots 2 and 3: probehash looks for a word that it ' +
        'holds only in the home slot, so it stored it again.',
    },
    {
      name: 'directhash, an add given up with the cancel word',
      slotCount: 10,
      reports: [
        ['operation', 0, 'No', -1, -1],
        ['outcome', 2, -1, 0],
      ],
      what: 'add',
      hash: '',
      path: '',
      outcome: 'cancelled with No: the table is unchanged.',
      counted: '',
    },
  ];
  for (const c of cases) {
    test(c.name, () => {
      const slots = slotsOf(c.slotCount, c.held);
      assert.deepStrictEqual(explained(operationOf(c.reports), slots), {
        what: c.what,
        hash: c.hash,
        path: c.path,
        outcome: c.outcome,
        counted: c.counted,
        again: c.again ?? '',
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
      slotsOf(11),
    );
    const section = view.element();
    const [heading, what, hash, path, outcome, counted, again] =
      section.childNodes;
    assert.deepStrictEqual(
      [what, hash, path, outcome, counted, again].map((part) => part.tagName),
      ['p', 'p', 'ol', 'p', 'p', 'p'],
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
      [0, 0, 0, 0, 0, 0],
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
