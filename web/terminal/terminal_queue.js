// Everything for the terminal goes through one queue, handed to it a piece
// at a time: what is still queued can be dropped when another program
// starts, and the queue being empty tells that the screen is up to date.
import { joinBytes } from '../shared/bytes.js';

// The most bytes handed to the terminal in one write, unless one write of
// the program is larger.
const kPieceSize = 65536;

export class TerminalQueue {
  #write;
  #encoder = new TextEncoder();
  #pieces = [];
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
    if (this.#pieces.length === 0) {
      this.#busy = false;
      for (const call of this.#idle.splice(0)) call();
      return;
    }
    this.#busy = true;
    let size = 0;
    let count = 0;
    while (count < this.#pieces.length && size < kPieceSize) {
      size += this.#pieces[count++].length;
    }
    this.#write(joinBytes(this.#pieces.splice(0, count)), () => this.#next());
  }
}
