// The lines of the script box, and those of them sent to the program. Lines
// once sent stay sent: an edit changes only what is still to send. While
// the box holds a graded session's lines (a link from hashgrade), they go
// as the session's bytes, and the input ends after them.
import { quoted } from '../program/operation.js';
import { lineBytes, lineEndOf, sameBytes } from '../shared/bytes.js';
import { visiblePieces } from '../views/student_output.js';

export class Script {
  #lines = [];
  #sent = []; // the lines sent, as they were sent
  #session = null; // {bytes, lines, text}: a graded session, while held

  // The box holds `value` now. Its first lines count as sent, as many as
  // were sent, even where the edit changed them (see editedSent). A value
  // that is not the session's text ends the session.
  set text(value) {
    if (this.#session !== null) {
      if (value === this.#session.text) return;
      this.#session = null;
    }
    this.#lines = value.split(/\r?\n/);
    if (this.#lines[this.#lines.length - 1] === '') this.#lines.pop();
  }

  // The box is to hold the session whose input was `bytes`: its lines are
  // those of sessionLines(), and the text for the box is returned.
  holdSession(bytes) {
    const lines = sessionLines(bytes);
    const text = lines.map((line) => line.text).join('\n');
    this.#session = { bytes, lines, text };
    this.#lines = lines.map((line) => line.text);
    return text;
  }

  // The input of the session the box holds, or null.
  get sessionBytes() {
    return this.#session?.bytes ?? null;
  }

  // The lines as a link carries them: {script, input}, `input` the bytes
  // of the session the box holds, or null.
  get linkFields() {
    return { script: this.#lines.join('\n'), input: this.sessionBytes };
  }

  // The session the box holds, in words, or '' where it holds none: how
  // its lines end, and what the bytes shown by escapes in it are.
  describeSession() {
    const session = this.#session;
    if (session === null) return '';
    const ends = session.lines.map((line) => lineEndOf(line.bytes));
    const facts = [];
    const kinds = ['\r\n', '\n'].filter((end) => ends.includes(end));
    if (kinds.length > 0) {
      const words = kinds.map((end) => (end === '\n' ? 'LF' : 'CR LF'));
      facts.push(`its lines end with ${words.join(' or ')}`);
    }
    if (ends[ends.length - 1] === '') {
      facts.push(
        ends.length === 1
          ? 'its one line has no line feed'
          : 'the last has no line feed',
      );
    }
    const escapes = [...new Set(session.text.match(/\\(?:[rt\\]|x..)/g))];
    if (escapes.length > 0) {
      facts.push(
        escapes
          .map((escape) => `${escape} is ${escapeNamed(escape)}`)
          .join(', '),
      );
    }
    return (
      'The box holds the session that hashgrade graded, which goes to the ' +
      'program byte for byte as it went to yours, then the end of the ' +
      `input${facts.length > 0 ? `: ${facts.join('; ')}` : ''}. An edit ` +
      'of the box sends its lines as typed instead.'
    );
  }

  // None of the lines is sent: the script starts again from its top.
  restart() {
    this.#sent = [];
  }

  // The program was started again and given `lines` (as the terminal
  // sends them: texts, each with a line feed to come, or lines' bytes):
  // where they are what the script's first lines send, those count as
  // sent; else none is.
  resume(lines) {
    const follows = lines.every((line, i) => this.#sends(i, line));
    this.#sent = follows ? this.#lines.slice(0, lines.length) : [];
  }

  // Whether line `i` of the script goes to the program as `line` does.
  #sends(i, line) {
    if (i >= this.#lines.length) return false;
    const ours = this.#session?.lines[i].bytes ?? this.#lines[i];
    return sameBytes(lineBytes(ours), lineBytes(line));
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

  // What goes to the program for the next `count` lines (all that are
  // left, unless given): their texts, each with a line feed to come; of a
  // session, the bytes of each line exactly, and after its last line the
  // end of the input (null).
  pieces(count = this.left) {
    const from = this.#sent.length;
    const to = Math.min(this.#lines.length, from + count);
    if (this.#session === null) return this.#lines.slice(from, to);
    const pieces = this.#session.lines
      .slice(from, to)
      .map((line) => line.bytes);
    if (to === this.#lines.length) pieces.push(null);
    return pieces;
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

// The lines of a session's input `bytes` (a Uint8Array): [{text, bytes}],
// each line's bytes up to and with its line feed (all of the last, which
// may have none), and its text for the box: the bytes before its line end
// (the line feed and a carriage return just before it) as the box "Your
// program" shows bytes, a carriage return as \r, a byte 26 as \x1A, a
// backslash as \\ (visiblePieces), since a box holds no lone carriage
// return and shows most control bytes as nothing.
export function sessionLines(bytes) {
  const lines = [];
  for (let start = 0; start < bytes.length;) {
    const feed = bytes.indexOf(10, start);
    const end = feed < 0 ? bytes.length : feed + 1;
    const line = bytes.subarray(start, end);
    const pieces = visiblePieces(
      line.subarray(0, line.length - lineEndOf(line).length),
    );
    lines.push({
      text: pieces.map((piece) => piece.text).join(''),
      bytes: line,
    });
    start = end;
  }
  return lines;
}

// What `escape`, a byte as visiblePieces shows it (\r, \t, \\, \xHH),
// stands for, in words.
function escapeNamed(escape) {
  const names = {
    '\\r': 'a carriage return',
    '\\t': 'a tab',
    '\\\\': 'a backslash',
  };
  return names[escape] ?? `a byte ${parseInt(escape.slice(2), 16)}`;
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
