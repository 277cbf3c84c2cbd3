// The keyboard half of a terminal in line mode, kept the way a Unix
// terminal driver keeps it: typed keys are echoed and collected into a line
// that can still be edited with Backspace, and Enter hands the line over
// with a line feed. Ctrl+D on an empty line ends the input (on a line with
// text it hands that text over without a line feed); Ctrl+Z types the byte
// 26, shown as ^Z, with which the programs' input ends once its line is
// handed over.
'use strict';

class LineDiscipline {
  // `echo(text)` shows text on the terminal.
  constructor(echo) {
    this.echo = echo;
    this.encoder = new TextEncoder();
    this.line = [];       // the line being typed: {bytes, shown} per key
    this.handedOver = []; // Uint8Arrays, and `null` where the input ends
    this.offset = 0;      // bytes of handedOver[0] already read
    this.wake = null;     // resolves the promise of a waiting reader
  }

  // Takes what xterm's onData delivers: a typed key, a key's escape
  // sequence, or a whole pasted text.
  type(data) {
    for (let i = 0; i < data.length; ) {
      const key = data[i];
      if (key === '\x1b') {
        i = LineDiscipline.skipEscapeSequence(data, i);
        continue;
      }
      const code = data.codePointAt(i);
      const text = String.fromCodePoint(code);
      i += text.length;
      if (key === '\r' || key === '\n') {
        this.echo('\r\n');
        this.handOver(true);
      } else if (key === '\x7f' || key === '\b') {
        const erased = this.line.pop();
        if (erased) this.echo(erased.shown.replace(/./gu, '\b \b'));
      } else if (key === '\x04') {
        if (this.line.length === 0) {
          this.handedOver.push(null);
        } else {
          this.handOver(false);
        }
      } else if (key === '\x1a') {
        this.add(new Uint8Array([26]), '^Z');
      } else if (code >= 0x20 || key === '\t') {
        this.add(this.encoder.encode(text), text);
      }
      // Other control keys do nothing.
    }
    if (this.wake && this.handedOver.length > 0) {
      this.wake();
      this.wake = null;
    }
  }

  // Whether a read would return at once: there is input, or its end.
  hasInput() {
    return this.handedOver.length > 0;
  }

  // Resolves once hasInput() is true.
  waitForInput() {
    if (this.hasInput()) return Promise.resolve();
    return new Promise((resolve) => { this.wake = resolve; });
  }

  // Takes up to `size` handed-over bytes, as a read of a terminal does: at
  // most one line, and an empty array where the input ends. Call only when
  // hasInput().
  read(size) {
    const first = this.handedOver[0];
    if (first === null) {
      this.handedOver.shift();
      return new Uint8Array(0);
    }
    const bytes = first.subarray(this.offset, this.offset + size);
    this.offset += bytes.length;
    if (this.offset === first.length) {
      this.handedOver.shift();
      this.offset = 0;
    }
    return bytes;
  }

  add(bytes, shown) {
    this.line.push({ bytes, shown });
    this.echo(shown);
  }

  handOver(withLineFeed) {
    const parts = this.line.map((key) => key.bytes);
    if (withLineFeed) parts.push(new Uint8Array([10]));
    const size = parts.reduce((sum, part) => sum + part.length, 0);
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    this.line = [];
    if (size > 0) this.handedOver.push(bytes);
  }

  // Returns the index after the escape sequence that starts at `start`:
  // CSI (ESC [ ... final byte), SS3 (ESC O and one key), or ESC and one key.
  static skipEscapeSequence(data, start) {
    let i = start + 1;
    if (data[i] === '[') {
      i += 1;
      while (i < data.length && !/[\x40-\x7e]/.test(data[i])) i += 1;
      return i + 1;
    }
    if (data[i] === 'O') i += 1;
    return Math.min(i + 1, data.length);
  }
}
