// The script box's lines (web/practice/script.js), under Node:
//   node script_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { decodeFile, Script, sessionLines } from '../../web/practice/script.js';
import { Timeline } from '../../web/practice/timeline.js';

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

  // A graded session's input, and its lines: the text the box shows of
  // each, and its bytes, its own line end with them.
  const sessions = [
    ['', []],
    ['\r\n', [['', '\r\n']]],
    [
      '\n4\n',
      [
        ['', '\n'],
        ['4', '4\n'],
      ],
    ],
    [
      '0\r\na\rb\r\n\x1A3\n4\r',
      [
        ['0', '0\r\n'],
        ['a\\rb', 'a\rb\r\n'],
        ['\\x1A3', '\x1A3\n'],
        ['4\\r', '4\r'],
      ],
    ],
    [
      'x\r\r\n\n\\r\n',
      [
        ['x\\r', 'x\r\r\n'],
        ['', '\n'],
        ['\\\\r', '\\r\n'],
      ],
    ],
    [
      '\x00\x7F\t\xC3\xA9\xFF ~',
      [['\\x00\\x7F\\té\\xFF ~', '\x00\x7F\t\xC3\xA9\xFF ~']],
    ],
  ];
  for (const [input, lines] of sessions) {
    test(`the lines of the session ${JSON.stringify(input)}`, () => {
      const bytes = Buffer.from(input, 'latin1');
      assert.deepStrictEqual(
        sessionLines(bytes).map((line) => [
          line.text,
          Buffer.from(line.bytes).toString('latin1'),
        ]),
        lines,
      );
    });
  }

  test("a session's lines go as their bytes, then the end of the input", () => {
    const script = new Script();
    const bytes = Buffer.from('0\r\na\rb\r\n4', 'latin1');
    const text = script.holdSession(bytes);
    assert.strictEqual(text, '0\na\\rb\n4');
    script.text = text; // the box, given the text, holds it still
    assert.strictEqual(script.sessionBytes, bytes);
    assert.deepStrictEqual(script.lines, ['0', 'a\\rb', '4']);
    const latin1 = (pieces) =>
      pieces.map((piece) =>
        piece === null ? null : Buffer.from(piece).toString('latin1'),
      );
    assert.deepStrictEqual(latin1(script.pieces(1)), ['0\r\n']);
    script.takeLine();
    assert.deepStrictEqual(latin1(script.pieces(5)), ['a\rb\r\n', '4', null]);
    assert.deepStrictEqual(latin1(script.pieces()), ['a\rb\r\n', '4', null]);
    script.takeRest();
    assert.strictEqual(script.position(), 'All 3 lines sent.');
    // An edit ends the session: the box's lines go as typed.
    script.restart();
    script.text = '0\na\\rb\n4\n3';
    assert.strictEqual(script.sessionBytes, null);
    assert.strictEqual(script.describeSession(), '');
    assert.deepStrictEqual(script.pieces(2), ['0', 'a\\rb']);
    assert.deepStrictEqual(script.pieces(), ['0', 'a\\rb', '4', '3']);
  });

  // A run started again along the timeline, given the lines the timeline
  // kept of a session's run, goes on where they end; the lines read as
  // typed (another line end) are not the session's.
  const resumed = [
    ['0\r\na\x1A\r\n', 2, ['\xFF\n', '4', null]],
    ['0\r\na\x1A\r\n\xFF\n', 3, ['4', null]],
    ['0\na\x1A\n', 0, null],
  ];
  for (const [read, next, rest] of resumed) {
    test(`a session's run given ${JSON.stringify(read)} again`, () => {
      const script = new Script();
      script.holdSession(Buffer.from('0\r\na\x1A\r\n\xFF\n4', 'latin1'));
      script.takeRest();
      const timeline = new Timeline();
      timeline.start('directhash');
      timeline.noteRead(Buffer.from(read, 'latin1'));
      script.resume(timeline.linesTo(timeline.at));
      assert.strictEqual(script.next, next);
      if (rest === null) return;
      assert.deepStrictEqual(
        script
          .pieces()
          .map((piece) =>
            piece === null ? null : Buffer.from(piece).toString('latin1'),
          ),
        rest,
      );
    });
  }

  // Sessions, and what the box says of each.
  const kHeld =
    'The box holds the session that hashgrade graded, which goes to the ' +
    'program byte for byte as it went to yours, then the end of the input';
  const kEdit = '. An edit of the box sends its lines as typed instead.';
  const described = [
    ['0\r\n4\r\n', ': its lines end with CR LF'],
    ['0\na', ': its lines end with LF; the last has no line feed'],
    ['a', ': its one line has no line feed'],
    [
      '0\r\n\ra\x1A\n\\r\r\n',
      ': its lines end with CR LF or LF; \\r is a carriage return, \\x1A ' +
        'is a byte 26, \\\\ is a backslash',
    ],
    ['\t\xFF\n', ': its lines end with LF; \\t is a tab, \\xFF is a byte 255'],
    ['', ''],
  ];
  for (const [input, words] of described) {
    test(`the session ${JSON.stringify(input)} in words`, () => {
      const script = new Script();
      script.holdSession(Buffer.from(input, 'latin1'));
      assert.strictEqual(script.describeSession(), `${kHeld}${words}${kEdit}`);
    });
  }

  test('the position names the prompt the next line answers', () => {
    const script = new Script();
    script.text = '0\nab';
    assert.strictEqual(
      script.position('Enter command: '),
      'Next: line 1 of 2, "0", answering "Enter command:".',
    );
  });
});
