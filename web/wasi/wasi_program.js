// One run of a WASI command module in the page. Its standard input is the
// terminal's line discipline; its standard output and error go to the
// terminal; all three are character devices, so the program shows each
// prompt at once. Only the WASI calls that the programs make are served.
// (tests/wasi/run-page-wasm serves the same calls from a process's own
// descriptors, which can be files or pipes and can fail.)
// The programs' reports of their table operations come as records written
// to descriptor 3 (table_view/table_view_wasi.cc), which go to the terminal's
// view where there is one; without a view the descriptor is closed, as any
// other WASI host leaves it.
//
// A read waits for the user's next line while the browser goes on, which a
// WebAssembly call cannot do by itself: the module is built with Asyncify,
// which lets fd_read unwind the module's stack to this script, wait, and
// rewind it to go on where it stopped.
'use strict';

class WasiProgram {
  // WASI's error numbers that the page answers with (its Node runner adds
  // those of a process's failing streams: tests/wasi/wasi_numbers.js).
  static Errno = Object.freeze({ SUCCESS: 0, BADF: 8, NOSYS: 52 });

  // WASI's kind of file for the terminal, as fd_fdstat_get reports it.
  static FileType = Object.freeze({ CHARACTER_DEVICE: 2 });

  // Thrown by proc_exit through the module's frames back to run().
  static Exit = class Exit extends Error {
    constructor(status) {
      super(`exit status ${status}`);
      this.status = status;
    }
  };

  // A read or write of the terminal that failed; `errno` says why.
  static Failure = class Failure extends Error {
    constructor(errno, message) {
      super(message);
      this.errno = errno;
    }
  };

  // What asyncify_get_state reports while the stack is being rewound.
  static #Rewinding = 2;

  // The descriptor of the table operations' reports.
  static #ViewDescriptor = 3;

  // One report as table_view/table_view_wasi.cc writes it (its Record), in
  // WebAssembly's own order (little-endian): the kind of report, four
  // numbers in the order of its function, the size of the text that
  // follows, and the byte sum; `bytes` long in all.
  static Record = Object.freeze({
    kind: 0,
    numbers: 4,
    size: 20,
    sum: 24,
    bytes: 32,
  });

  // The kinds of report (the Record's Report), by their numbers.
  static Report = Object.freeze(['slot', 'operation', 'test', 'outcome']);

  #module;
  #name;
  #terminal;
  #exports = null;
  #memory = null;
  #savedStack = 0; // the address of Asyncify's saved stack in the module
  #waiting = false; // whether the module has unwound to wait for input

  // `module`: a compiled WebAssembly.Module; `name`: its argv[0];
  // `terminal`: {write(Uint8Array, fd), input: LineDiscipline}, and
  // optionally fileType(fd), WASI's kind of file (a character device when
  // it is missing). write returns how many bytes it took (all of them when
  // it returns nothing); write and input.read may throw a
  // WasiProgram.Failure. Also optionally view: {slot, operation, test,
  // outcome}, which gets the programs' table reports (see #report).
  constructor(module, name, terminal) {
    this.#module = module;
    this.#name = name;
    this.#terminal = terminal;
  }

