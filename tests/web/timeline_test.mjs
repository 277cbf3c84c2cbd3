// The timeline of the lines read (web/practice/timeline.js), under Node:
//   node timeline_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { Timeline } from '../../web/practice/timeline.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('timeline', () => {
  // A timeline of `program` that has read `reads`, each a string of bytes.
  function timelineAfter(program, reads) {
    const timeline = new Timeline();
    timeline.start(program);
    for (const read of reads) timeline.noteRead(bytesOf(read));
    return timeline;
  }

  test('lines end at line feeds, across reads, and keep their bytes', () => {
    const timeline = timelineAfter('directhash', ['0\n', 'a', 'b日\n2\n', '']);
    assert.deepStrictEqual(timeline.lines, ['0', 'ab日', '2']);
    assert.strictEqual(timeline.at, 3);
    assert.deepStrictEqual(timeline.linesTo(2), ['0', 'ab日']);
  });

  test('a read that ends a line and starts the next', () => {
    const timeline = timelineAfter('directhash', ['0\na', 'b\n']);
    assert.deepStrictEqual(timeline.lines, ['0', 'ab']);
  });

  test('a fresh timeline holds no line', () => {
    const timeline = new Timeline();
    assert.deepStrictEqual(timeline.lines, []);
    assert.strictEqual(timeline.at, 0);
    assert.strictEqual(timeline.takeChangedFrom(), 0);
  });

  test('the first line changed since it was last asked', () => {
    const timeline = timelineAfter('directhash', ['0\na\n2\n']);
    assert.strictEqual(timeline.takeChangedFrom(), 0);
    assert.strictEqual(timeline.takeChangedFrom(), 3); // none: the count
    timeline.start('directhash');
    timeline.noteRead(bytesOf('0\na\n'));
    assert.strictEqual(timeline.takeChangedFrom(), 3); // the same lines
    timeline.noteRead(bytesOf('c\n'));
    timeline.start('directhash');
    timeline.noteRead(bytesOf('0\nb\n'));
    assert.strictEqual(timeline.takeChangedFrom(), 1); // 2, then 1
    timeline.start('probehash');
    assert.strictEqual(timeline.takeChangedFrom(), 0);
  });

  test('a character split between two reads is one character', () => {
    const timeline = new Timeline();
    timeline.start('probehash');
    const bytes = bytesOf('é\n');
    timeline.noteRead(bytes.subarray(0, 1));
    timeline.noteRead(bytes.subarray(1));
    assert.deepStrictEqual(timeline.lines, ['é']);
  });

  test('a line is read again as it was read, byte for byte', () => {
    const read = Buffer.from('0\r\na\x1A\r\n\xFFb\n\\\n', 'latin1');
    const timeline = new Timeline();
    timeline.start('directhash');
    timeline.noteRead(read);
    // A text goes with a line feed; a line that is no UTF-8 as its bytes.
    const given = timeline
      .linesTo(4)
      .map((line) => (typeof line === 'string' ? bytesOf(`${line}\n`) : line));
    assert.deepStrictEqual(Buffer.concat(given), read);
    assert.deepStrictEqual(
      [0, 1, 2, 3].map((i) => Buffer.from(timeline.bytesOf(i))),
      [...given].map((line) => Buffer.from(line)),
    );
  });

  // A line read again after a restart in the place of one that was no
  // UTF-8, or of U+FFFD, and what the timeline keeps: the same bytes follow
  // it; other bytes, all of which decode to one text, start a new one.
  const again = [
    ['\xFF', 'the same bytes', '\xFF', 3, [255, 10]],
    ['\xFF', 'other bytes', '\xFE', 2, [254, 10]],
    ['\xFF', 'U+FFFD', '\xEF\xBF\xBD', 2, '\uFFFD'],
    ['\xEF\xBF\xBD', 'bytes that are no UTF-8', '\xFF', 2, [255, 10]],
  ];
  for (const [first, what, line, kept, given] of again) {
    test(`${JSON.stringify(first)} read again as ${what}`, () => {
      const timeline = new Timeline();
      timeline.start('directhash');
      timeline.noteRead(Buffer.from(`0\n${first}\n2\n`, 'latin1'));
      timeline.start('directhash');
      timeline.noteRead(Buffer.from(`0\n${line}\n`, 'latin1'));
      assert.strictEqual(timeline.lines.length, kept);
      assert.deepStrictEqual(timeline.lines.slice(0, 2), ['0', '\uFFFD']);
      assert.deepStrictEqual(
        timeline.linesTo(2)[1],
        typeof given === 'string' ? given : new Uint8Array(given),
      );
    });
  }

  const cases = [
    // [what, reads after the restart, lines kept, point]
    ['the same lines follow the timeline', ['0\n', 'a\n'], '0 a 2 b', 2],
    ['a line that differs starts a new one', ['0\n', 'c\n'], '0 c', 2],
    ['nothing read: all is kept', [], '0 a 2 b', 0],
  ];
  for (const [what, reads, kept, at] of cases) {
    test(`a run of the same program again: ${what}`, () => {
      const timeline = timelineAfter('directhash', ['0\na\n2\nb\n']);
      timeline.start('directhash');
      for (const read of reads) timeline.noteRead(bytesOf(read));
      assert.strictEqual(timeline.lines.join(' '), kept);
      assert.strictEqual(timeline.at, at);
    });
  }

  test('another program starts an empty timeline', () => {
    const timeline = timelineAfter('directhash', ['0\na\n']);
    timeline.start('probehash');
    assert.deepStrictEqual(timeline.lines, []);
    timeline.start('probehash');
    timeline.noteRead(bytesOf('half a line'));
    timeline.start('probehash');
    timeline.noteRead(bytesOf('3\n'));
    assert.deepStrictEqual(timeline.lines, ['3']);
  });
});
