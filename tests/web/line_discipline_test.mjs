// The page's line discipline on its own, under Node: what each run of keys
// shows on the terminal and what the program reads.
//   node line_discipline_test.mjs
import assert from 'node:assert';
import test from 'node:test';

import { LineDiscipline } from '../../web/terminal/line_discipline.js';

// Keys as xterm delivers them (each string one onData call; an object is
// what happens meanwhile: {output} the program writes, {read} it reads a
// line, {resize} the terminal changes its width, {send} whole lines come
// from the script box, {hangUp} the program goes)
// on a terminal `columns` wide (80 unless told), then what goes to the
// terminal and what reads get: strings of bytes, '' at the end of the
// input. `pending` is true when the last line is still being typed. Keys
// that wait behind a line are shown only when the program reads again,
// each line after what the program wrote before. A Backspace moves the
// cursor back to where the character began (ESC [ n A up, ESC [ n G to
// column n) and clears from there (ESC [ J).
const bytes = (text) => Buffer.from(text, 'latin1');
const cases = [
  {
    name: 'lines sent are their bytes, control characters shown as cat -v does',
    keys: [{ send: ['ab\x1b]0;t\x07cd', 'x\x7fy\u009b\tz', '\x1a\x04'] }],
    shown: 'ab^[]0;t^Gcd\r\nx^?yM-^[\tz\r\n^Z^D\r\n',
    reads: ['ab\x1b]0;t\x07cd\n', 'x\x7fy\u009b\tz\n', '\x1a\x04\n'],
  },
  {
    name: "a session's lines sent as their bytes, each with its own end, then the end",
    keys: [
      {
        send: [
          bytes('0\r\n'),
          bytes('a\rb\x1A\n'),
          bytes('x\r\r\n'),
          bytes('abc'),
          null,
        ],
      },
    ],
    shown: '0\r\na^Mb^Z\r\nx^M\r\nabc',
    reads: ['0\r\n', 'a\rb\x1A\n', 'x\r\r\n', 'abc', ''],
  },
  {
    name: 'the end of the input sent alone writes nothing',
    keys: [{ send: [null] }],
    shown: '',
    reads: [''],
    writes: 0,
  },
  {
    name: "keys typed before a session's end go first, and a line after it",
    keys: ['ab', { send: [null] }, 'c\r'],
    shown: 'abc\r\n',
    reads: ['ab', '', 'c\n'],
  },
  {
    name: "keys that output interrupted are shown again before a session's line",
    keys: ['ab', { output: '!' }, { send: [bytes('x\n')] }],
    shown: 'ab!abx\r\n',
    reads: ['abx\n'],
  },
  {
    name: 'lines sent while the program is not reading wait for its next read',
    keys: [{ send: ['a'] }, { output: 'Enter: ' }, { read: true }],
    shown: 'Enter: a\r\n',
    reads: ['a\n'],
  },
  {
    name: 'no lines sent are nothing to read',
    keys: [{ send: [] }, 'b\r'],
    shown: 'b\r\n',
    reads: ['b\n'],
  },
  {
    name: 'keys that output interrupted are shown again before a line sent',
    keys: ['ab', { output: '!' }, { send: ['x'] }],
    shown: 'ab!abx\r\n',
    reads: ['abx\n'],
  },
  // Whatever the keys say: this is the text that tools/mutate-web's
  // mutants of strings compare with.
  {
    name: 'keys of any text are taken, and shown again before a line sent',
    keys: ['Stryker was here!', { output: '!' }, { send: ['x'] }],
    shown: 'Stryker was here!!Stryker was here!x\r\n',
    reads: ['Stryker was here!x\n'],
  },
  {
    name: 'a line sent ends its row: a Backspace after it finds the wrap',
    keys: [
      { output: 'Enter: ' },
      { send: ['abc'] },
      { read: true },
      { output: 'P: ' },
      'defghijk\x7f\x7f',
    ],
    columns: 10,
    shown: 'Enter: abc\r\nP: defghijk\x1b[1G\x1b[J\x1b[1A\x1b[10G\x1b[J',
    reads: ['abc\n'],
    pending: true,
  },
  {
    name: 'lines sent wait behind a line handed over, keys typed wait behind them',
    keys: ['one\r', { send: ['two', 'three'] }, 'four\r'],
    shown: 'one\r\ntwo\r\nthree\r\nfour\r\n',
    reads: ['one\n', 'two\n', 'three\n', 'four\n'],
  },
  {
    name: 'a line sent after keys typed ends their line, as if typed after them',
    keys: ['ab', { send: ['cd'] }],
    shown: 'abcd\r\n',
    reads: ['abcd\n'],
  },
  {
    name: 'Enter hands over the line with a line feed',
    keys: ['a', 'b', '\r'],
    shown: 'ab\r\n',
    reads: ['ab\n'],
  },
  {
    name: 'a pasted text with line breaks is a line per read, each shown when read',
    keys: ['one\rtwo\r'],
    shown: 'one\r\ntwo\r\n',
    reads: ['one\n', 'two\n'],
    writes: 2,
  },
  {
    name: 'each pasted line shows after the prompt that reads it',
    keys: [
      { output: 'A: ' },
      'one\rtwo\rthr',
      { read: true },
      { output: '1\r\nB: ' },
      { read: true },
      { output: '2\r\nC: ' },
      'ee\r',
    ],
    shown: 'A: one\r\n1\r\nB: two\r\n2\r\nC: three\r\n',
    reads: ['one\n', 'two\n', 'three\n'],
  },
  {
    name: 'keys typed while a line waits to be read wait behind it',
    keys: ['a\r', 'b', '\x7f', 'c\r', { read: true }, { output: 'P: ' }],
    shown: 'a\r\nP: b\x1b[4G\x1b[Jc\r\n',
    reads: ['a\n', 'c\n'],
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
    name: 'an emoji that comes in two halves is one character',
    keys: ['a', '\ud83d', '\ude00', '\x7f', '\ud83d', '\ude00', '\r'],
    shown: 'a😀\x1b[2G\x1b[J😀\r\n',
    reads: ['a😀\n'],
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
    name: 'Backspace goes back to a ^Z whose Z went on to the next row',
    columns: 3,
    keys: ['ab', '\x1a', '\x7f', '\r'],
    shown: 'ab^Z\x1b[1A\x1b[3G\x1b[J\r\n',
    reads: ['ab\n'],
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
    name: 'a line that output interrupted is shown again at the next key only',
    keys: ['ab', { output: 'P: ' }],
    shown: 'abP: ',
    reads: [],
    pending: true,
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
    shown: 'a\r\n',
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
    name: 'each read is told, with the bytes it returns',
    keys: ['ab\r', { read: true }, 'c\x04'],
    shown: 'ab\r\nc',
    reads: ['ab\n', 'c'],
    told: ['ab\n', 'c'],
  },
  {
    name: 'a line still being typed cannot be read',
    keys: ['a'],
    shown: 'a',
    reads: [],
    pending: true,
  },
  {
    name: 'the cursor follows output with a tab, then a line typed across a row',
    columns: 10,
    keys: [{ output: 'P\r\nab\t' }, 'xyz', '\x7f', '\x7f', '\x7f', '\r'],
    shown: 'P\r\nab\txyz\x1b[1G\x1b[J\x1b[1A\x1b[10G\x1b[J\x1b[9G\x1b[J\r\n',
    reads: ['\n'],
  },
  {
    name: 'a tab after a full row stays on that row',
    columns: 10,
    keys: [{ output: 'abcdefghij' }, '\t', '\x7f', '\r'],
    shown: 'abcdefghij\t\x1b[10G\x1b[J\r\n',
    reads: ['\n'],
  },
  {
    name: 'a tab near the end of a row goes to its last column',
    columns: 10,
    keys: [{ output: 'abcdefgh\t' }, 'x', '\x7f', '\r'],
    shown: 'abcdefgh\tx\x1b[10G\x1b[J\r\n',
    reads: ['\n'],
  },
  {
    name: 'U+FFFF in the output is one character of one cell',
    keys: [{ output: '\uffffab' }, 'x', '\x7f', '\r'],
    shown: '\uffffabx\x1b[4G\x1b[J\r\n',
    reads: ['\n'],
  },
  {
    name: 'a line feed alone keeps the column',
    keys: [{ output: 'abc\n' }, 'x', '\x7f', '\r'],
    shown: 'abc\nx\x1b[4G\x1b[J\r\n',
    reads: ['\n'],
  },
  {
    name: 'a line feed after a full row keeps the cursor on the last column',
    columns: 4,
    keys: [{ output: 'abcd\n' }, 'x', '\x7f', '\r'],
    shown: 'abcd\nx\x1b[4G\x1b[J\r\n',
    reads: ['\n'],
  },
  {
    // A text the program writes back cannot act on the terminal.
    name: 'escape sequences and controls in the output show as in the echo',
    keys: [{ output: '\x1b[1mP\x1b[0m\x07\x9b2J\x7f> ' }, 'a', '\x7f', '\r'],
    shown: '^[[1mP^[[0m^GM-^[2J^?> a\x1b[24G\x1b[J\r\n',
    reads: ['\n'],
  },
  {
    name: 'an emoji in the output takes two cells',
    keys: [{ output: '😀> ' }, 'a', '\x7f', '\r'],
    shown: '😀> a\x1b[5G\x1b[J\r\n',
    reads: ['\n'],
  },
  {
    name: 'a character of the output split between two writes takes one cell',
    keys: [
      { output: new Uint8Array([0xc3]) },
      { output: new Uint8Array([0xa9, 0x3e]) },
      'a',
      '\x7f',
      '\r',
    ],
    shown: 'é>a\x1b[3G\x1b[J\r\n',
    reads: ['\n'],
  },
  {
    name: 'a line feed is Enter too, and Ctrl+H is Backspace',
    keys: ['a\nbx\bc\n'],
    shown: 'a\r\nbx\x1b[2G\x1b[Jc\r\n',
    reads: ['a\n', 'bc\n'],
  },
  {
    name: 'keys typed in several goes while a line waits are all kept',
    keys: ['a\r', 'b', 'c\r'],
    shown: 'a\r\nbc\r\n',
    reads: ['a\n', 'bc\n'],
  },
  {
    name: 'Alt with a key, and a cursor key, before a text are dropped',
    keys: ['\x1bxa', '\x1b[Ab\r'],
    shown: 'ab\r\n',
    reads: ['ab\n'],
  },
  {
    name: 'characters beyond U+FFFF in halves, at either end of the halves',
    keys: ['a\ud800', '\udc00', '\udbff', '\udfff', '\r'],
    shown: 'a\u{10000}\u{10ffff}\r\n',
    reads: ['a\u{10000}\u{10ffff}\n'],
  },
  {
    name: 'a combining mark stays with its character when shown again',
    keys: ['e\u0301', { output: '!' }, '\r'],
    shown: 'e\u0301!e\u0301\r\n',
    reads: ['e\u0301\n'],
  },
  {
    name: 'a read of fewer bytes than the line leaves the rest for the next',
    keys: ['abc\r', { read: 2 }],
    shown: 'abc\r\n',
    reads: ['ab', 'c\n'],
  },
  {
    name: 'a Backspace on an empty line writes nothing',
    keys: ['\x7f'],
    shown: '',
    reads: [],
    writes: 0,
    pending: true,
  },
  {
    name: 'after the end of the input, a new line starts empty',
    keys: ['ab', { hangUp: true }, { read: true }, 'c\r'],
    shown: 'abc\r\n',
    reads: ['', 'c\n'],
  },
];

