// The page: a terminal, the choice of program, and the line under the
// terminal that tells whether the program runs or how it ended.
'use strict';

const kPrograms = ['directhash', 'probehash'];

// Each program's compiled module, fetched once: a promise of it.
const modules = new Map();

// Served over HTTP, the page fetches the .wasm files. Opened from a file,
// where a browser fetches nothing, it loads the same bytes from scripts
// beside them (<program>.wasm.js, which set hashdemoWasm[program]).
window.hashdemoWasm = {};

function moduleOf(program) {
  if (!modules.has(program)) {
    modules.set(program, compile(program).catch((error) => {
      modules.delete(program);  // a restart tries again
      throw error;
    }));
  }
  return modules.get(program);
}

async function compile(program) {
  if (location.protocol === 'file:') {
    await loadScript(`${program}.wasm.js`);
    return WebAssembly.compile(Uint8Array.from(
        atob(window.hashdemoWasm[program]), (c) => c.charCodeAt(0)));
  }
  const response = await fetch(`${program}.wasm`);
  if (!response.ok) throw new Error(`${program}.wasm: ${response.statusText}`);
  if (response.headers.get('Content-Type') === 'application/wasm') {
    return WebAssembly.compileStreaming(response);  // compiled as it comes
  }
  return WebAssembly.compile(await response.arrayBuffer());
}

function loadScript(source) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = source;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`cannot load ${source}`));
    document.head.append(script);
  });
}

// The first program's module is on its way while the terminal is set up.
const asked = new URLSearchParams(location.search).get('program');
const first = kPrograms.includes(asked) ? asked : kPrograms[0];
moduleOf(first).catch(() => {});
if (asked !== null && asked !== first) {
  document.getElementById('notice').textContent =
      `There is no program "${asked}"; ${first} is shown instead.`;
}

// The same widths as the line discipline's, so that it knows where every
// character stands on the screen.
const kWidths = {
  version: 'hashdemo',
  wcwidth: (code) => LineDiscipline.widthOf(code),
  // As the terminal packs them: the width in bits 1 and 2, and in bit 0
  // whether a character of no width joins the one before it.
  charProperties(code, preceding) {
    let width = LineDiscipline.widthOf(code);
    let joins = width === 0 && preceding !== 0;
    if (joins) {
      const before = (preceding >> 1) & 3;
      if (before === 0) joins = false;
      else width = Math.max(width, before);
    }
    return (width << 1) | (joins ? 1 : 0);
  },
};

const phone = window.matchMedia('(max-width: 40rem)');
const terminal = new Terminal({
  cols: 80,
  rows: 24,
  cursorBlink: true,
  scrollback: 5000,
  fontSize: phone.matches ? 12 : 15,
  fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
  screenReaderMode: false,
  allowProposedApi: true,  // for the character widths below
});
terminal.unicode.register(kWidths);
terminal.unicode.activeVersion = kWidths.version;
const fit = new FitAddon.FitAddon();
terminal.loadAddon(fit);
terminal.open(document.getElementById('terminal'));
// For the browser test and for anyone curious in the console.
window.terminal = terminal;

// Everything for the terminal goes through one queue, handed to it a piece
// at a time: what is still queued can be dropped when another program
// starts, and the queue being empty tells that the screen is up to date.
const queue = {
  pieces: [],
  busy: false,
  used: false,  // whether anything has been written at all
  idle: [],  // called once everything is on the screen
  kPiece: 65536,
  write(data) {
    this.used = true;
    this.pieces.push(typeof data === 'string' ? encoder.encode(data) : data);
    if (!this.busy) this.next();
  },
  next() {
    if (this.pieces.length === 0) {
      this.busy = false;
      for (const call of this.idle.splice(0)) call();
      return;
    }
    this.busy = true;
    let size = 0;
    let count = 0;
    while (count < this.pieces.length && size < this.kPiece) {
      size += this.pieces[count++].length;
    }
    const piece = new Uint8Array(size);
    let at = 0;
    for (const part of this.pieces.splice(0, count)) {
      piece.set(part, at);
      at += part.length;
    }
    terminal.write(piece, () => this.next());
  },
  // Drops what is queued; the terminal is cleared once the piece it has
  // now is shown.
  clear() {
    this.pieces.length = 0;
    if (this.used) this.write('\x1bc');
  },
  whenIdle() {
    return new Promise((resolve) => {
      if (this.busy) this.idle.push(resolve); else resolve();
    });
  },
};
const encoder = new TextEncoder();

