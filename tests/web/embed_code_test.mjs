// The embed code (web/page/embed_code.js), under Node:
//   node embed_code_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { embedCode, kStillHeight } from '../../web/page/embed_code.js';

describe('embed code', () => {
  test('the link is an attribute value, whatever it holds', () => {
    const code = embedCode(
      'http://h/?a=1&b="<x>"#script=0',
      'probehash',
      'hashdemo-1',
    );
    assert.ok(
      code.startsWith(
        '<iframe id="hashdemo-1" ' +
          'src="http://h/?a=1&amp;b=&quot;&lt;x&gt;&quot;#script=0" ' +
          'title="hashdemo: probehash"',
      ),
      code,
    );
  });

  // The embed code's script run in a course page whose frame of id `id`
  // is `frame`: the message listener it adds.
  function fittedBy(code, frame) {
    const [, script, rest] = code.split(/<script>\n|<\/script>\n/);
    assert.strictEqual(rest, '');
    let listener = null;
    new Function('addEventListener', 'document', script)(
      (type, handler) => {
        assert.strictEqual(type, 'message');
        listener = handler;
      },
      { getElementById: (id) => (id === frame.id ? frame : null) },
    );
    return listener;
  }

  test('a frame of the full width, fitted by its own page alone', () => {
    const code = embedCode('https://h:8443/p/#embed=1', 'directhash', 'f');
    assert.strictEqual(
      code.split('\n')[0],
      '<iframe id="f" src="https://h:8443/p/#embed=1" ' +
        'title="hashdemo: directhash" ' +
        'style="width: 100%; height: 36rem; border: 0" ' +
        'allow="clipboard-write"></iframe>',
    );
    const told = [];
    const loads = [];
    const own = { postMessage: (data, to) => told.push([data, to]) };
    const frame = {
      id: 'f',
      contentWindow: own,
      style: { height: kStillHeight },
      addEventListener: (type, handler) => loads.push([type, handler]),
    };
    const listener = fittedBy(code, frame);
    // Each load of the frame asks the page there, of that origin alone.
    assert.deepStrictEqual(
      loads.map(([type]) => type),
      ['load'],
    );
    loads[0][1]();
    assert.deepStrictEqual(told, [[{ hashdemoHello: 1 }, 'https://h:8443']]);
    const origin = 'https://h:8443';
    for (const [data, source, from, expected] of [
      [{ hashdemoHeight: 300.2 }, own, origin, '301px'],
      [{ hashdemoHeight: 500 }, {}, origin, '301px'],
      [{ hashdemoHeight: 500 }, own, 'https://other', '301px'],
      [{ hashdemoHeight: 500 }, own, 'https://h', '301px'],
      [{ hashdemoHeight: 0 }, own, origin, '301px'],
      [{ hashdemoHeight: 100000 }, own, origin, '301px'],
      [{ hashdemoHeight: 'x' }, own, origin, '301px'],
      [null, own, origin, '301px'],
      [{ hashdemoHeight: '120' }, own, origin, '120px'],
    ]) {
      listener({ data, source, origin: from });
      assert.strictEqual(frame.style.height, expected, JSON.stringify(data));
    }
  });

  test('a page opened from files is asked without an origin to name', () => {
    const code = embedCode('file:///p/index.html#embed=1', 'probehash', 'f');
    const told = [];
    const own = { postMessage: (data, to) => told.push(to) };
    let load = null;
    const frame = {
      id: 'f',
      contentWindow: own,
      style: {},
      addEventListener: (type, handler) => {
        load = handler;
      },
    };
    const listener = fittedBy(code, frame);
    load();
    assert.deepStrictEqual(told, ['*']);
    listener({ data: { hashdemoHeight: 90 }, source: own, origin: 'null' });
    assert.strictEqual(frame.style.height, '90px');
  });

  test('no text of the link can end the script', () => {
    const code = embedCode('http://h/#a</script>', 'p', 'f</script>');
    assert.strictEqual(code.split('</script>').length, 2, code);
    // And the script still finds its frame by that id.
    const loads = [];
    fittedBy(code, {
      id: 'f</script>',
      addEventListener: (type) => loads.push(type),
    });
    assert.deepStrictEqual(loads, ['load']);
  });
});
