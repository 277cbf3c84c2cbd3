// The embed box (web/page/embed.js), under Node with a fake document:
//   node embed_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { treeOf, withClipboard } from './view_fixtures.mjs';
import { EmbedBox, showSections } from '../../web/page/embed.js';
import { section } from '../../web/shared/elements.js';
import { embedCode } from '../../web/page/embed_code.js';

describe('embed box', () => {
  const link = 'https://example.org/?program=probehash#embed=1';

  test("a teacher's tool folded, its choices, the code box hidden until a copy", () => {
    const box = new EmbedBox(
      () => link,
      () => 'probehash',
    );
    const details = box.element();
    // Each box named for its section and labelled by its words.
    const choice = (name, words) =>
      '<div><input type="checkbox" name="embed-section" ' +
      `value="${name}" id="embed-${name}"></input>` +
      `<label for="embed-${name}">" ${words}"</label></div>`;
    assert.strictEqual(
      treeOf(details),
      '<details class="embed"><summary>"Embed in a course page"</summary>' +
        '<p>"The markup that shows this program in a course page: the ' +
        'terminal and the table, in a frame that fits its height, and the ' +
        'sections ticked here."</p>' +
        '<fieldset class="sections"><legend>"Also show"</legend>' +
        choice('last', 'The last operation explained') +
        choice('measures', 'The measures') +
        choice('practice', 'Practice: predict mode and its score') +
        choice('script', 'The script box, with Step and Run') +
        choice('timeline', 'The timeline') +
        '</fieldset>' +
        '<div class="buttons"><button type="button">"Copy embed code"' +
        '</button></div>' +
        '<textarea class="embed-code" readonly="" rows="6" ' +
        'aria-label="Embed code"></textarea>' +
        '<p class="note" role="status"></p></details>',
    );
    assert.strictEqual(details.childNodes[4].hidden, true);
  });

  // [the sections the address names, the view's sections left shown]
  const framed = [
    [[], ['challenge']],
    [
      ['measures', 'timeline'],
      ['measures', 'challenge', 'timeline'],
    ],
  ];
  for (const [named, shown] of framed) {
    test(`a page in a frame that names ${named.join(', ') || 'no section'}`, () => {
      const view = ['last', 'measures', 'challenge', 'timeline', 'teacher'].map(
        (name) => section(name, name),
      );
      const classes = [];
      Object.assign(globalThis.document, {
        documentElement: { classList: { add: (name) => classes.push(name) } },
        querySelectorAll: (selector) =>
          selector === '#view > section' ? view : [],
      });
      try {
        showSections(new Set(named));
      } finally {
        delete globalThis.document.documentElement;
        delete globalThis.document.querySelectorAll;
      }
      assert.deepStrictEqual(classes, ['embedded']);
      assert.deepStrictEqual(
        view
          .filter((part) => !part.hidden)
          .map((part) => part.attributes['aria-labelledby']),
        shown.map((name) => `${name}-heading`),
      );
    });
  }

  test('each copy names a frame of its own', async () => {
    const copied = withClipboard(false);
    const details = new EmbedBox(
      () => link,
      () => 'probehash',
    ).element();
    const copy = details.childNodes[3].childNodes[0];
    for (let i = 0; i < 8; ++i) copy.click();
    await new Promise((resolve) => setTimeout(resolve, 0));
    const ids = copied.map((code) => /^<iframe id="([^"]*)"/.exec(code)[1]);
    for (const id of ids) assert.match(id, /^hashdemo-[0-9a-f]{12}$/);
    // Eight ids of 16^12: two alike would be a broken generator.
    assert.strictEqual(new Set(ids).size, 8);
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
      const asked = [];
      const box = new EmbedBox(
        (sections) => {
          asked.push([...sections]);
          return link;
        },
        () => 'probehash',
      );
      const details = box.element();
      const code = details.childNodes[4];
      code.selected = false;
      code.select = () => {
        code.selected = true;
      };
      // The measures and the script ticked.
      const ticks = details.childNodes[2].childNodes.slice(1);
      ticks[1].childNodes[0].checked = true;
      ticks[3].childNodes[0].checked = true;
      details.childNodes[3].childNodes[0].click();
      await new Promise((resolve) => setTimeout(resolve, 0));
      assert.deepStrictEqual(asked, [['measures', 'script']]);
      const id = /^<iframe id="(hashdemo-[0-9a-f]{12})"/.exec(copied[0])?.[1];
      const expected = embedCode(link, 'probehash', id);
      assert.deepStrictEqual(copied, [expected]);
      assert.deepStrictEqual(
        [
          code.value,
          code.hidden,
          code.selected,
          details.childNodes[5].textContent,
        ],
        [expected, false, selected, note],
      );
    });
  }
});
