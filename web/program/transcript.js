// Everything the program wrote on standard output, byte for byte: the
// transcript a user can copy or download. Its first lines, up to the first
// command prompt, are the program's menu. Beside it, the session: the same
// with every line the program read where it read it, as the terminal shows
// it (a line feed typed as CR LF, as the program writes its lines).
import { kCommandPrompt, kPrompts } from './programs.js';
import { ByteBuffer } from '../shared/bytes.js';

const kLineEnd = new Uint8Array([13, 10]);

export class Transcript {
  #chunks = new ByteBuffer();
  #session = new ByteBuffer();
  #tail = ''; // the last bytes, as characters of one byte each
  #menuText = '';
  #menuDecoder = new TextDecoder();
  #menu = null;

  // Adds what the program wrote.
  add(bytes) {
    this.#chunks.append(bytes);
    this.#session.append(bytes);
    // A character at a time: a spread of the bytes as arguments took three
    // times as long (1,500,000 writes under Node: 1.2 s).
    let last = '';
    for (let i = Math.max(0, bytes.length - 32); i < bytes.length; ++i) {
      last += String.fromCharCode(bytes[i]);
    }
    this.#tail = (this.#tail + last).slice(-32);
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
      this.#session.append(bytes.subarray(0, last));
      this.#session.append(kLineEnd);
    } else {
      this.#session.append(bytes);
    }
  }

  get size() {
    return this.#chunks.size;
  }

  // The whole transcript.
  bytes() {
    return this.#chunks.bytes();
  }

  // The whole session: the transcript with what the program read.
  session() {
    return this.#session.bytes();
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
