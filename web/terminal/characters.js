// How many cells a character takes on the terminal, which characters are
// shown at all, and how the page shows a text's control characters. The
// line discipline and the terminal (page_terminal.js) use the same answers,
// so that both put every character in the same cell.

// Whether `code` is a character that is shown: not a C0 or C1 control and
// not DEL.
export function isPrintable(code) {
  return code >= 0x20 && !(code >= 0x7f && code < 0xa0);
}

// How `text` is shown on the page, in the terminal's echo and, with CR and
// LF keeping their work (`lineEnds`), its output, and in the views of the
// table: each control character as `cat -v` shows it (^[ for ESC, ^? for
// DEL, M-^[ for the C1 control U+009B), the rest as itself, so that it
// neither acts on the terminal nor is left unseen. A tab stays a tab.
export function visibleText(text, lineEnds = false) {
  let shown = '';
  let copied = 0; // the characters before this one are in `shown`
  for (let i = 0; i < text.length; ++i) {
    const code = text.charCodeAt(i);
    if (code === 0x09 || isPrintable(code)) continue;
    if (lineEnds && (code === 0x0a || code === 0x0d)) continue;
    let caret;
    if (code === 0x7f) caret = '^?';
    else if (code < 0x20) caret = `^${String.fromCharCode(code + 0x40)}`;
    else caret = `M-^${String.fromCharCode(code - 0x40)}`;
    shown += text.slice(copied, i) + caret;
    copied = i + 1;
  }
  return copied === 0 ? text : shown + text.slice(copied);
}

// The cells a character takes on the terminal: 0 for combining marks and
// other characters of no width, 2 for East Asian wide and fullwidth
// characters and emoji, 1 for the rest.
export function widthOf(code) {
  if (code < 0x300) return code === 0xad ? 0 : 1;
  const text = String.fromCodePoint(code);
  if (
    /[\p{Mn}\p{Me}\p{Cf}]/u.test(text) ||
    (code >= 0x1160 && code <= 0x11ff)
  ) {
    return 0;
  }
  if (/\p{Emoji_Presentation}/u.test(text)) return 2;
  for (const [first, last] of kWideRanges) {
    if (code < first) break;
    if (code <= last) return 2;
  }
  return 1;
}

// East Asian Wide and Fullwidth ranges, in order.
const kWideRanges = [
  [0x1100, 0x115f],
  [0x231a, 0x231b],
  [0x2329, 0x232a],
  [0x2e80, 0x303e],
  [0x3041, 0x33ff],
  [0x3400, 0x4dbf],
  [0x4e00, 0x9fff],
  [0xa000, 0xa4cf],
  [0xa960, 0xa97f],
  [0xac00, 0xd7a3],
  [0xf900, 0xfaff],
  [0xfe10, 0xfe19],
  [0xfe30, 0xfe6f],
  [0xff00, 0xff60],
  [0xffe0, 0xffe6],
  [0x16fe0, 0x16fe4],
  [0x17000, 0x18cff],
  [0x1b000, 0x1b2ff],
  [0x1f200, 0x1f2ff],
  [0x20000, 0x2fffd],
  [0x30000, 0x3fffd],
];