for (const c of cases) {
  test(c.name, () => {
    let shown = '';
    let writes = 0;
    const told = [];
    const input = new LineDiscipline(
      (data) => {
        shown +=
          typeof data === 'string' ? data : new TextDecoder().decode(data);
        ++writes;
      },
      c.columns,
      (bytes) => told.push(Buffer.from(bytes).toString('latin1')),
    );
    const reads = [];
    const read = (size = 65536) =>
      reads.push(Buffer.from(input.read(size)).toString('latin1'));
    for (const key of c.keys) {
      if (typeof key === 'string') {
        input.type(key);
      } else if (key.read) {
        assert.ok(input.hasInput());
        read(key.read === true ? undefined : key.read);
      } else if (key.output !== undefined) {
        writes -= 1;
        input.output(
          typeof key.output === 'string'
            ? new TextEncoder().encode(key.output)
            : key.output,
        );
      } else if (key.resize !== undefined) {
        input.resize(...key.resize);
      } else if (key.send !== undefined) {
        input.send(key.send);
      } else {
        input.hangUp();
      }
    }
    while (input.hasInput()) read();
    assert.strictEqual(shown, c.shown);
    if (c.writes !== undefined) assert.strictEqual(writes, c.writes);
    if (c.told !== undefined) assert.deepStrictEqual(told, c.told);
    assert.deepStrictEqual(
      reads,
      c.reads.map((r) => Buffer.from(r, 'utf8').toString('latin1')),
    );
  });
}

