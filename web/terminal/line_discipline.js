// The keyboard half of a terminal in line mode, kept the way a Unix
// terminal driver keeps it: typed keys are echoed and collected into a line
// that can still be edited with Backspace, and Enter hands the line over
// with a line feed. Ctrl+D on an empty line ends the input (on a line with
// text it hands that text over without a line feed); Ctrl+Z types the byte
// 26, shown as ^Z, with which the programs' input ends once its line is
// handed over.
//
// Keys that come while a line already waits to be read (a paste of several
// lines, keys typed ahead) wait unseen until the program reads again, and
// are then taken as if typed at that moment: each line shows after the
// prompt that reads it.
//
// Whole lines sent (the script box's Step and Run, a move along the
// timeline) wait the same way, but are no keys: each is handed over with
// exactly the bytes of its characters, control characters included, which
// the echo shows visibly as a terminal's echo does (ESC as ^[, DEL as ^?)
// and never acts on. A graded session's lines are sent as their bytes,
// each with its own line end or none, and then the end of the input.
//
// Like a terminal driver, it also sees everything written to the terminal,
// and writes the program's output itself, its control characters made
// visible as the echo's are, so that it knows where each typed character
// stands on the screen: a
// Backspace then removes exactly the cells that the character took (two for
// a wide character, up to the next tab stop for a tab, across the end of a
// wrapped row), and the bytes of that character with them.

import { joinBytes, lineBytes, lineEndOf } from '../shared/bytes.js';
import { isPrintable, visibleText, widthOf } from './characters.js';

const kLineEnd = new Uint8Array([13, 10]); // a line feed as echoed

export class LineDiscipline {
  #write;
  #encoder = new TextEncoder();
  #decoder = new TextDecoder(); // for the program's output, streamed
  #lineDecoder = new TextDecoder(); // for the echo of a line's bytes
  #columns;
  #column = 0; // the cursor; `columns` while a wrap is pending
  #row = 0; // counted from the start, only differences matter
  #line = []; // the line being typed: {bytes, shown, row, column}
  #interrupted = false; // output came after the line's echo
  #handedOver = []; // Uint8Arrays, and `null` where the input ends
  #offset = 0; // bytes of handedOver[0] already read
  // What is not taken yet, in order, because a line waits to be read before
  // it: strings of keys, and {lines, next} of whole lines sent.
  #waiting = [];
  #highSurrogate = ''; // the first half of a character whose second is due
  #wake = null; // resolves the promise of a waiting reader
  #onRead;

  // `write(text)` puts text or bytes on the terminal; `columns` is its width
  // in cells; `onRead(bytes)` learns of each read's bytes.
  constructor(write, columns = 80, onRead = () => {}) {
    this.#write = write;
    this.#columns = columns;
    this.#onRead = onRead;
  }

