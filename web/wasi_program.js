// One run of a WASI command module in the page. Its standard input is the
// terminal's line discipline; its standard output and error go to the
// terminal; all three are character devices, so the program shows each
// prompt at once. Only the WASI calls that the programs make are served.
// The programs' reports of their table operations ("hashdemo_view") go to
// the terminal's view where there is one.
//
// A read waits for the user's next line while the browser goes on, which a
// WebAssembly call cannot do by itself: the module is built with Asyncify,
// which lets fd_read unwind the module's stack to this script, wait, and
// rewind it to go on where it stopped.
'use strict';

class WasiProgram {
  // `module`: a compiled WebAssembly.Module; `name`: its argv[0];
  // `terminal`: {write(Uint8Array, fd), input: LineDiscipline, and
  // optionally view: {slot, operation, test, outcome} (see viewImports)}.
  constructor(module, name, terminal) {
    this.module = module;
    this.name = name;
    this.terminal = terminal;
  }

  // Runs the program to its end; resolves to its exit status.
  async run() {
    const instance = await WebAssembly.instantiate(this.module, {
      wasi_snapshot_preview1: this.imports(),
      hashdemo_view: this.viewImports(),
    });
    this.exports = instance.exports;
    this.memory = instance.exports.memory;
    // Asyncify keeps the unwound stack in memory of its own: one more page,
    // above everything the program's allocator has taken so far. The first
    // two words say where that room starts and ends.
    this.saved = this.memory.grow(1) * WasiProgram.kPage;
    const view = new DataView(this.memory.buffer);
    view.setUint32(this.saved, this.saved + 8, true);
    view.setUint32(this.saved + 4, this.saved + WasiProgram.kPage, true);
    this.waiting = false;
    try {
      this.exports._start();
      while (this.waiting) {
        this.exports.asyncify_stop_unwind();
        await this.terminal.input.waitForInput();
        this.waiting = false;
        this.exports.asyncify_start_rewind(this.saved);
        this.exports._start();
      }
      return 0;
    } catch (error) {
      if (error instanceof WasiProgram.Exit) return error.status;
      throw error;
    }
  }

  imports() {
    const ok = 0;
    const badf = 8;
    const nosys = 52;
    const calls = {
      args_sizes_get: (count, size) => {
        this.view().setUint32(count, 1, true);
        this.view().setUint32(size, this.argument().length, true);
        return ok;
      },
      args_get: (pointers, text) => {
        this.view().setUint32(pointers, text, true);
        this.bytes().set(this.argument(), text);
        return ok;
      },
      fd_fdstat_get: (fd, status) => {
        if (fd > 2) return badf;
        const view = this.view();
        view.setUint8(status, WasiProgram.kCharacterDevice);
        view.setUint16(status + 2, 0, true);  // no flags
        view.setBigUint64(status + 8, 0xffffffffffffffffn, true);  // rights
        view.setBigUint64(status + 16, 0xffffffffffffffffn, true);
        return ok;
      },
      fd_read: (fd, iovs, count, done) => {
        if (this.exports.asyncify_get_state() === WasiProgram.kRewinding) {
          this.exports.asyncify_stop_rewind();
        }
        if (fd !== 0) return badf;
        const input = this.terminal.input;
        if (!input.hasInput()) {
          // Unwind to run(), which waits and comes back to this call.
          this.waiting = true;
          this.exports.asyncify_start_unwind(this.saved);
          return ok;
        }
        let total = 0;
        for (let i = 0; i < count && input.hasInput(); ++i) {
          const view = this.view();
          const at = view.getUint32(iovs + 8 * i, true);
          const size = view.getUint32(iovs + 8 * i + 4, true);
          const bytes = input.read(size);
          this.bytes().set(bytes, at);
          total += bytes.length;
          if (bytes.length < size) break;
        }
        this.view().setUint32(done, total, true);
        return ok;
      },
      fd_write: (fd, iovs, count, done) => {
        if (fd !== 1 && fd !== 2) return badf;
        let total = 0;
        for (let i = 0; i < count; ++i) {
          const view = this.view();
          const at = view.getUint32(iovs + 8 * i, true);
          const size = view.getUint32(iovs + 8 * i + 4, true);
          this.terminal.write(this.bytes().slice(at, at + size), fd);
          total += size;
        }
        this.view().setUint32(done, total, true);
        return ok;
      },
      proc_exit: (status) => {
        throw new WasiProgram.Exit(status);
      },
    };
    // Anything else the module asks for exists, and reports ENOSYS.
    for (const { module, name } of WebAssembly.Module.imports(this.module)) {
      if (module === 'wasi_snapshot_preview1' && !(name in calls)) {
        calls[name] = () => nosys;
      }
    }
    return calls;
  }

  // The table operations' reports (console/table_view.h), passed on to
  // terminal.view with each text as its bytes, which are the module's own
  // memory and valid only during the call.
  viewImports() {
    const view = this.terminal.view;
    if (!view) return { slot() {}, operation() {}, test() {}, outcome() {} };
    const text = (at, size) =>
      this.bytes().subarray(at >>> 0, (at >>> 0) + (size >>> 0));
    return {
      slot: (index, at, size) => view.slot(index, text(at, size)),
      operation: (kind, at, size, sum, home) =>
        view.operation(kind, text(at, size), sum, home),
      test: (index, test, passed) => view.test(index, test, passed !== 0),
      outcome: (outcome, slot, count) => view.outcome(outcome, slot, count),
    };
  }

  argument() {
    return new TextEncoder().encode(this.name + '\0');
  }

  // Fresh views each time: the memory's buffer changes when it grows.
  view() {
    return new DataView(this.memory.buffer);
  }

  bytes() {
    return new Uint8Array(this.memory.buffer);
  }
}

WasiProgram.kPage = 65536;
WasiProgram.kCharacterDevice = 2;
WasiProgram.kRewinding = 2;

// Thrown by proc_exit through the module's frames back to run().
WasiProgram.Exit = class {
  constructor(status) {
    this.status = status;
  }
};
