// The box that shows a student's program's output beside this program's,
// and the address field that carries it, under Node with a fake document:
//   node student_output_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { PageAddress } from '../../web/page/address.js';
import {
  firstDifference,
  StudentOutputBox,
  visiblePieces,
} from '../../web/views/student_output.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('student output', () => {
  test('the first difference', () => {
    const cases = [
      ['same', 'ab', 'ab', -1],
      ['a byte', 'abc', 'abd', 2],
      ['one ends first', 'ab', 'abc', 2],
      ['the other ends first', 'abc', 'ab', 2],
      ['both empty', '', '', -1],
    ];
    for (const [name, a, b, at] of cases) {
      assert.strictEqual(firstDifference(bytesOf(a), bytesOf(b)), at, name);
    }
  });

  test('bytes made visible, each piece with the bytes it stands for', () => {
    const bytes = new Uint8Array([
      ...bytesOf('<b>é\r\n'),
      9,
      92,
      0xc3, // a lead byte without its continuation
      0,
      ...bytesOf('ж'),
    ]);
    assert.deepStrictEqual(visiblePieces(bytes), [
      { text: '<', start: 0, end: 1 },
      { text: 'b', start: 1, end: 2 },
      { text: '>', start: 2, end: 3 },
      { text: 'é', start: 3, end: 5 },
      { text: '\\r', start: 5, end: 6 },
      { text: '\\n\n', start: 6, end: 7 },
      { text: '\\t', start: 7, end: 8 },
      { text: '\\\\', start: 8, end: 9 },
      { text: '\\xC3', start: 9, end: 10 },
      { text: '\\x00', start: 10, end: 11 },
      { text: 'ж', start: 11, end: 13 },
    ]);
  });

  // The box's parts: the note, and each output as its texts and marks.
  function shown(box) {
    const element = box.element();
    const [real, yours] = element.children
      .find((child) => child.attributes.class === 'outputs')
      .children.map((figure) => figure.children[1]);
    const parts = (pre) =>
      pre.childNodes
        .filter((child) => child !== '')
        .map((child) =>
          typeof child === 'string'
            ? child
            : { [child.tagName]: child.textContent },
        );
    return {
      note: element.children.find((child) => child.attributes.role).textContent,
      real: parts(real),
      yours: parts(yours),
    };
  }

  test('LF for CR LF: the first differing byte marked on both sides', () => {
    const box = new StudentOutputBox({
      bytes: bytesOf('4: E<i>\n'),
      cut: false,
    });
    box.compare(bytesOf('4: E<i>\r\nEnter command: '), false);
    assert.deepStrictEqual(shown(box), {
      note:
        'The outputs differ first at byte 7 (line 1, column 8): this ' +
        'program wrote "\\r", yours "\\n".',
      real: ['4: E<i>', { mark: '\\r' }, '\\n\nEnter command: '],
      yours: ['4: E<i>', { mark: '\\n\n' }],
    });
  });

  test('while this program runs, a shorter output is no difference', () => {
    const box = new StudentOutputBox({
      bytes: bytesOf('0: A\r\n1'),
      cut: false,
    });
    box.compare(bytesOf('0: A\r\n'), true);
    assert.strictEqual(shown(box).note, 'The same so far: 6 bytes of your 7.');
    box.compare(bytesOf('0: A\r\n'), false);
    assert.deepStrictEqual(shown(box).real.at(-1), { mark: '(end)' });
  });

  test('an output that stops early is marked at its end', () => {
    const box = new StudentOutputBox({ bytes: bytesOf('0: A'), cut: false });
    box.compare(bytesOf('0: A\r\n'), true);
    const { note, yours } = shown(box);
    assert.match(note, /byte 4 .*this program wrote "\\r", yours nothing more/);
    assert.deepStrictEqual(yours, ['0: A', { mark: '(end)' }]);
  });

  test('the same output; one cut short by the link', () => {
    const same = new StudentOutputBox({ bytes: bytesOf('ab'), cut: false });
    same.compare(bytesOf('ab'), false);
    assert.strictEqual(
      shown(same).note,
      'Your program wrote the same as this program.',
    );
    const cut = new StudentOutputBox({ bytes: bytesOf('ab'), cut: true });
    cut.compare(bytesOf('abc'), false);
    assert.match(shown(cut).note, /^Your program wrote the same .* first 2 /);
  });

  test('the address carries the output as bytes, and whether it was cut', () => {
    const at = (href) =>
      new PageAddress(
        () => href,
        () => {},
      ).readOutput();
    assert.strictEqual(at('http://x/index.html#script=4'), null);
    assert.deepStrictEqual(
      at(
        'http://x/index.html?program=directhash#script=4&output=%3Cb%3E%0D%0A%FF',
      ),
      { bytes: new Uint8Array([60, 98, 62, 13, 10, 255]), cut: false },
    );
    assert.strictEqual(at('http://x/#script=4&output=a&cut=1').cut, true);
  });
});