  // Writes the program's output (a Uint8Array) to the terminal as text:
  // bytes that are no UTF-8 as U+FFFD, as in the echo, and each control
  // character but CR, LF and tab as the echo shows it (ESC as ^[), so that
  // a text that the program writes back (typed, pasted, or carried by a
  // link) can neither move the cursor, clear the screen nor forge a line.
  output(bytes) {
    const shown = visibleText(
      this.#decoder.decode(bytes, { stream: true }),
      true,
    );
    this.#write(shown);
    this.#advance(shown);
    if (this.#line.length > 0) this.#interrupted = true;
  }

  // The terminal is now `columns` wide, its rows reflowed, with the cursor
  // in `column`: a line being typed is shown again before it is edited.
  resize(columns, column) {
    this.#columns = columns;
    this.#column = column;
    if (this.#line.length > 0) this.#interrupted = true;
  }

  // The program is gone: whatever it was still to read is dropped, and its
  // next read finds the end of the input.
  hangUp() {
    this.#line = [];
    this.#waiting = [];
    this.#handedOver = [null];
    this.#offset = 0;
    this.#wakeReader();
  }

  // Takes what xterm's onData delivers: a typed key, a key's escape
  // sequence, or a whole pasted text. Keys are taken up to the end of the
  // first line; after it, they wait for the program's next read.
  type(data) {
    // A character beyond U+FFFF can come in two calls, one half each (as
    // from Firefox): its first half waits for the second.
    data = this.#highSurrogate + data;
    this.#highSurrogate = '';
    const last = data.charCodeAt(data.length - 1);
    if (last >= 0xd800 && last <= 0xdbff) {
      this.#highSurrogate = data.slice(-1);
      data = data.slice(0, -1);
    }
    if (data === '') return;
    if (this.#handedOver.length > 0 || this.#waiting.length > 0) {
      this.#wait(data);
      return;
    }
    const rest = this.#take(data);
    if (rest !== '') this.#waiting.push(rest);
    if (this.#handedOver.length > 0) this.#wakeReader();
  }

  // Takes `lines` as whole lines, after everything typed or sent before
  // them, each taken as the program reads: of a string its characters'
  // bytes exactly and a line feed; of a Uint8Array its bytes exactly (a
  // line's, with its line end where it has one); null ends the input
  // there. A reader that waits is woken.
  send(lines) {
    if (lines.length === 0) return;
    this.#waiting.push({ lines, next: 0 });
    if (this.#wake && this.hasInput()) this.#wakeReader();
  }

  // `text` (its keys) waits behind what waits already.
  #wait(text) {
    const last = this.#waiting.length - 1;
    if (typeof this.#waiting[last] === 'string') this.#waiting[last] += text;
    else this.#waiting.push(text);
  }

  // The bytes of the line that the next read takes from, up to its line
  // feed, or null where no line is handed over (or the input ends). Call
  // only when hasInput().
  nextLine() {
    const first = this.#handedOver[0];
    if (!first) return null;
    return first.subarray(this.#offset);
  }

  // Whether a read would return at once: there is input, or its end. Keys
  // that waited are taken now, as the program asks for its next line.
  hasInput() {
    while (this.#handedOver.length === 0 && this.#waiting.length > 0) {
      const first = this.#waiting[0];
      if (typeof first === 'string') {
        const rest = this.#take(first);
        if (rest === '') this.#waiting.shift();
        else this.#waiting[0] = rest;
      } else {
        this.#takeLine(first.lines[first.next++]);
        if (first.next === first.lines.length) this.#waiting.shift();
      }
    }
    return this.#handedOver.length > 0;
  }

  // Takes `data` key by key up to the end of the first line it hands over,
  // and returns the keys after it. Everything it shows goes to the
  // terminal in one write.
  #take(data) {
    let echo = this.#showAgain();
    const show = (text) => {
      echo += text;
      this.#advance(text);
    };
    let i = 0;
    while (i < data.length && this.#handedOver.length === 0) {
      const key = data[i];
      if (key === '\x1b') {
        i = skipEscapeSequence(data, i);
        continue;
      }
      const code = data.codePointAt(i);
      const text = String.fromCodePoint(code);
      i += text.length;
      if (key === '\r' || key === '\n') {
        show('\r\n');
        this.#handOver(new Uint8Array([10]));
      } else if (key === '\x7f' || key === '\b') {
        echo += this.#erase();
      } else if (key === '\x04') {
        if (this.#line.length === 0) {
          this.#handedOver.push(null);
        } else {
          this.#handOver(new Uint8Array(0));
        }
      } else if (key === '\x1a') {
        this.#add(new Uint8Array([26]), '^Z', show);
      } else if (key === '\t' || isPrintable(code)) {
        this.#add(this.#encoder.encode(text), text, show);
      }
      // Other control keys, C1 controls among them, do nothing.
    }
    if (echo !== '') this.#write(echo);
    return data.slice(i);
  }

  // Takes `text` as a whole line, after any keys typed before it: every
  // character as it is, none a key. Bytes or the end of the input, which
  // send() takes too, go to #takeBytes().
  #takeLine(text) {
    if (typeof text !== 'string') {
      this.#takeBytes(text);
      return;
    }
    const echo = this.#showAgain();
    const bytes = lineBytes(text);
    const shown = visibleText(text);
    this.#advance(`${shown}\r\n`);
    if (shown === text) {
      // Echoed as its own bytes with CR LF for the line feed: one encoding
      // a line, not two. (With the line's keys made one by one as typed
      // keys are, 1,000,000 lines through the page's WASI code under Node:
      // 4.6 s; so: 3.5 s.)
      const line = new Uint8Array(bytes.length + 1);
      line.set(bytes);
      line.set(kLineEnd, bytes.length - 1);
      this.#write(
        echo === '' ? line : joinBytes([this.#encoder.encode(echo), line]),
      );
    } else {
      this.#write(`${echo}${shown}\r\n`);
    }
    this.#handOver(bytes);
  }

  // Takes `bytes` (a Uint8Array) as a line, echoed as its text before its
  // line end with the line end as a new line, after any keys typed before
  // it; or, where `bytes` is null, those keys and then the end of the
  // input.
  #takeBytes(bytes) {
    let echo = this.#showAgain();
    if (bytes !== null) {
      const end = lineEndOf(bytes);
      const text = this.#lineDecoder.decode(
        bytes.subarray(0, bytes.length - end.length),
      );
      const shown = `${visibleText(text)}${end === '' ? '' : '\r\n'}`;
      this.#advance(shown);
      echo += shown;
    }
    if (echo !== '') this.#write(echo);
    this.#handOver(bytes ?? new Uint8Array(0));
    if (bytes === null) this.#handedOver.push(null);
  }

  // Output landed after the start of the line being typed: the line is
  // shown again after it, so that what is edited is what is on the screen.
  // Returns that echo, which the caller writes with its own.
  #showAgain() {
    let echo = '';
    if (!this.#interrupted) return echo;
    this.#interrupted = false;
    const keys = this.#line;
    this.#line = [];
    const show = (shown) => {
      echo += shown;
      this.#advance(shown);
    };
    for (const key of keys) this.#add(key.bytes, key.shown, show);
    return echo;
  }

  // Whether keys were typed that the program has not read: a line being
  // typed, or keys waiting behind a line handed over.
  typing() {
    return this.#line.length > 0 || this.#waiting.length > 0;
  }

  // Resolves once hasInput() is true.
  waitForInput() {
    if (this.hasInput()) return Promise.resolve();
    return new Promise((resolve) => {
      this.#wake = resolve;
    });
  }

  // Takes up to `size` handed-over bytes, as a read of a terminal does: at
  // most one line, and an empty array where the input ends. Call only when
  // hasInput().
  read(size) {
    const first = this.#handedOver[0];
    if (first === null) {
      this.#handedOver.shift();
      return new Uint8Array(0);
    }
    const bytes = first.subarray(this.#offset, this.#offset + size);
    this.#offset += bytes.length;
    if (this.#offset === first.length) {
      this.#handedOver.shift();
      this.#offset = 0;
    }
    this.#onRead(bytes);
    return bytes;
  }

  #wakeReader() {
    if (this.#wake) {
      this.#wake();
      this.#wake = null;
    }
  }

  // A key of no width (a combining mark) belongs to the character before
  // it: one Backspace takes both.
  #add(bytes, shown, show) {
    const last = this.#line[this.#line.length - 1];
    if (last && widthOf(shown.codePointAt(0)) === 0) {
      last.bytes = joinBytes([last.bytes, bytes]);
      last.shown += shown;
      show(shown);
      return;
    }
    // A character that does not fit at the end of its row starts the next.
    let row = this.#row;
    let column = this.#column;
    if (
      shown !== '\t' &&
      column + widthOf(shown.codePointAt(0)) > this.#columns
    ) {
      row += 1;
      column = 0;
    }
    this.#line.push({ bytes, shown, row, column });
    show(shown);
  }

  // Takes back the last character: the cursor goes back to where it was
  // shown, and everything from there on is cleared. Returns what does that
  // on the terminal.
  #erase() {
    const key = this.#line.pop();
    if (!key) return '';
    let to = '';
    if (this.#row > key.row) to += `\x1b[${this.#row - key.row}A`;
    to += `\x1b[${Math.min(key.column, this.#columns - 1) + 1}G\x1b[J`;
    this.#row = key.row;
    this.#column = key.column;
    return to;
  }

  // Hands over the keys of the line typed so far and then `after` (Enter's
  // line feed, a line sent, or no byte) as one line, where that is a byte.
  #handOver(after) {
    const bytes =
      this.#line.length === 0
        ? after
        : joinBytes([...this.#line.map((key) => key.bytes), after]);
    this.#line = [];
    this.#interrupted = false; // the next line starts after this echo
    if (bytes.length > 0) this.#handedOver.push(bytes);
  }

  // Moves the cursor over `text` as the terminal does when it shows it:
  // CR, LF, tab and printable characters, all that this system shows (its
  // other control characters made visible) but the cursor movements of
  // #erase(), which sets the cursor itself.
  #advance(text) {
    for (let i = 0; i < text.length;) {
      const code = text.codePointAt(i);
      i += code > 0xffff ? 2 : 1;
      if (code === 0x0d) {
        this.#column = 0;
      } else if (code === 0x0a) {
        this.#row += 1; // a line feed: the next row
        this.#column = Math.min(this.#column, this.#columns - 1);
      } else if (code === 0x09) {
        this.#column = Math.min(
          this.#columns - 1,
          (Math.floor(this.#column / 8) + 1) * 8,
        );
      } else {
        const width = widthOf(code);
        if (width === 0) continue;
        if (this.#column + width > this.#columns) {
          this.#row += 1;
          this.#column = 0;
        }
        this.#column += width;
      }
    }
  }
}

// Returns the index after the escape sequence that starts at `start`: CSI
// (ESC [ ... final byte), SS3 (ESC O and one key), or ESC and one key.
function skipEscapeSequence(data, start) {
  let i = start + 1;
  if (data[i] === '[') {
    i += 1;
    while (i < data.length && !/[\x40-\x7e]/.test(data[i])) i += 1;
    return i + 1;
  }
  if (data[i] === 'O') i += 1;
  return Math.min(i + 1, data.length);
}
