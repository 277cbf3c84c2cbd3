// Everything the program wrote on standard output, byte for byte: the
// transcript a user can copy or download. Its first lines, up to the first
// command prompt, are the program's menu. Beside it, the session: the same
// with every line the program read where it read it, as the terminal shows
// it (a line feed typed as CR LF, as the program writes its lines).
import { kCommandPrompt, kPrompts } from './programs.js';
import { joinBytes } from '../shared/bytes.js';

const kLineEnd = new Uint8Array([13, 10]);

export class Transcript {
  #chunks = [];
  #session = [];
  #size = 0;
  #tail = ''; // the last bytes, as characters of one byte each
  #menuText = '';
  #menuDecoder = new TextDecoder();
  #menu = null;

  // Adds what the program wrote.
  add(bytes) {
    this.#chunks.push(bytes);
    this.#session.push(bytes);
    this.#size += bytes.length;
    const last = bytes.subarray(Math.max(0, bytes.length - 32));
    this.#tail = (this.#tail + String.fromCharCode(...last)).slice(-32);
    if (this.#menu === null) {
      this.#menuText += this.#menuDecoder.decode(bytes, { stream: true });
      const end = this.#menuText.indexOf(kCommandPrompt);
      if (end >= 0) {
        this.#menu = this.#menuText.slice(0, end).replace(/\r\n$/, '');
      }
    }
  }

  // Adds what the program read.
  addInput(bytes) {
    const last = bytes.length - 1;
    if (last >= 0 && bytes[last] === 10) {
      this.#session.push(bytes.subarray(0, last), kLineEnd);
    } else {
      this.#session.push(bytes.slice());
    }
  }

  get size() {
    return this.#size;
  }

  // The whole transcript.
  bytes() {
    return joinBytes(this.#chunks);
  }

  // The whole session: the transcript with what the program read.
  session() {
    return joinBytes(this.#session);
  }

  // The prompt that the program's last words are, or null.
  prompt() {
    return kPrompts.find((prompt) => this.#tail.endsWith(prompt)) ?? null;
  }

  // The menu, once the first command prompt has come; null before.
  get menu() {
    return this.#menu;
  }
}
