// The box that shows a student's program's output beside this program's,
// and the address field that carries it, under Node with a fake document:
//   node student_output_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { markupOf } from './view_fixtures.mjs';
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

  test("each byte's piece at the edges of its kind", () => {
    const cases = [
      [[0x7e], ['~']],
      [[0x7f], ['\\x7F']],
      [
        [0x1f, 0x20],
        ['\\x1F', ' '],
      ],
      [[0xc2, 0x80], ['\u0080']],
      [
        [0xc1, 0x81],
        ['\\xC1', '\\x81'],
      ],
      [[0xe0, 0xa0, 0x80], ['\u0800']],
      [[0xe2, 0x82, 0xac], ['€']],
      [
        [0xe2, 0x82],
        ['\\xE2', '\\x82'],
      ],
      [[0xf0, 0x9f, 0x98, 0x80], ['😀']],
      [
        [0xed, 0xa0, 0x80],
        ['\\xED', '\\xA0', '\\x80'],
      ],
    ];
    for (const [bytes, texts] of cases) {
      assert.deepStrictEqual(
        visiblePieces(new Uint8Array(bytes)).map((piece) => piece.text),
        texts,
        JSON.stringify(bytes),
      );
    }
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

describe('student output box', () => {
  test('the section, and a difference on a later line', () => {
    const box = new StudentOutputBox({ bytes: bytesOf('ab\ncd'), cut: false });
    const outputs = (real, yours) =>
      '<div class="outputs"><figure><figcaption>"This program"</figcaption>' +
      `<pre class="output" aria-label="This program's output">${real}</pre>` +
      '</figure><figure><figcaption>"Your program"</figcaption>' +
      `<pre class="output" aria-label="Your program's output">${yours}</pre>` +
      '</figure></div>';
    const section = (note, real, yours) =>
      '<section aria-labelledby="student-output-heading">' +
      '<h3 id="student-output-heading">"Your program"</h3>' +
      '<p>"What your own program wrote for the script in the box, beside ' +
      'what this program writes for it: run the script to compare them."' +
      `</p><p class="note" role="status">"${note}"</p>` +
      `${outputs(real, yours)}</section>`;
    assert.strictEqual(
      markupOf(box.element(), true),
      section('The same so far: 0 bytes of your 5.', '""', '"ab\\\\n\\ncd"'),
    );
    box.compare(bytesOf('ab\ncx\n'), false);
    assert.strictEqual(
      markupOf(box.element(), true),
      section(
        'The outputs differ first at byte 4 (line 2, column 2): this ' +
          'program wrote \\"x\\", yours \\"d\\".',
        '"ab\\\\n\\nc"<mark>"x"</mark>"\\\\n\\n"',
        '"ab\\\\n\\nc"<mark>"d"</mark>""',
      ),
    );
  });
});

describe('student output notes', () => {
  const note = (student, real, running, cut = false) => {
    const box = new StudentOutputBox({ bytes: bytesOf(student), cut });
    box.compare(bytesOf(real), running);
    const element = box.element();
    return {
      note: element.children.find((child) => child.attributes.role).textContent,
      markup: markupOf(element, true),
    };
  };

  test('a difference at the first byte, and at a line feed', () => {
    assert.match(note('x', 'y', false).note, /at byte 0 \(line 1, column 1\)/);
    assert.match(
      note('abX', 'ab\nc', false).note,
      /at byte 2 \(line 1, column 3\)/,
    );
  });

  test('a link cut short still shows a difference before its end', () => {
    assert.match(note('ab', 'xb', false, true).note, /at byte 0 /);
  });

  test('the end of an output that stops early is marked', () => {
    assert.ok(
      note('ab', 'abc', false).markup.includes(
        '<mark class="end">"(end)"</mark>',
      ),
    );
  });

  test('of a run the same so far, all of it is shown', () => {
    const same = 'a'.repeat(300);
    assert.ok(
      note(same, same, true).markup.includes(
        `aria-label="This program's output">"${same}"</pre>`,
      ),
    );
  });
});
