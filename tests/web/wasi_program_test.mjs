// The page's WASI code under Node, running programs of the test's own in
// place of a module's code:
//   node wasi_program_test.mjs
// (The real programs run on it in the end-to-end tests, through
// tests/wasi/run-page-wasm, and in the browser suite.)
import assert from 'node:assert';
import fs from 'node:fs';
import { describe, test } from 'node:test';
import vm from 'node:vm';

const kSource = fs.readFileSync(
  new URL('../../web/wasi/wasi_program.js', import.meta.url),
  'utf8',
);

// The class as the page has it, from a classic script run in this context;
// and as Node's runner has it, from a module whose exports it sets. Each is
// made where a test asks for it, so that a fault in the loading fails that
// test.
let classic;
function pageClass() {
  classic ??= vm.runInThisContext(`${kSource}\nWasiProgram`);
  return classic;
}
function required() {
  const module = { exports: {} };
  new Function('module', kSource)(module);
  return module.exports.WasiProgram;
}

// The bytes of a WebAssembly module that imports `names` from WASI and has
// nothing else: what WasiProgram asks of the module itself is its imports.
function importingModule(names) {
  const leb128 = (n) =>
    n < 0x80 ? [n] : [(n & 0x7f) | 0x80, ...leb128(n >>> 7)];
  const vector = (items) => [...leb128(items.length), ...items.flat()];
  const name = (text) => vector([...new TextEncoder().encode(text)]);
  const section = (id, body) => [id, ...leb128(body.length), ...body];
  const type = [0x60, ...vector([]), ...vector([])];
  const imports = names.map((n) => [
    ...name('wasi_snapshot_preview1'),
    ...name(n),
    0x00, // a function
    0x00, // of type 0
  ]);
  return new WebAssembly.Module(
    new Uint8Array([
      ...[0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00],
      ...section(1, vector([type])),
      ...section(2, vector(imports)),
    ]),
  );
}

// Runs `steps` as the module's code: each step makes one call of `wasi`
// and notes what came back in `seen`. The instance stands in for
// WebAssembly's and keeps Asyncify's protocol as the module's build does,
// failing the run where WasiProgram breaks it: a call that unwinds makes
// _start return to run(), which waits and rewinds; _start then makes that
// call again, which must stop the rewind; the calls before it are not made
// again. Resolves to {status, seen}.
async function runSteps(steps, terminal) {
  const memory = { buffer: new ArrayBuffer(256) };
  const kSavedStack = 200;
  const seen = [];
  let wasi;
  let state = 'normal';
  const expectState = (wanted, call) => {
    if (state !== wanted) throw new Error(`${call} while ${state}`);
  };
  // One of Asyncify's calls: from state `from` to `to`; a start is given
  // the saved stack's address.
  const move = (call, from, to) => (at) => {
    expectState(from, `asyncify_${call}`);
    if (call.startsWith('start')) assert.strictEqual(at, kSavedStack);
    state = to;
  };
  let next = 0;
  const exports = {
    memory,
    saved_stack: { value: kSavedStack },
    asyncify_get_state: () =>
      ({ normal: 0, unwinding: 1, rewinding: 2 })[state],
    asyncify_start_unwind: move('start_unwind', 'normal', 'unwinding'),
    asyncify_stop_unwind: move('stop_unwind', 'unwinding', 'normal'),
    asyncify_start_rewind: move('start_rewind', 'normal', 'rewinding'),
    asyncify_stop_rewind: move('stop_rewind', 'rewinding', 'normal'),
    _start() {
      for (; next < steps.length; ++next) {
        const noted = steps[next](wasi, memory);
        if (state === 'unwinding') return;
        expectState('normal', 'a call returned');
        seen.push(noted);
      }
    },
  };
  const names = ['fd_read', 'fd_fdstat_get', 'proc_exit', 'random_get'];
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (module, imports) => {
    wasi = imports.wasi_snapshot_preview1;
    return { exports };
  };
  try {
    const WasiProgram = pageClass();
    const program = new WasiProgram(importingModule(names), 'steps', {
      write: () => {},
      ...terminal,
    });
    return { status: await program.run(), seen };
  } finally {
    WebAssembly.instantiate = instantiate;
  }
}

// A read of `fd` into the buffers `pieces` ([address, size]), listed at 64
// with a decoy entry after them (4 bytes at 160), the count written to 8:
// notes [errno, count, the text read].
const read = (fd, pieces) => (wasi, memory) => {
  const view = new DataView(memory.buffer);
  [...pieces, [160, 4]].forEach(([at, size], i) => {
    view.setUint32(64 + 8 * i, at, true);
    view.setUint32(64 + 8 * i + 4, size, true);
  });
  const errno = wasi.fd_read(fd, 64, pieces.length, 8);
  const count = view.getUint32(8, true);
  const bytes = pieces.flatMap(([at, size]) => [
    ...new Uint8Array(memory.buffer, at, size),
  ]);
  return [
    errno,
    count,
    new TextDecoder().decode(new Uint8Array(bytes.slice(0, count))),
  ];
};

