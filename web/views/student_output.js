// What a student's own program wrote for the script in the box, which a
// link from hashgrade carries (#script=...&output=...), shown beside what
// this program writes for the same script as it runs: both as text, never
// as markup, with every byte that is no printable text made visible, and
// the first byte where the two differ marked.
import { make, section } from '../shared/elements.js';

const kTextDecoder = new TextDecoder('utf-8', { fatal: true });

// The first offset at which `a` and `b` differ (where one ends and the
// other goes on included), or -1 where they are the same.
export function firstDifference(a, b) {
  const shorter = Math.min(a.length, b.length);
  for (let i = 0; i < shorter; ++i) {
    if (a[i] !== b[i]) return i;
  }
  return a.length === b.length ? -1 : shorter;
}

// `bytes` cut into pieces as they are shown: [{text, start, end}], each
// the bytes start to end. A UTF-8 character and printable ASCII show as
// themselves; a CR, LF and tab as \r, \n and \t, a backslash as \\, any
// other byte as \xHH; a line break follows each \n.
export function visiblePieces(bytes) {
  const pieces = [];
  for (let i = 0; i < bytes.length;) {
    const byte = bytes[i];
    const length = utf8Length(bytes, i);
    let text;
    if (length > 1) {
      text = kTextDecoder.decode(bytes.subarray(i, i + length));
    } else if (byte === 13) {
      text = '\\r';
    } else if (byte === 10) {
      text = '\\n\n';
    } else if (byte === 9) {
      text = '\\t';
    } else if (byte === 92) {
      text = '\\\\';
    } else if (byte >= 32 && byte < 127) {
      text = String.fromCharCode(byte);
    } else {
      text = `\\x${byte.toString(16).toUpperCase().padStart(2, '0')}`;
    }
    pieces.push({ text, start: i, end: i + Math.max(length, 1) });
    i += Math.max(length, 1);
  }
  return pieces;
}

// The length of the UTF-8 character of two bytes or more that starts at
// `at`, or 0.
function utf8Length(bytes, at) {
  const lead = bytes[at];
  const length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (length === 0 || at + length > bytes.length) return 0;
  try {
    kTextDecoder.decode(bytes.subarray(at, at + length));
    return length;
  } catch {
    return 0;
  }
}

// The line and column (from 1) of byte `offset` of `bytes`.
function lineAndColumn(bytes, offset) {
  let line = 1;
  let start = 0;
  for (let i = 0; i < offset; ++i) {
    if (bytes[i] === 10) {
      ++line;
      start = i + 1;
    }
  }
  return { line, column: offset - start + 1 };
}

// What `bytes` holds at `offset`, for a sentence.
function pieceAt(bytes, offset) {
  if (offset >= bytes.length) return 'nothing more';
  const piece = visiblePieces(bytes.subarray(offset, offset + 4))[0];
  return `"${piece.text.replace(/\n$/, '')}"`;
}

export class StudentOutputBox {
  #student;
  #cut;
  #real = make('pre', {
    class: 'output',
    'aria-label': "This program's output",
  });
  #yours = make('pre', {
    class: 'output',
    'aria-label': "Your program's output",
  });
  #note = make('p', { class: 'note', role: 'status' });

  // `output`: {bytes, cut}, what the student's program wrote (its first
  // bytes only where `cut`).
  constructor(output) {
    this.#student = output.bytes;
    this.#cut = output.cut;
    this.compare(new Uint8Array(), true);
  }

  element() {
    return section(
      'student-output',
      'Your program',
      make(
        'p',
        {},
        'What your own program wrote for the script in the box, beside ' +
          'what this program writes for it: run the script to compare them.',
      ),
      this.#note,
      make(
        'div',
        { class: 'outputs' },
        make('figure', {}, make('figcaption', {}, 'This program'), this.#real),
        make('figure', {}, make('figcaption', {}, 'Your program'), this.#yours),
      ),
    );
  }

  // Compares with `real`, what this program has written so far; `running`:
  // whether it may write more.
  compare(real, running) {
    const student = this.#student;
    let at = firstDifference(real, student);
    // This program may still write what the student's did, and what lies
    // past the bytes the link carries is not known.
    if (at === real.length && running) at = -1;
    if (at === student.length && this.#cut) at = -1;
    // Of a long run, as much as the student's output and a little more.
    const shown = real.subarray(0, Math.max(student.length, at) + 256);
    show(this.#real, shown, at);
    show(this.#yours, student, at);
    const cutNote = this.#cut
      ? ' The link carries only the first ' +
        `${student.length.toLocaleString('en-US')} bytes of your output.`
      : '';
    if (at >= 0) {
      const { line, column } = lineAndColumn(real, at);
      this.#note.textContent =
        `The outputs differ first at byte ${at} (line ${line}, column ` +
        `${column}): this program wrote ${pieceAt(real, at)}, yours ` +
        `${pieceAt(student, at)}.${cutNote}`;
    } else if (running) {
      this.#note.textContent =
        `The same so far: ${real.length} bytes of your ` +
        `${student.length}.${cutNote}`;
    } else {
      this.#note.textContent = `Your program wrote the same as this program.${cutNote}`;
    }
  }
}

// `pre` filled with `bytes` as text, the piece holding byte `at` marked
// (an empty mark where the bytes end before it); none where `at` is -1.
function show(pre, bytes, at) {
  let text = '';
  const nodes = [];
  for (const piece of visiblePieces(bytes)) {
    if (at >= piece.start && at < piece.end) {
      nodes.push(text, make('mark', {}, piece.text));
      text = '';
    } else {
      text += piece.text;
    }
  }
  nodes.push(text);
  if (at >= bytes.length) {
    nodes.push(make('mark', { class: 'end' }, '(end)'));
  }
  pre.replaceChildren(...nodes);
}
