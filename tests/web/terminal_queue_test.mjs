// The queue of the terminal's writes (web/terminal/terminal_queue.js), under Node:
//   node terminal_queue_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';
import v8 from 'node:v8';
import vm from 'node:vm';

import { TerminalQueue } from '../../web/terminal/terminal_queue.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('terminal queue', () => {
  // A terminal that shows each write when told to.
  function fakeTerminal() {
    const terminal = { writes: [], pending: [] };
    terminal.queue = new TerminalQueue((bytes, done) => {
      terminal.writes.push(new TextDecoder().decode(bytes));
      terminal.pending.push(done);
    });
    terminal.show = () => terminal.pending.shift()();
    return terminal;
  }

  test('what comes while the terminal is busy goes in one write', async () => {
    const terminal = fakeTerminal();
    terminal.queue.write('a');
    terminal.queue.write(bytesOf('b'));
    terminal.queue.write('c');
    let idle = false;
    const whenIdle = terminal.queue.whenIdle().then(() => {
      idle = true;
    });
    terminal.show();
    assert.deepStrictEqual(terminal.writes, ['a', 'bc']);
    await Promise.resolve();
    assert.strictEqual(idle, false);
    terminal.show();
    await whenIdle;
    assert.strictEqual(idle, true);
  });

  test('an idle queue is idle at once, and writes again when written', async () => {
    const terminal = fakeTerminal();
    await terminal.queue.whenIdle();
    terminal.queue.write('a');
    terminal.show();
    await terminal.queue.whenIdle();
    terminal.queue.write('b');
    assert.deepStrictEqual(terminal.writes, ['a', 'b']);
  });

  // [sizes of the writes queued behind a first one, sizes handed over]:
  // a piece takes writes until it holds 1 MiB or more.
  const pieces = [
    [
      [600000, 600000, 600000],
      [1200000, 600000],
    ],
    [
      [524288, 524288, 1],
      [1048576, 1],
    ],
    [
      [524288, 524287, 1, 1],
      [1048576, 1],
    ],
    [
      [1100000, 1],
      [1100000, 1],
    ],
  ];
  for (const [queued, handed] of pieces) {
    test(`the queue is handed over in pieces of about 1 MiB: ${queued}`, () => {
      const terminal = fakeTerminal();
      terminal.queue.write('a');
      for (const size of queued) terminal.queue.write('x'.repeat(size));
      for (let i = 0; i <= handed.length; ++i) terminal.show();
      assert.deepStrictEqual(
        terminal.writes.map((text) => text.length),
        [1, ...handed],
      );
    });
  }

  // A long session's output goes through the queue: what is shown is let
  // go (kept, these 125 MiB took 129).
  test('the pieces shown are not kept', () => {
    v8.setFlagsFromString('--expose-gc');
    const gc = vm.runInNewContext('gc');
    const queue = new TerminalQueue((bytes, done) => done());
    gc();
    const before = process.memoryUsage().arrayBuffers;
    for (let n = 0; n < 2000; ++n) queue.write(new Uint8Array(65536));
    gc();
    gc();
    const kept = process.memoryUsage().arrayBuffers - before;
    assert.ok(kept < 32 << 20, `${kept} bytes kept`);
  });

  test('clear drops what is queued and resets the screen', () => {
    const terminal = fakeTerminal();
    terminal.queue.clear(); // nothing written yet: nothing to clear
    assert.deepStrictEqual(terminal.writes, []);
    terminal.queue.write('a');
    terminal.queue.write('b');
    terminal.queue.clear();
    terminal.show();
    terminal.show();
    assert.deepStrictEqual(terminal.writes, ['a', '\x1bc']);
  });
});
