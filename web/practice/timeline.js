// The lines a program has read, in order, and how far the run now shown
// has got through them. The programs read nothing but their input, so the
// state after line k is what a fresh run given lines 1..k shows: going back
// to a point is starting the program again and giving it those lines. A run
// that reads the lines it is given again follows the timeline; a line that
// differs from the one kept there starts a new one from that point, as a
// typed line after an undo does in an editor.

export class Timeline {
  #program = '';
  #lines = []; // the lines read, as text, without their line feeds
  #at = 0; // the lines the run now shown has read
  #pending = []; // bytes of a line whose line feed is yet to come
  #changedFrom = 0; // the first line changed since takeChangedFrom()
  #decoder = new TextDecoder();

  // A fresh run of `program`: of another program, the timeline starts
  // empty; of the same, it is kept, and the run stands at its start.
  start(program) {
    if (program !== this.#program) {
      this.#lines = [];
      this.#changedFrom = 0;
    }
    this.#program = program;
    this.#at = 0;
    this.#pending = [];
  }

  // The run read `bytes`; each line feed among them ends a line.
  noteRead(bytes) {
    let from = 0;
    for (let i = 0; i < bytes.length; ++i) {
      if (bytes[i] !== 10) continue;
      this.#pending.push(bytes.slice(from, i));
      from = i + 1;
      this.#lineRead(this.#takePending());
    }
    if (from < bytes.length) this.#pending.push(bytes.slice(from));
  }

  // The index of the first line that changed since the last call (the
  // number of lines where none did), so that a view of the lines redoes
  // only those.
  takeChangedFrom() {
    const from = Math.min(this.#changedFrom, this.#lines.length);
    this.#changedFrom = Infinity;
    return from;
  }

  // All the lines kept.
  get lines() {
    return this.#lines;
  }

  // How many lines the run now shown has read: the point it stands at.
  get at() {
    return this.#at;
  }

  // The lines a run reads to stand at point `k` (0 to lines.length).
  linesTo(k) {
    return this.#lines.slice(0, k);
  }

  #takePending() {
    let size = 0;
    for (const piece of this.#pending) size += piece.length;
    const line = new Uint8Array(size);
    let at = 0;
    for (const piece of this.#pending) {
      line.set(piece, at);
      at += piece.length;
    }
    this.#pending = [];
    return this.#decoder.decode(line);
  }

  // A line read: the next of the timeline, or the first of a new one.
  #lineRead(line) {
    if (this.#lines[this.#at] !== line) {
      this.#lines.splice(this.#at, Infinity, line);
      this.#changedFrom = Math.min(this.#changedFrom, this.#at);
    }
    this.#at += 1;
  }
}
