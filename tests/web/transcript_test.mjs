// The transcript and the session (web/program/transcript.js), under Node:
//   node transcript_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { Transcript } from '../../web/program/transcript.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('transcript', () => {
  test('keeps every byte, finds the menu and the prompt asked at', () => {
    const transcript = new Transcript();
    const pieces = ['0. Add\r\n1. Fi', 'nd\r\nEnter com', 'mand: '];
    transcript.add(bytesOf(pieces[0]));
    assert.strictEqual(transcript.menu, null);
    transcript.add(bytesOf(pieces[1]));
    assert.strictEqual(transcript.prompt(), null);
    transcript.add(bytesOf(pieces[2]));
    assert.strictEqual(transcript.menu, '0. Add\r\n1. Find');
    assert.strictEqual(transcript.prompt(), 'Enter command: ');
    transcript.add(bytesOf('3\r\nEnter String: '));
    assert.strictEqual(transcript.prompt(), 'Enter String: ');
    assert.strictEqual(transcript.menu, '0. Add\r\n1. Find');
    const all = pieces.join('') + '3\r\nEnter String: ';
    assert.deepStrictEqual(transcript.bytes(), bytesOf(all));
    assert.strictEqual(transcript.size, bytesOf(all).length);
  });

  test('a menu with a character split between two writes', () => {
    const transcript = new Transcript();
    const bytes = bytesOf('0. Añadir\r\nEnter command: ');
    // "ñ" is bytes 4 and 5: the first write ends after its first byte.
    transcript.add(bytes.subarray(0, 5));
    transcript.add(bytes.subarray(5));
    assert.strictEqual(transcript.menu, '0. Añadir');
  });

  test('a prompt first is an empty menu; a long write is no burden', () => {
    const transcript = new Transcript();
    transcript.add(bytesOf('Enter command: '));
    assert.strictEqual(transcript.menu, '');
    transcript.add(new Uint8Array(1 << 20).fill(0x61));
    transcript.add(bytesOf('Enter string: '));
    assert.strictEqual(transcript.prompt(), 'Enter string: ');
  });

  // The prompt is looked for after each write: a session of many short
  // writes costs each the same, not more as the session grows (a tail that
  // kept them all took 36 s for these).
  test('200,000 short writes, each asked for its prompt', () => {
    const transcript = new Transcript();
    transcript.add(bytesOf('Enter command: '));
    const line = bytesOf('a\n');
    let prompts = 0;
    for (let n = 0; n < 200000; ++n) {
      transcript.add(line);
      if (transcript.prompt() !== null) prompts += 1;
    }
    transcript.add(bytesOf('Enter string: '));
    assert.deepStrictEqual(
      [prompts, transcript.prompt()],
      [0, 'Enter string: '],
    );
  });
});

describe('session', () => {
  test('each line read goes after the output before it, with CR LF', () => {
    const transcript = new Transcript();
    transcript.add(bytesOf('Enter command: '));
    transcript.addInput(bytesOf('0\n'));
    transcript.add(bytesOf('Enter string: '));
    transcript.addInput(bytesOf('a'));
    transcript.addInput(bytesOf('b\n'));
    transcript.add(bytesOf('5\r\nEnter command: '));
    transcript.addInput(bytesOf('\x1a\n'));
    assert.deepStrictEqual(
      transcript.session(),
      bytesOf(
        'Enter command: 0\r\nEnter string: ab\r\n5\r\nEnter command: \x1a\r\n',
      ),
    );
    assert.deepStrictEqual(
      transcript.bytes(),
      bytesOf('Enter command: Enter string: 5\r\nEnter command: '),
    );
  });

  test('an empty read adds nothing, a bare line feed a CR LF; a read is kept as it was', () => {
    const transcript = new Transcript();
    const buffer = bytesOf('ab');
    transcript.addInput(new Uint8Array(0));
    transcript.addInput(bytesOf('\n'));
    transcript.addInput(buffer);
    buffer.fill(0x7a); // the program's memory, used again
    assert.deepStrictEqual(transcript.session(), bytesOf('\r\nab'));
  });
});
