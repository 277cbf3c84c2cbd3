// The page's terminal: xterm.js with the line discipline's character
// widths, rows and columns made to fit the room the page leaves it, and
// Esc then Tab to leave it. (xterm.js and its fit addon are classic scripts
// before this one: Terminal and FitAddon are globals.)
import { widthOf } from './characters.js';
import { TerminalQueue } from './terminal_queue.js';

// The same widths as the line discipline's, so that it knows where every
// character stands on the screen.
const kWidths = {
  version: 'hashdemo',
  wcwidth: widthOf,
  // As the terminal packs them: the width in bits 1 and 2, and in bit 0
  // whether a character of no width joins the one before it.
  charProperties(code, preceding) {
    let width = widthOf(code);
    let joins = width === 0 && preceding !== 0;
    if (joins) {
      const before = (preceding >> 1) & 3;
      if (before === 0) joins = false;
      else width = Math.max(width, before);
    }
    return (width << 1) | (joins ? 1 : 0);
  },
};

// A phone's screen: smaller type, for 40 columns and more at 320 px, also
// where the page's scroll bar takes some of them (Firefox's takes 12 px).
const kPhone = window.matchMedia('(max-width: 40rem)');
const kNarrowPhone = window.matchMedia('(max-width: 22.5rem)');

function fontSize() {
  if (kNarrowPhone.matches) return 11.5;
  return kPhone.matches ? 12 : 15;
}

// The rows the terminal keeps: all those of a lesson of 2,000 lines, each
// a command that writes the most rows (probehash's listing: 12 slots and
// the prompt), with room for the menu.
const kLessonLines = 2000;
const kKeptRows = kLessonLines * 13 + 100;

export class PageTerminal {
  #terminal;
  #fit;
  #queue;
  #fitting = false;
  #escaped = false;
  #keyPressed = false; // a key typed the text of the coming input event
  #onData = () => {};
  #onResize = () => {};

  // `element`: where the terminal goes.
  constructor(element) {
    this.#terminal = new Terminal({
      cols: 80,
      rows: 24,
      cursorBlink: true,
      scrollback: kKeptRows,
      fontSize: fontSize(),
      fontFamily:
        'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
      screenReaderMode: false,
      allowProposedApi: true, // for the character widths
    });
    this.#terminal.unicode.register(kWidths);
    this.#terminal.unicode.activeVersion = kWidths.version;
    this.#fit = new FitAddon.FitAddon();
    this.#terminal.loadAddon(this.#fit);
    this.#terminal.open(element);
    this.#terminal.attachCustomKeyEventHandler((event) => this.#key(event));
    this.#terminal.onData((data) => this.#onData(data));
    this.#takeInsertedText(this.#terminal.textarea);
    this.#queue = new TerminalQueue((bytes, done) =>
      this.#terminal.write(bytes, done),
    );
    new ResizeObserver(() => this.fit()).observe(element);
  }

  // The xterm.js Terminal itself.
  get xterm() {
    return this.#terminal;
  }

  get columns() {
    return this.#terminal.cols;
  }

  // Queues text or bytes for the screen.
  write(data) {
    this.#queue.write(data);
  }

  // Drops what is still queued and clears the screen.
  clear() {
    this.#queue.clear();
  }

  // Resolves once everything written so far is shown.
  whenIdle() {
    return this.#queue.whenIdle();
  }

  // `call(data)` gets what is typed or pasted.
  onData(call) {
    this.#onData = call;
  }

  // `call(columns, cursorColumn)` learns of each new width.
  onResize(call) {
    this.#onResize = call;
  }

  focus() {
    this.#terminal.focus();
  }

  setLabel(label) {
    this.#terminal.textarea.setAttribute('aria-label', label);
  }

  setScreenReaderMode(on) {
    this.#terminal.options.screenReaderMode = on;
  }

  // Columns and rows from the room the page leaves the terminal, once the
  // terminal has shown all it has (so that the cursor is where it stays).
  async fit() {
    if (this.#fitting) return;
    this.#fitting = true;
    await this.#queue.whenIdle();
    this.#fitting = false;
    const terminal = this.#terminal;
    if (terminal.options.fontSize !== fontSize()) {
      terminal.options.fontSize = fontSize();
    }
    const size = this.#fit.proposeDimensions();
    if (!size || !(size.cols > 0) || !(size.rows > 0)) return;
    // As many rows as fit, so that the cursor row is never cut off.
    if (size.cols !== terminal.cols || size.rows !== terminal.rows) {
      terminal.resize(size.cols, size.rows);
      this.#onResize(terminal.cols, terminal.buffer.active.cursorX);
    }
  }

  // In screen reader mode xterm.js takes text only from keys, and drops
  // what comes as a bare input event: the text of an on-screen keyboard or
  // a character picker, which types no key. That text is taken here. Text
  // that a key typed (a keypress came before its input event) or that a
  // composition makes (xterm.js takes it at the composition's end) is
  // xterm.js's own.
  #takeInsertedText(area) {
    area.addEventListener('keypress', () => {
      this.#keyPressed = true;
    });
    area.addEventListener('input', (event) => {
      const typed = this.#keyPressed;
      this.#keyPressed = false;
      if (
        this.#terminal.options.screenReaderMode &&
        event.inputType === 'insertText' &&
        event.data &&
        !event.isComposing &&
        !typed
      ) {
        this.#onData(event.data);
      }
    });
  }

  // Esc then Tab (or Shift+Tab) leaves the terminal: the terminal lets the
  // browser have that Tab. Any other key in between cancels the Esc.
  #key(event) {
    if (event.type !== 'keydown') return true;
    if (event.key === 'Escape') {
      this.#escaped = true;
      return false;
    }
    if (event.key === 'Tab' && this.#escaped) {
      this.#escaped = false;
      return false;
    }
    if (!['Shift', 'Control', 'Alt', 'Meta'].includes(event.key)) {
      this.#escaped = false;
    }
    return true;
  }
}
