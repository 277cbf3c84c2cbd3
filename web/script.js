// The lines of the script box, and how many of them have been sent.
import { quoted } from './operation.js';

export class Script {
  #lines = [];
  #next = 0;

  // A new script, none of whose lines is sent yet.
  set text(value) {
    this.#lines = value.split(/\r?\n/);
    if (this.#lines[this.#lines.length - 1] === '') this.#lines.pop();
    this.#next = 0;
  }

  get lines() {
    return this.#lines;
  }

  // The index of the next line to send.
  get next() {
    return this.#next;
  }

  // How many lines are still to send.
  get left() {
    return this.#lines.length - this.#next;
  }

  // The next line, now sent.
  takeLine() {
    return this.#lines[this.#next++];
  }

  // All the lines not sent yet, now sent.
  takeRest() {
    const rest = this.#lines.slice(this.#next);
    this.#next = this.#lines.length;
    return rest;
  }

  // Where the script stands, in words.
  position() {
    const count = this.#lines.length;
    if (count === 0) return 'No lines yet.';
    if (this.left === 0) return `All ${count} lines sent.`;
    return (
      `Next: line ${this.#next + 1} of ${count}, ` +
      `${quoted({ shown: this.#lines[this.#next] })}.`
    );
  }
}