test('a reader waits for a whole line; typing tells of keys not read', async () => {
  const input = new LineDiscipline(() => {});
  const tick = () => new Promise((resolve) => setImmediate(resolve));
  assert.strictEqual(input.typing(), false);
  let woken = false;
  const waiting = input.waitForInput().then(() => {
    woken = true;
  });
  input.type('a');
  assert.strictEqual(input.typing(), true);
  await tick();
  assert.strictEqual(woken, false);
  input.type('\r');
  await waiting;
  assert.strictEqual(input.typing(), false);
  input.type('b');
  assert.strictEqual(input.typing(), true);
  await input.waitForInput();
  assert.deepStrictEqual(input.read(100), new TextEncoder().encode('a\n'));
  assert.strictEqual(input.hasInput(), false);

  let ended = false;
  input.waitForInput().then(() => {
    ended = true;
  });
  await tick();
  assert.strictEqual(ended, false);
  input.hangUp();
  await tick();
  assert.strictEqual(ended, true);
  assert.deepStrictEqual(input.read(100), new Uint8Array(0));
});

test('a reader that waits is woken by lines sent, and reads them', async () => {
  const input = new LineDiscipline(() => {});
  const waiting = input.waitForInput();
  input.send(['a', 'b']);
  await waiting;
  const reads = [];
  while (input.hasInput())
    reads.push(new TextDecoder().decode(input.read(100)));
  assert.deepStrictEqual(reads, ['a\n', 'b\n']);
});
