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
  let bytes;
  try {
    const response = await fetch(`${program}.wasm`);
    if (!response.ok) throw new Error(response.statusText);
    bytes = await response.arrayBuffer();
  } catch {
    await loadScript(`${program}.wasm.js`);
    bytes = Uint8Array.from(atob(window.hashdemoWasm[program]),
                            (c) => c.charCodeAt(0));
  }
  return WebAssembly.compile(bytes);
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

const terminal = new Terminal({
  cols: 80,
  rows: 30,
  cursorBlink: true,
  scrollback: 5000,
  fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
});
terminal.open(document.getElementById('terminal'));
// For the browser test and for anyone curious in the console.
window.terminal = terminal;

// The program's table and the script box beside the terminal.
const view = new TableView(document.getElementById('view'),
                           (data) => input && input.type(data));
window.tableView = view;  // for the browser test, as the terminal above

const statusLine = document.getElementById('status');
const restart = document.getElementById('restart');
let input = null;   // the running program's line discipline
let current = 0;    // the run in progress; an older run's end is ignored

async function start(program) {
  const run = ++current;
  for (const button of document.querySelectorAll('[data-program]')) {
    button.setAttribute('aria-pressed', button.dataset.program === program);
  }
  restart.hidden = true;
  restart.dataset.program = program;
  terminal.reset();
  statusLine.textContent = `${program} is starting`;
  input = new LineDiscipline((text) => terminal.write(text));
  view.start(program);
  const output = {
    write: (bytes, fd) => {
      terminal.write(bytes);
      view.noteOutput(bytes, fd);
    },
    input,
    view,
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
  view.end();
  statusLine.textContent = ending;
  restart.hidden = false;
  restart.focus();
}

terminal.onData((data) => {
  if (input) input.type(data);
});
for (const button of document.querySelectorAll('[data-program]')) {
  button.addEventListener('click', () => start(button.dataset.program));
}
restart.addEventListener('click', () => start(restart.dataset.program));

start(first);
