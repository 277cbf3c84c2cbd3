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

  test("a teacher's tool folded, its choices, the code box hidden until a copy", () => {
    const box = new EmbedBox(
      () => link,
      () => 'probehash',
    );
    const details = box.element();
    const tree = treeOf(details);
    assert.ok(
      tree.startsWith(
        '<details class="embed"><summary>"Embed in a course page"</summary>',
      ),
      tree,
    );
    const choices = details.childNodes[2];
    assert.deepStrictEqual(
      choices.childNodes.slice(1).map((choice) => choice.textContent),
      [
        ' The last operation explained',
        ' The measures',
        ' Practice: predict mode and its score',
        ' The script box, with Step and Run',
        ' The timeline',
      ],
    );
    assert.strictEqual(details.childNodes[4].hidden, true);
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
