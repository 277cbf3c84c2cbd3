// The page's line discipline on its own, under Node: what each run of keys
// shows on the terminal and what the program reads.
//   node line_discipline_test.js LINE_DISCIPLINE_JS
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const vm = require('node:vm');

vm.runInThisContext(`${fs.readFileSync(process.argv[2], 'utf8')}
globalThis.LineDiscipline = LineDiscipline;`);

// Keys as xterm delivers them (each string one onData call), then what the
// terminal shows and what reads get: strings of bytes, '' at the end of
// the input. `pending` is true when the last line is still being typed.
const cases = [
  { name: 'Enter hands over the line with a line feed',
    keys: ['a', 'b', '\r'], shown: 'ab\r\n', reads: ['ab\n'] },
  { name: 'a pasted text with line breaks is a line per read',
    keys: ['one\rtwo\r'], shown: 'one\r\ntwo\r\n', reads: ['one\n', 'two\n'] },
  { name: 'Backspace takes back the last key, and nothing on an empty line',
    keys: ['\x7f', 'a', 'x', '\x7f', 'b', '\r'], shown: 'ax\b \bb\r\n',
    reads: ['ab\n'] },
  { name: 'Backspace takes back a whole character of several bytes',
    keys: ['é', '\x7f', 'e', '\r'], shown: 'é\b \be\r\n', reads: ['e\n'] },
  { name: 'Ctrl+D on an empty line ends the input',
    keys: ['a', '\r', '\x04'], shown: 'a\r\n', reads: ['a\n', ''] },
  { name: 'Ctrl+D after text hands it over without a line feed',
    keys: ['a', '\x04'], shown: 'a', reads: ['a'] },
  { name: 'Ctrl+Z is the byte 26, shown as ^Z, and goes with Enter',
    keys: ['\x1a', '\x7f', '\x1a', '\r'], shown: '^Z\b \b\b \b^Z\r\n',
    reads: ['\x1a\n'] },
  { name: 'arrow keys and other escape sequences do nothing',
    keys: ['\x1b[A', 'a', '\x1bOP', '\x1b[1;5C', '\r'], shown: 'a\r\n',
    reads: ['a\n'] },
  { name: 'other control keys do nothing; a tab is typed',
    keys: ['\x03', '\t', '\r'], shown: '\t\r\n', reads: ['\t\n'] },
  { name: 'a line still being typed cannot be read',
    keys: ['a'], shown: 'a', reads: [], pending: true },
];

let failed = 0;
for (const c of cases) {
  let shown = '';
  const input = new LineDiscipline((text) => { shown += text; });
  for (const key of c.keys) input.type(key);
  const reads = [];
  while (input.hasInput()) {
    reads.push(Buffer.from(input.read(65536)).toString('latin1'));
  }
  try {
    assert.strictEqual(shown, c.shown);
    assert.deepStrictEqual(reads,
        c.reads.map((r) => Buffer.from(r, 'utf8').toString('latin1')));
    console.log(`ok - ${c.name}`);
  } catch (error) {
    ++failed;
    console.log(`not ok - ${c.name}\n${error.message}`);
  }
}
process.exitCode = failed === 0 ? 0 : 1;
