// The lines of the script box, and those of them sent to the program. Lines
// once sent stay sent: an edit changes only what is still to send.
import { quoted } from '../program/operation.js';

export class Script {
  #lines = [];
  #sent = []; // the lines sent, as they were sent

  // The box holds `value` now. Its first lines count as sent, as many as
  // were sent, even where the edit changed them (see editedSent).
  set text(value) {
    this.#lines = value.split(/\r?\n/);
    if (this.#lines[this.#lines.length - 1] === '') this.#lines.pop();
  }

  // None of the lines is sent: the script starts again from its top.
  restart() {
    this.#sent = [];
  }

  // The program was started again and given `lines`: where they are the
  // script's first lines, those count as sent; else none is.
  resume(lines) {
    const follows = lines.every((line, i) => this.#lines[i] === line);
    this.#sent = follows ? lines.slice() : [];
  }

  get lines() {
    return this.#lines;
  }

  // The index of the next line to send.
  get next() {
    return this.#sent.length;
  }

  // How many lines are still to send.
  get left() {
    return Math.max(0, this.#lines.length - this.#sent.length);
  }

  // Whether an edit changed lines that were sent: the program has them as
  // they were.
  get editedSent() {
    return this.#sent.some((line, i) => this.#lines[i] !== line);
  }

  // The next line, now sent.
  takeLine() {
    const line = this.#lines[this.#sent.length];
    this.#sent.push(line);
    return line;
  }

  // All the lines not sent yet, now sent.
  takeRest() {
    const rest = this.#lines.slice(this.#sent.length);
    this.#sent = this.#sent.concat(rest);
    return rest;
  }

  // Where the script stands, in words; `prompt`, where known, is what the
  // program asks now, which the next line answers.
  position(prompt = null) {
    const count = this.#lines.length;
    if (count === 0) return 'No lines yet.';
    if (this.left === 0) {
      return count === 1 ? 'The line is sent.' : `All ${count} lines sent.`;
    }
    const answers = prompt === null ? '' : `, answering "${prompt.trimEnd()}"`;
    return (
      `Next: line ${this.next + 1} of ${count}, ` +
      `${quoted({ shown: this.#lines[this.next] })}${answers}.`
    );
  }
}

// The text of a file's `bytes` (an ArrayBuffer): {text, utf8}, whether it
// was UTF-8. One that is not is read as Latin-1 (Windows-1252), where every
// byte is a character.
export function decodeFile(bytes) {
  try {
    return {
      text: new TextDecoder('utf-8', { fatal: true }).decode(bytes),
      utf8: true,
    };
  } catch {
    return { text: new TextDecoder('windows-1252').decode(bytes), utf8: false };
  }
}
