// The lines a program has read, in order, and how far the run now shown
// has got through them. The programs read nothing but their input, so the
// state after line k is what a fresh run given lines 1..k shows: going back
// to a point is starting the program again and giving it those lines. A run
// that reads the lines it is given again follows the timeline; a line that
// differs from the one kept there starts a new one from that point, as a
// typed line after an undo does in an editor.
import { joinBytes, lineBytes, sameBytes } from '../shared/bytes.js';

const kLineFeed = new Uint8Array([10]);

export class Timeline {
  #program = '';
  #lines = []; // the lines read, as text, without their line feeds
  // The bytes of each line that is no UTF-8, with its line feed; null for
  // the others, which their text gives back exactly.
  #bytes = [];
  #at = 0; // the lines the run now shown has read
  #pending = []; // bytes of a line whose line feed is yet to come
  #changedFrom = 0; // the first line changed since takeChangedFrom()
  #decoder = new TextDecoder();
  #utf8 = new TextDecoder('utf-8', { fatal: true });

  // A fresh run of `program`: of another program, the timeline starts
  // empty; of the same, it is kept, and the run stands at its start.
  start(program) {
    if (program !== this.#program) {
      this.#lines = [];
      this.#bytes = [];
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

  // The lines a run reads to stand at point `k` (0 to lines.length), as
  // the terminal sends them: each its text, read as its UTF-8 and a line
  // feed, which gives a carriage return or a byte 26 back as it was; a
  // line that was no UTF-8 as its bytes, exactly.
  linesTo(k) {
    return this.#lines.slice(0, k).map((text, i) => this.#bytes[i] ?? text);
  }

  // The bytes of line `i` (from 0) as it was read, with its line feed.
  bytesOf(i) {
    return this.#bytes[i] ?? lineBytes(this.#lines[i]);
  }

  #takePending() {
    const pending = this.#pending;
    this.#pending = [];
    return joinBytes(pending);
  }

  // A line read (its bytes, without its line feed): the next of the
  // timeline, or the first of a new one.
  #lineRead(line) {
    let text;
    let bytes = null;
    try {
      text = this.#utf8.decode(line);
    } catch {
      text = this.#decoder.decode(line);
      bytes = joinBytes([line, kLineFeed]);
    }
    const at = this.#at;
    const kept = this.#bytes[at];
    // Two lines that are no UTF-8, or one and U+FFFD typed, can decode to
    // one text.
    const same =
      this.#lines[at] === text &&
      (kept === null || bytes === null
        ? kept === bytes
        : sameBytes(kept, bytes));
    if (!same) {
      this.#lines.length = at;
      this.#bytes.length = at;
      this.#lines.push(text);
      this.#bytes.push(bytes);
      this.#changedFrom = Math.min(this.#changedFrom, at);
    }
    this.#at += 1;
  }
}