  // Runs the program to its end; resolves to its exit status.
  async run() {
    const instance = await WebAssembly.instantiate(this.#module, {
      wasi_snapshot_preview1: this.#imports(),
    });
    this.#exports = instance.exports;
    this.#memory = instance.exports.memory;
    // Asyncify keeps the unwound stack in room that the module reserves for
    // it in its own static data, away from its heap and its stack.
    this.#savedStack = this.#exports.saved_stack.value;
    try {
      this.#exports._start();
      while (this.#waiting) {
        this.#exports.asyncify_stop_unwind();
        await this.#terminal.input.waitForInput();
        this.#waiting = false;
        this.#exports.asyncify_start_rewind(this.#savedStack);
        this.#exports._start();
      }
      return 0;
    } catch (error) {
      if (error instanceof WasiProgram.Exit) return error.status;
      throw error;
    }
  }

  #imports() {
    const { Errno } = WasiProgram;
    const calls = {
      args_sizes_get: (count, size) => {
        this.#view().setUint32(count, 1, true);
        this.#view().setUint32(size, this.#argument().length, true);
        return Errno.SUCCESS;
      },
      args_get: (pointers, text) => {
        this.#view().setUint32(pointers, text, true);
        this.#bytes().set(this.#argument(), text);
        return Errno.SUCCESS;
      },
      fd_fdstat_get: (fd, status) => {
        if (fd > 2) return Errno.BADF;
        const view = this.#view();
        const type = this.#terminal.fileType?.(fd);
        view.setUint8(status, type ?? WasiProgram.FileType.CHARACTER_DEVICE);
        view.setUint16(status + 2, 0, true); // no flags
        view.setBigUint64(status + 8, 0xffffffffffffffffn, true); // rights
        view.setBigUint64(status + 16, 0xffffffffffffffffn, true);
        return Errno.SUCCESS;
      },
      fd_read: (fd, iovs, count, done) => {
        if (this.#exports.asyncify_get_state() === WasiProgram.#Rewinding) {
          this.#exports.asyncify_stop_rewind();
        }
        if (fd !== 0) return Errno.BADF;
        const input = this.#terminal.input;
        if (!input.hasInput()) {
          // Unwind to run(), which waits and comes back to this call.
          this.#waiting = true;
          this.#exports.asyncify_start_unwind(this.#savedStack);
          return Errno.SUCCESS;
        }
        let total = 0;
        for (let i = 0; i < count && input.hasInput(); ++i) {
          const [at, size] = this.#piece(iovs, i);
          const bytes = WasiProgram.#caught(() => input.read(size));
          if (bytes instanceof WasiProgram.Failure) return bytes.errno;
          this.#bytes().set(bytes, at);
          total += bytes.length;
          if (bytes.length < size) break;
        }
        this.#view().setUint32(done, total, true);
        return Errno.SUCCESS;
      },
      fd_write: (fd, iovs, count, done) => {
        if (fd === WasiProgram.#ViewDescriptor && this.#terminal.view) {
          this.#report(iovs, done);
          return Errno.SUCCESS;
        }
        if (fd !== 1 && fd !== 2) return Errno.BADF;
        let total = 0;
        for (let i = 0; i < count; ++i) {
          const [at, size] = this.#piece(iovs, i);
          const piece = this.#bytes().slice(at, at + size);
          const taken = WasiProgram.#caught(
            () => this.#terminal.write(piece, fd) ?? size,
          );
          if (taken instanceof WasiProgram.Failure) return taken.errno;
          total += taken;
          if (taken < size) break;
        }
        this.#view().setUint32(done, total, true);
        return Errno.SUCCESS;
      },
      proc_exit: (status) => {
        throw new WasiProgram.Exit(status);
      },
    };
    // Anything else the module asks for exists, and reports ENOSYS.
    for (const { module, name } of WebAssembly.Module.imports(this.#module)) {
      if (module === 'wasi_snapshot_preview1' && !(name in calls)) {
        calls[name] = () => Errno.NOSYS;
      }
    }
    return calls;
  }

  // One report of the table operations (table_view/table_view.h), written as
  // a record (table_view/table_view_wasi.cc) and passed on to terminal.view,
  // with its text as bytes that are the module's own memory, valid only
  // during the call.
  #report(iovs, done) {
    const [at, size] = this.#piece(iovs, 0);
    const record = new DataView(this.#memory.buffer, at, size);
    const { Record, Report } = WasiProgram;
    const number = (i) => record.getInt32(Record.numbers + 4 * i, true);
    const [textAt, textSize] = this.#piece(iovs, 1);
    const text = this.#bytes().subarray(textAt, textAt + textSize);
    const view = this.#terminal.view;
    switch (Report[record.getInt32(Record.kind, true)]) {
      case 'slot':
        view.slot(number(0), text);
        break;
      case 'operation': {
        const sum = record.getFloat64(Record.sum, true);
        view.operation(number(0), text, sum, number(1));
        break;
      }
      case 'test':
        view.test(number(0), number(1), number(2) !== 0, number(3));
        break;
      case 'outcome':
        view.outcome(number(0), number(1), number(2));
        break;
    }
    this.#view().setUint32(done, size + textSize, true);
  }

  // The result of `action`, or the WasiProgram.Failure that it threw.
  static #caught(action) {
    try {
      return action();
    } catch (error) {
      if (error instanceof WasiProgram.Failure) return error;
      throw error;
    }
  }

  // The address and size of the `i`th buffer of the list at `iovs`.
  #piece(iovs, i) {
    const view = this.#view();
    return [
      view.getUint32(iovs + 8 * i, true),
      view.getUint32(iovs + 8 * i + 4, true),
    ];
  }

  #argument() {
    return new TextEncoder().encode(`${this.#name}\0`);
  }

  // Fresh views each time: the memory's buffer changes when it grows.
  #view() {
    return new DataView(this.#memory.buffer);
  }

  #bytes() {
    return new Uint8Array(this.#memory.buffer);
  }
}

// A classic script in the page (see index.html), and under Node
// (tests/wasi/run-page-wasm) a CommonJS module.
if (typeof module === 'object') module.exports = { WasiProgram };
