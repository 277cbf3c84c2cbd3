// A run of a program that nobody sees: the real program's module given a
// list of lines, one line per read as a terminal hands them over, then the
// end of its input. What comes back is what the program reported of each
// table operation (table_reports.js), with the line that started it and
// the table's texts before and after. Trace mode asks it what the next line
// will do before the line goes to the run on the screen (the programs read
// nothing but their input, so the same lines give the same reports), and
// the teacher's check runs a hand-in's lines again with it. WasiProgram is
// the page's classic script (wasi_program.js), a global.
import { lineBytes } from '../shared/bytes.js';
import { TableReports } from './table_reports.js';

// One operation of a replay: the index of the line that started it, the
// operation as TableReports keeps it, the table's texts before and after
// it (textOf's), and the exact bytes of its text and of each slot before
// it.
//   {line, op, before, after, bytes, slotBytes}

// Lines handed over one at a time, then the end: a text with a line feed,
// a Uint8Array as its bytes exactly (with its line end, where it has one).
class ReplayInput {
  #lines;
  #line = 0;
  #offset = 0;
  #read = 0; // lines read to their end

  constructor(lines) {
    this.#lines = lines.map(lineBytes);
  }

  // How many lines the program has read to their end.
  get linesRead() {
    return this.#read;
  }

  hasInput() {
    return true;
  }

  waitForInput() {
    return Promise.resolve();
  }

  read(size) {
    const line = this.#lines[this.#line];
    if (line === undefined) return new Uint8Array(0);
    const bytes = line.subarray(this.#offset, this.#offset + size);
    this.#offset += bytes.length;
    if (this.#offset === line.length) {
      this.#line += 1;
      this.#offset = 0;
      this.#read += 1;
    }
    return bytes;
  }
}

// Runs `module` (a compiled WebAssembly.Module of `program`) on `lines`
// (texts without line feeds, or lines' bytes) to the end of its input;
// resolves to
// {operations, slots, status}: the operations as above, the table's texts
// at the end, and the exit status.
export async function replay(module, program, lines) {
  const input = new ReplayInput(lines);
  const operations = [];
  const slotBytes = [];
  let started = null;
  const reports = new TableReports({
    slotChanged() {},
    operationStarted() {},
    operationEnded() {
      operations.push({
        ...started,
        op: reports.current,
        after: [...reports.slots],
      });
    },
  });
  const view = {
    slot(index, bytes) {
      slotBytes[index] = bytes.slice();
      reports.slot(index, bytes);
    },
    operation(kind, bytes, sum, home) {
      started = {
        line: input.linesRead - 1,
        before: [...reports.slots],
        bytes: bytes.slice(),
        slotBytes: [...slotBytes],
      };
      reports.operation(kind, bytes, sum, home);
    },
    test(...args) {
      reports.test(...args);
    },
    outcome(...args) {
      reports.outcome(...args);
    },
  };
  const status = await new WasiProgram(module, `${program}.wasm`, {
    write: () => {},
    input,
    view,
  }).run();
  return { operations, slots: reports.slots, status };
}