// Resolves once everything written so far is drawn: for the browser test.
window.hashdemoDrawn = async () => {
  await queue.whenIdle();
  await new Promise((resolve) => requestAnimationFrame(resolve));
};

// Columns and rows from the room the page leaves the terminal. The line
// discipline follows the cursor once the terminal has shown all it has.
let fitting = false;
async function fitTerminal() {
  if (fitting) return;
  fitting = true;
  await queue.whenIdle();
  fitting = false;
  const fontSize = phone.matches ? 12 : 15;
  if (terminal.options.fontSize !== fontSize) {
    terminal.options.fontSize = fontSize;
  }
  const size = fit.proposeDimensions();
  if (!size || !(size.cols > 0) || !(size.rows > 0)) return;
  const rows = Math.max(size.rows, 8);
  if (size.cols !== terminal.cols || rows !== terminal.rows) {
    terminal.resize(size.cols, rows);
    if (input) input.resize(terminal.cols, terminal.buffer.active.cursorX);
  }
}
new ResizeObserver(() => fitTerminal())
    .observe(document.getElementById('terminal'));

const statusLine = document.getElementById('status');
const restart = document.getElementById('restart');
const screenReader = document.getElementById('screen-reader');
let input = null;   // the running program's line discipline
let current = 0;    // the run in progress; an older run's end is ignored

async function start(program) {
  const run = ++current;
  for (const button of document.querySelectorAll('[data-program]')) {
    button.setAttribute('aria-pressed', button.dataset.program === program);
  }
  const address = new URL(location.href);
  address.searchParams.set('program', program);
  try {
    history.replaceState(null, '', address);
  } catch {
    // Some browsers keep the address of a page opened from a file.
  }
  // The program before is told that its input has ended, and all it still
  // had to show is dropped.
  if (input) input.hangUp();
  queue.clear();
  restart.hidden = true;
  restart.dataset.program = program;
  terminal.textarea.setAttribute('aria-label', `${program} terminal`);
  statusLine.textContent = `${program} is starting`;
  const discipline = new LineDiscipline((data) => queue.write(data),
                                        terminal.cols);
  input = discipline;
  const output = {
    write: (bytes) => {
      if (run === current) discipline.output(bytes);
    },
    input: discipline,
  };
  let ending;
  try {
    const module = await moduleOf(program);
    if (run !== current) return;
    statusLine.textContent = `${program} is running`;
    terminal.focus();
    const exitStatus = await new WasiProgram(module, `${program}.wasm`,
                                             output).run();
    ending = `${program} has ended with exit status ${exitStatus}.`;
  } catch (error) {
    ending = `${program} has stopped: ${error.message}`;
  }
  if (run !== current) return;
  input = null;
  // The status line is a live region: the end is announced. The focus
  // stays where it was, so that a key typed after the end starts nothing.
  statusLine.textContent = ending;
  restart.hidden = false;
}

terminal.onData((data) => {
  if (input) input.type(data);
});

// Esc then Tab (or Shift+Tab) leaves the terminal: the terminal lets the
// browser have that Tab. Any other key in between cancels the Esc.
let escaped = false;
terminal.attachCustomKeyEventHandler((event) => {
  if (event.type !== 'keydown') return true;
  if (event.key === 'Escape') {
    escaped = true;
    return false;
  }
  if (event.key === 'Tab' && escaped) {
    escaped = false;
    return false;
  }
  if (!['Shift', 'Control', 'Alt', 'Meta'].includes(event.key)) {
    escaped = false;
  }
  return true;
});

function setScreenReaderMode() {
  terminal.options.screenReaderMode = screenReader.checked;
  try {
    localStorage.setItem('hashdemo-screen-reader', screenReader.checked);
  } catch {
    // Without storage the choice lasts as long as the page.
  }
}
try {
  screenReader.checked =
      localStorage.getItem('hashdemo-screen-reader') === 'true';
} catch {
  screenReader.checked = false;
}
screenReader.addEventListener('change', setScreenReaderMode);
setScreenReaderMode();

for (const button of document.querySelectorAll('[data-program]')) {
  button.addEventListener('click', () => start(button.dataset.program));
}
restart.addEventListener('click', () => start(restart.dataset.program));

fitTerminal().then(() => start(first));
