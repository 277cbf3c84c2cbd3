// The page's line discipline on its own, under Node: what each run of keys
// shows on the terminal and what the program reads.
//   node line_discipline_test.mjs
import assert from 'node:assert';
import test from 'node:test';

import { LineDiscipline } from '../../web/line_discipline.js';

// Keys as xterm delivers them (each string one onData call; an object is
// what happens meanwhile: {output} the program writes, {resize} the
// terminal changes its width, {hangUp} the program goes) on a terminal
// `columns` wide (80 unless told), then what goes to the terminal and what
// reads get: strings of bytes, '' at the end of the input. `pending` is
// true when the last line is still being typed. A Backspace moves the
// cursor back to where the character began (ESC [ n A up, ESC [ n G to
// column n) and clears from there (ESC [ J).
const cases = [
  {
    name: 'Enter hands over the line with a line feed',
    keys: ['a', 'b', '\r'],
    shown: 'ab\r\n',
    reads: ['ab\n'],
  },
  {
    name: 'a pasted text with line breaks is a line per read, one write',
    keys: ['one\rtwo\r'],
    shown: 'one\r\ntwo\r\n',
    reads: ['one\n', 'two\n'],
    writes: 1,
  },
  {
    name: 'Backspace takes back the last key, and nothing on an empty line',
    keys: ['\x7f', 'a', 'x', '\x7f', 'b', '\r'],
    shown: 'ax\x1b[2G\x1b[Jb\r\n',
    reads: ['ab\n'],
  },
  {
    name: 'Backspace takes back a whole character of several bytes',
    keys: ['é', '\x7f', 'e', '\r'],
    shown: 'é\x1b[1G\x1b[Je\r\n',
    reads: ['e\n'],
  },
  {
    name: 'Backspace takes back both cells of a wide character',
    keys: ['日', '本', '\x7f', '\x7f', 'z', '\r'],
    shown: '日本\x1b[3G\x1b[J\x1b[1G\x1b[Jz\r\n',
    reads: ['z\n'],
  },
  {
    name: 'Backspace takes back an emoji, two cells and four bytes',
    keys: ['a😀', '\x7f', '\r'],
    shown: 'a😀\x1b[2G\x1b[J\r\n',
    reads: ['a\n'],
  },
  {
    name: 'Backspace takes back a character with its combining mark',
    keys: ['e', '\u0301', '\x7f', 'x', '\r'],
    shown: 'e\u0301\x1b[1G\x1b[Jx\r\n',
    reads: ['x\n'],
  },
  {
    name: 'Backspace takes back all the cells of a tab',
    keys: ['abc', '\t', '\x7f', 'd', '\r'],
    shown: 'abc\t\x1b[4G\x1b[Jd\r\n',
    reads: ['abcd\n'],
  },
  {
    name: 'Backspace goes back across the end of a wrapped row',
    columns: 10,
    keys: ['0123456789ab', '\x7f', '\x7f', '\x7f', 'z\r'],
    shown: '0123456789ab\x1b[2G\x1b[J\x1b[1G\x1b[J\x1b[1A\x1b[10G\x1b[Jz\r\n',
    reads: ['012345678z\n'],
  },
  {
    name: 'a wide character that does not fit starts the next row',
    columns: 5,
    keys: ['ab日日', '\x7f', '\x7f', '\r'],
    shown: 'ab日日\x1b[1G\x1b[J\x1b[1A\x1b[3G\x1b[J\r\n',
    reads: ['ab\n'],
  },
  {
    name: "the program's output counts in the columns",
    columns: 10,
    keys: [{ output: 'Enter: ' }, 'abcd', '\x7f', '\x7f', '\r'],
    shown: 'Enter: abcd\x1b[1G\x1b[J\x1b[1A\x1b[10G\x1b[J\r\n',
    reads: ['ab\n'],
  },
  {
    name: 'output after the start of a line shows the line again',
    keys: ['ab', { output: 'Enter: ' }, '\x7f', '\r'],
    shown: 'abEnter: ab\x1b[11G\x1b[J\r\n',
    reads: ['a\n'],
  },
  {
    name: 'after a resize the line is shown again where the cursor is',
    keys: ['abc', { resize: [10, 3] }, '\x7f', '\r'],
    shown: 'abcabc\x1b[6G\x1b[J\r\n',
    reads: ['ab\n'],
  },
  {
    name: 'a program hung up on reads the end, whatever was typed ahead',
    keys: ['a\rb\rc', { hangUp: true }],
    shown: 'a\r\nb\r\nc',
    reads: [''],
  },
  {
    name: 'Ctrl+D on an empty line ends the input',
    keys: ['a', '\r', '\x04'],
    shown: 'a\r\n',
    reads: ['a\n', ''],
  },
  {
    name: 'Ctrl+D after text hands it over without a line feed',
    keys: ['a', '\x04'],
    shown: 'a',
    reads: ['a'],
  },
  {
    name: 'Ctrl+Z is the byte 26, shown as ^Z, and goes with Enter',
    keys: ['\x1a', '\x7f', '\x1a', '\r'],
    shown: '^Z\x1b[1G\x1b[J^Z\r\n',
    reads: ['\x1a\n'],
  },
  {
    name: 'arrow keys and other escape sequences do nothing',
    keys: ['\x1b[A', 'a', '\x1bOP', '\x1b[1;5C', '\r'],
    shown: 'a\r\n',
    reads: ['a\n'],
  },
  {
    name: 'other control keys do nothing, C1 controls too; a tab is typed',
    keys: ['\x03', '\u009b31m', '\t', '\r'],
    shown: '31m\t\r\n',
    reads: ['31m\t\n'],
  },
  {
    name: 'a line still being typed cannot be read',
    keys: ['a'],
    shown: 'a',
    reads: [],
    pending: true,
  },
];

for (const c of cases) {
  test(c.name, () => {
    let shown = '';
    let writes = 0;
    const input = new LineDiscipline((data) => {
      shown += typeof data === 'string' ? data : new TextDecoder().decode(data);
      ++writes;
    }, c.columns);
    for (const key of c.keys) {
      if (typeof key === 'string') {
        input.type(key);
      } else if (key.output !== undefined) {
        writes -= 1;
        input.output(new TextEncoder().encode(key.output));
      } else if (key.resize !== undefined) {
        input.resize(...key.resize);
      } else {
        input.hangUp();
      }
    }
    const reads = [];
    while (input.hasInput()) {
      reads.push(Buffer.from(input.read(65536)).toString('latin1'));
    }
    assert.strictEqual(shown, c.shown);
    if (c.writes !== undefined) assert.strictEqual(writes, c.writes);
    assert.deepStrictEqual(
      reads,
      c.reads.map((r) => Buffer.from(r, 'utf8').toString('latin1')),
    );
  });
}
