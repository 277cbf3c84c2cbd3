// The page's WASI code under Node, driven by a module made here that makes
// one read and exits with what it got:
//   node wasi_program_test.mjs
// (The programs themselves run on it in the end-to-end tests:
// tests/wasi/run-page-wasm.)
import assert from 'node:assert';
import fs from 'node:fs';
import { describe, test } from 'node:test';

// A classic script in the page, which hands its class to a `module` where
// there is one.
const loaded = { exports: {} };
new Function(
  'module',
  fs.readFileSync(
    new URL('../../web/wasi_program.js', import.meta.url),
    'utf8',
  ),
)(loaded);
const { WasiProgram } = loaded.exports;

// A WebAssembly module's bytes, made of its sections: [id, bytes].
function leb128(n) {
  const bytes = [];
  do {
    bytes.push((n & 0x7f) | (n > 0x7f ? 0x80 : 0));
    n >>>= 7;
  } while (n > 0);
  return bytes;
}
function moduleOf(sections) {
  const bytes = [0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00];
  for (const [id, body] of sections) {
    bytes.push(id, ...leb128(body.length), ...body);
  }
  return new Uint8Array(bytes);
}
const vector = (items) => [...leb128(items.length), ...items.flat()];
const name = (text) => vector([...new TextEncoder().encode(text)]);

// A module that reads once from descriptor 0 into the buffers of an iovec
// list of `count` entries at address 16, and exits with status
// errno * 256 + the bytes read. Its memory holds, at 16, one buffer of 4
// bytes at 32 and, right after it, what would be a second one (4 bytes at
// 64): a read that took more than `count` entries would read 8 bytes.
// Asyncify's exports are there, and never used: every read finds input.
function readingModule(count) {
  const i32 = 0x7f;
  const types = vector([
    [0x60, ...vector([i32, i32, i32, i32]), ...vector([i32])], // fd_read
    [0x60, ...vector([i32]), ...vector([])], // proc_exit and the like
    [0x60, ...vector([]), ...vector([i32])],
    [0x60, ...vector([]), ...vector([])],
  ]);
  const imports = vector([
    [...name('wasi_snapshot_preview1'), ...name('fd_read'), 0x00, 0],
    [...name('wasi_snapshot_preview1'), ...name('proc_exit'), 0x00, 1],
  ]);
  // Functions 2 to 7: Asyncify's five, then _start.
  const functions = vector([2, 1, 3, 1, 3, 3]);
  const memory = vector([[0x00, 1]]);
  const global = vector([[i32, 0x00, 0x41, 0x80, 0x08, 0x0b]]); // 1024
  const exports = vector([
    [...name('memory'), 0x02, 0],
    [...name('saved_stack'), 0x03, 0],
    [...name('asyncify_get_state'), 0x00, 2],
    [...name('asyncify_start_unwind'), 0x00, 3],
    [...name('asyncify_stop_unwind'), 0x00, 4],
    [...name('asyncify_start_rewind'), 0x00, 5],
    [...name('asyncify_stop_rewind'), 0x00, 6],
    [...name('_start'), 0x00, 7],
  ]);
  const body = (code) => [...leb128(code.length + 2), 0x00, ...code, 0x0b]; // no locals
  const start = [
    ...[0x41, 0, 0x41, 16, 0x41, count, 0x41, 8, 0x10, 0], // fd_read(0, 16, count, 8)
    ...[0x41, 0x80, 0x02, 0x6c], // * 256
    ...[0x41, 8, 0x28, 0x02, 0x00, 0x6a], // + the count at 8
    ...[0x10, 1], // proc_exit
  ];
  const code = vector([
    body([0x41, 0]),
    body([]),
    body([]),
    body([]),
    body([]),
    body(start),
  ]);
  const data = vector([
    [0x00, 0x41, 16, 0x0b, ...vector([32, 0, 0, 0, 4, 0, 0, 0])],
    [0x00, 0x41, 24, 0x0b, ...vector([64, 0, 0, 0, 4, 0, 0, 0])],
  ]);
  return new WebAssembly.Module(
    moduleOf([
      [1, types],
      [2, imports],
      [3, functions],
      [5, memory],
      [6, global],
      [7, exports],
      [10, code],
      [11, data],
    ]),
  );
}

// Input that holds `text`, handed out as asked; or a read that fails with
// `errno`.
function inputOf(text, errno) {
  let left = new TextEncoder().encode(text);
  return {
    hasInput: () => left.length > 0,
    read(size) {
      if (errno !== undefined) throw new WasiProgram.Failure(errno, 'failed');
      const bytes = left.slice(0, size);
      left = left.slice(bytes.length);
      return bytes;
    },
    waitForInput: () => Promise.resolve(),
  };
}

describe('fd_read', () => {
  const cases = [
    ['a line longer than the buffer fills it', 'abcdefgh\n', undefined, 4],
    ['a shorter line is read whole', 'ab\n', undefined, 3],
    ['a failing read returns its errno, with nothing read', 'ab', 29, 29 * 256],
  ];
  for (const [what, text, errno, status] of cases) {
    test(what, async () => {
      const program = new WasiProgram(readingModule(1), 'reader', {
        input: inputOf(text, errno),
        write: () => {},
      });
      assert.strictEqual(await program.run(), status);
    });
  }
});
