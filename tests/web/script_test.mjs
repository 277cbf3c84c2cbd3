// The script box's lines (web/practice/script.js), under Node:
//   node script_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { decodeFile, Script } from '../../web/practice/script.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('script', () => {
  test('a run given its first lines again goes on after them', () => {
    const script = new Script();
    script.text = '0\nab\n3\n';
    script.takeRest();
    for (const [given, next] of [
      [['0', 'ab'], 2],
      [[], 0],
      [['0', 'cd'], 0], // not the script's lines: it starts from the top
      [['0', 'ab', '3', '4'], 0],
    ]) {
      script.resume(given);
      assert.strictEqual(script.next, next, JSON.stringify(given));
    }
  });

  test('a script of a million lines is taken whole, after a line', () => {
    const script = new Script();
    script.text = '1\n'.repeat(1000000);
    script.takeLine();
    assert.strictEqual(script.takeRest().length, 999999);
    assert.strictEqual(script.position(), 'All 1000000 lines sent.');
  });

  test("the lines a run was given are not the script's to change", () => {
    const script = new Script();
    script.text = '0\nab\n3\n';
    const given = ['0'];
    script.resume(given);
    script.takeLine();
    script.takeRest();
    assert.deepStrictEqual(given, ['0']);
    assert.strictEqual(script.left, 0);
  });

  // Lines of a text, and where the script stands after taking some.
  const cases = [
    ['', 0, [], 'No lines yet.'],
    ['0\r\nab\n', 0, ['0', 'ab'], 'Next: line 1 of 2, "0".'],
    ['0\nab\n\n', 1, ['0', 'ab', ''], 'Next: line 2 of 3, "ab".'],
    ['0\nab', 2, ['0', 'ab'], 'All 2 lines sent.'],
    ['0\n', 1, ['0'], 'The line is sent.'],
    [
      'a text longer than sixteen',
      0,
      ['a text longer than sixteen'],
      'Next: line 1 of 1, "a text longer t…".',
    ],
  ];
  for (const [text, taken, lines, position] of cases) {
    test(`${JSON.stringify(text)} after ${taken} lines`, () => {
      const script = new Script();
      script.text = text;
      for (let i = 0; i < taken; ++i) script.takeLine();
      assert.deepStrictEqual(script.lines, lines);
      assert.strictEqual(script.position(), position);
      assert.strictEqual(script.left, lines.length - taken);
    });
  }

  test('the rest is taken at once; only a restart starts again', () => {
    assert.deepStrictEqual(new Script().lines, []);
    const script = new Script();
    script.text = 'a\nb\nc';
    script.takeLine();
    assert.deepStrictEqual(script.takeRest(), ['b', 'c']);
    assert.strictEqual(script.left, 0);
    script.text = 'a\nb\nc\nd';
    assert.strictEqual(script.next, 3);
    assert.strictEqual(script.position(), 'Next: line 4 of 4, "d".');
    script.restart();
    assert.strictEqual(script.next, 0);
  });

  // Edits after two lines were sent: whether they changed a sent line.
  const edits = [
    ['a line added at the end', '0\nab\n0\nba\nx', false],
    ['a line below the position changed', '0\nab\n1\nba', false],
    ['a sent line changed', '0\nxy\n0\nba', true],
    ['a line inserted above', 'x\n0\nab\n0\nba', true],
    ['the sent lines deleted', '', true],
  ];
  for (const [name, text, edited] of edits) {
    test(`after two lines sent, ${name}`, () => {
      const script = new Script();
      script.text = '0\nab\n0\nba';
      script.takeLine();
      script.takeLine();
      script.text = text;
      assert.strictEqual(script.editedSent, edited);
      assert.strictEqual(script.next, 2);
    });
  }

  test('a file is UTF-8, or else Latin-1, and says which', () => {
    assert.deepStrictEqual(decodeFile(bytesOf('é\n日')), {
      text: 'é\n日',
      utf8: true,
    });
    assert.deepStrictEqual(decodeFile(new Uint8Array([0xe9, 0x0a, 0xfc])), {
      text: 'é\nü',
      utf8: false,
    });
  });

  test('the position names the prompt the next line answers', () => {
    const script = new Script();
    script.text = '0\nab';
    assert.strictEqual(
      script.position('Enter command: '),
      'Next: line 1 of 2, "0", answering "Enter command:".',
    );
  });
});
