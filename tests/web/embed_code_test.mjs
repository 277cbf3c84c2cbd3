// The embed code (web/page/embed_code.js), under Node:
//   node embed_code_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { embedCode } from '../../web/page/embed_code.js';

describe('embed code', () => {
  test('the link is an attribute value, whatever it holds', () => {
    const code = embedCode('http://h/?a=1&b="<x>"#script=0', 'probehash');
    assert.ok(
      code.startsWith(
        '<iframe src="http://h/?a=1&amp;b=&quot;&lt;x&gt;&quot;#script=0" ' +
          'title="hashdemo: probehash"',
      ),
      code,
    );
    // The script that fits the frame heeds only its own frame's window.
    assert.match(code, /frame\.contentWindow === event\.source/);
  });

  test('a frame of the full width, fitted to the height its page tells', () => {
    const code = embedCode('http://h/', 'directhash');
    const [frame, script, rest] = code.split(/<script>\n|<\/script>\n/);
    assert.strictEqual(
      frame,
      '<iframe src="http://h/" title="hashdemo: directhash" ' +
        'style="width: 100%; height: 40rem; border: 0" ' +
        'allow="clipboard-write"></iframe>\n',
    );
    assert.strictEqual(rest, '');
    // The script run in a page with two frames: each message is tried on
    // both, and heeded only from the window of the frame it fits.
    const frames = [0, 1].map((i) => ({
      contentWindow: { i },
      style: { height: '40rem' },
    }));
    let listener = null;
    new Function('addEventListener', 'document', script)(
      (type, handler) => {
        assert.strictEqual(type, 'message');
        listener = handler;
      },
      { querySelectorAll: (selector) => selector === 'iframe' && frames },
    );
    const heights = () => frames.map((f) => f.style.height).join(' ');
    for (const [data, source, expected] of [
      [{ hashdemoHeight: 300.2 }, frames[1].contentWindow, '40rem 301px'],
      [{ hashdemoHeight: 500 }, { i: 9 }, '40rem 301px'],
      [{ hashdemoHeight: 0 }, frames[0].contentWindow, '40rem 301px'],
      [{ hashdemoHeight: 'x' }, frames[0].contentWindow, '40rem 301px'],
      [null, frames[0].contentWindow, '40rem 301px'],
      [{ hashdemoHeight: '120' }, frames[0].contentWindow, '120px 301px'],
    ]) {
      listener({ data, source });
      assert.strictEqual(heights(), expected, JSON.stringify(data));
    }
  });
});
