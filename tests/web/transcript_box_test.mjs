// The transcript's buttons (web/views/transcript_box.js), under Node with a fake document:
//   node transcript_box_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { treeOf, withClipboard } from './view_fixtures.mjs';
import { TranscriptBox } from '../../web/views/transcript_box.js';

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
