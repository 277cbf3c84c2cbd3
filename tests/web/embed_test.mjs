// The embed box (web/page/embed.js), under Node with a fake document:
//   node embed_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { treeOf, withClipboard } from './view_fixtures.mjs';
import { EmbedBox } from '../../web/page/embed.js';
import { embedCode } from '../../web/page/embed_code.js';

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
