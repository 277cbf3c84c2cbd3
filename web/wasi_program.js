// One run of a WASI command module in the page. Its standard input is the
// terminal's line discipline; its standard output and error go to the
// terminal; all three are character devices, so the program shows each
// prompt at once. Only the WASI calls that the programs make are served.
// (tests/wasi/run-page-wasm serves the same calls from a process's own
// descriptors, which can be files or pipes and can fail.)
//
// A read waits for the user's next line while the browser goes on, which a
// WebAssembly call cannot do by itself: the module is built with Asyncify,
// which lets fd_read unwind the module's stack to this script, wait, and
// rewind it to go on where it stopped.
'use strict';

class WasiProgram {
  // `module`: a compiled WebAssembly.Module; `name`: its argv[0];
  // `terminal`: {write(Uint8Array, fd), input: LineDiscipline}, and
  // optionally fileType(fd). write returns how many bytes it took (all of
  // them when it returns nothing); write and input.read may throw a
  // WasiError.
  constructor(module, name, terminal) {
    this.module = module;
    this.name = name;
    this.terminal = terminal;
  }

  // Runs the program to its end; resolves to its exit status.
  async run() {
    const instance = await WebAssembly.instantiate(
      this.module, { wasi_snapshot_preview1: this.imports() });
    this.exports = instance.exports;
    this.memory = instance.exports.memory;
    // Asyncify keeps the unwound stack in room that the module reserves
    // for it in its own static data, away from its heap and its stack.
    this.saved = this.exports.saved_stack.value;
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
        view.setUint8(status, this.terminal.fileType?.(fd) ??
                              WasiProgram.kCharacterDevice);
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
          const bytes = WasiError.caught(() => input.read(size));
          if (bytes instanceof WasiError) return bytes.errno;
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
          const piece = this.bytes().slice(at, at + size);
          const taken = WasiError.caught(
            () => this.terminal.write(piece, fd) ?? size);
          if (taken instanceof WasiError) return taken.errno;
          total += taken;
          if (taken < size) break;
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

WasiProgram.kCharacterDevice = 2;
WasiProgram.kRewinding = 2;

// Thrown by proc_exit through the module's frames back to run().
WasiProgram.Exit = class {
  constructor(status) {
    this.status = status;
  }
};

// A read or write of the terminal that failed, with WASI's number for why.
class WasiError extends Error {
  constructor(errno, message) {
    super(message);
    this.errno = errno;
  }

  // The result of `action`, or the WasiError that it threw.
  static caught(action) {
    try {
      return action();
    } catch (error) {
      if (error instanceof WasiError) return error;
      throw error;
    }
  }
}

// Under Node (tests/wasi/run-page-wasm) the same file is a CommonJS module.
if (typeof module === 'object') module.exports = { WasiProgram, WasiError };