// The line discipline as a read sees it: at most one line per read, of the
// text typed so far; `later` comes once the program waits for it. Where
// `failure()` is given, a read throws what it makes.
function inputOf(text, { later = '', failure = null } = {}) {
  let left = new TextEncoder().encode(text);
  return {
    hasInput: () => left.length > 0,
    read(size) {
      if (failure) throw failure();
      const end = left.indexOf(10) + 1 || left.length;
      const bytes = left.slice(0, Math.min(size, end));
      left = left.slice(bytes.length);
      return bytes;
    },
    waitForInput() {
      left = new Uint8Array([...left, ...new TextEncoder().encode(later)]);
      later = '';
      return Promise.resolve();
    },
  };
}

const kBadf = 8;
const kNosys = 52;
const kIo = 29;

describe('fd_read', () => {
  const one = [[32, 4]];
  const two = [
    [32, 4],
    [40, 4],
  ];
  const failing = () => new (pageClass().Failure)(kIo, 'EIO');
  // [what, input, fd, buffers, what the read gets: [errno, count, text]]
  const cases = [
    [
      'a long line fills the buffer, and only it',
      'abcdefgh\n',
      {},
      0,
      one,
      [0, 4, 'abcd'],
    ],
    [
      'a line goes on from one buffer to the next',
      'abcdef\n',
      {},
      0,
      two,
      [0, 7, 'abcdef\n'],
    ],
    [
      'a read ends with its line, a buffer left over',
      'ab\ncd\n',
      {},
      0,
      two,
      [0, 3, 'ab\n'],
    ],
    [
      'a read waits for input not there yet',
      '',
      { later: 'hi\n' },
      0,
      one,
      [0, 3, 'hi\n'],
    ],
    ['another descriptor is refused', 'ab\n', {}, 1, one, [kBadf, 0, '']],
    [
      'a failing read returns its errno',
      'ab\n',
      { failure: failing },
      0,
      one,
      [kIo, 0, ''],
    ],
  ];
  for (const [what, text, more, fd, pieces, got] of cases) {
    test(what, async () => {
      const input = inputOf(text, more);
      assert.deepStrictEqual(await runSteps([read(fd, pieces)], { input }), {
        status: 0,
        seen: [got],
      });
    });
  }

  test('an error that is no failure of the terminal ends the run with it', async () => {
    const input = inputOf('ab\n', { failure: () => new TypeError('a fault') });
    await assert.rejects(runSteps([read(0, one)], { input }), TypeError);
  });
});

describe('the module', () => {
  const input = inputOf('');

  test('a call the page does not serve answers ENOSYS', async () => {
    const { seen } = await runSteps([(wasi) => wasi.random_get(0, 0)], {
      input,
    });
    assert.deepStrictEqual(seen, [kNosys]);
  });

  // fd_fdstat_get's record at 32 (the bytes around it marked 0xaa): the
  // file type, no flags, every right; the padding left as it was.
  const stat = (fd) => (wasi, memory) => {
    new Uint8Array(memory.buffer, 24, 40).fill(0xaa);
    const errno = wasi.fd_fdstat_get(fd, 32);
    return [errno, ...new Uint8Array(memory.buffer, 30, 28)];
  };
  const mark = 0xaa;
  const record = (type) => [
    ...[0, mark, mark, type, mark, 0, 0, mark, mark, mark, mark],
    ...Array(16).fill(255),
    ...[mark, mark],
  ];
  test('each standard stream is a character device unless it names its kind', async () => {
    const streams = [0, 1, 2].map(stat);
    assert.deepStrictEqual((await runSteps(streams, { input })).seen, [
      record(2),
      record(2),
      record(2),
    ]);
    const file = { input, fileType: () => 4 };
    assert.deepStrictEqual((await runSteps([stat(0)], file)).seen, [record(4)]);
  });

  test('the descriptors past the standard streams are refused', async () => {
    const { seen } = await runSteps([stat(3)], { input });
    assert.deepStrictEqual(seen[0].slice(0, 1), [kBadf]);
  });

  test('the exit status: proc_exit gives it, a return from _start 0', async () => {
    assert.deepStrictEqual(
      await runSteps([(wasi) => wasi.proc_exit(3)], { input }),
      {
        status: 3,
        seen: [],
      },
    );
    assert.deepStrictEqual(await runSteps([], { input }), {
      status: 0,
      seen: [],
    });
  });

  test('a trap ends the run with its error', async () => {
    const trap = () => {
      throw new WebAssembly.RuntimeError('unreachable');
    };
    await assert.rejects(runSteps([trap], { input }), WebAssembly.RuntimeError);
  });

  test('a classic script in the page, a module under Node', () => {
    assert.strictEqual(typeof pageClass(), 'function');
    assert.strictEqual(required().name, 'WasiProgram');
  });
});
