// Everything for the terminal goes through one queue, handed to it a piece
// at a time: what is still queued can be dropped when another program
// starts, and the queue being empty tells that the screen is up to date.
import { joinBytes } from '../shared/bytes.js';

// The most bytes handed to the terminal in one write, unless one write of
// the program is larger. (The 32 MB that a Run of 1,000,000 lines shows,
// Chromium: drawn in 15 s in pieces of 64 KiB, in 6 s in pieces of 1 MiB.)
const kPieceSize = 1048576;

export class TerminalQueue {
  #write;
  #encoder = new TextEncoder();
  #pieces = [];
  #first = 0; // the first of #pieces not written yet
  #busy = false;
  #used = false; // whether anything has been written at all
  #idle = []; // called once everything is on the screen

  // `write(bytes, done)` hands bytes to the terminal, which calls `done`
  // once they are shown.
  constructor(write) {
    this.#write = write;
  }

  // Queues text or bytes for the terminal.
  write(data) {
    this.#used = true;
    this.#pieces.push(
      typeof data === 'string' ? this.#encoder.encode(data) : data,
    );
    if (!this.#busy) this.#next();
  }

  // Drops what is queued; the terminal is cleared once the piece it has now
  // is shown.
  clear() {
    this.#pieces.length = 0;
    this.#first = 0;
    if (this.#used) this.write('\x1bc');
  }

  // Resolves once everything queued is shown.
  whenIdle() {
    return new Promise((resolve) => {
      if (this.#busy) this.#idle.push(resolve);
      else resolve();
    });
  }

  #next() {
    if (this.#first === this.#pieces.length) {
      this.#busy = false;
      for (const call of this.#idle.splice(0)) call();
      return;
    }
    this.#busy = true;
    const pieces = this.#pieces;
    let size = 0;
    let end = this.#first;
    while (end < pieces.length && size < kPieceSize)
      size += pieces[end++].length;
    const piece = joinBytes(pieces.slice(this.#first, end));
    // The pieces written are dropped in bulk, not each from the front of
    // the array, which moves all those after it: a Run of 1,000,000 lines
    // queues millions. (Drawn in 21 s; so, in 15 s: Chromium, 64 KiB.)
    this.#first = end;
    if (this.#first === pieces.length) {
      pieces.length = 0;
      this.#first = 0;
    } else if (this.#first > 4096 && this.#first * 2 > pieces.length) {
      pieces.splice(0, this.#first);
      this.#first = 0;
    }
    this.#write(piece, () => this.#next());
  }
}
