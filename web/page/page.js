// The page: a terminal, the choice of program, the view of its table beside
// the terminal, and the line under the terminal that tells whether the
// program runs or how it ended. The build bundles this module and those it
// imports into one classic script of the same name, since Chromium loads
// no modules into a page opened from file://. wasi_program.js, which Node's
// runner of the page's WASI code shares, comes before it as a classic
// script: WasiProgram is a global.
import { PageAddress } from './address.js';
import { programOfChallenge } from '../practice/challenges.js';
import { EmbedBox, fitEmbedded, showSections } from './embed.js';
import { LineDiscipline } from '../terminal/line_discipline.js';
import { keepForOffline } from './offline.js';
import { quoted } from '../program/operation.js';
import { PageTerminal } from '../terminal/page_terminal.js';
import { ProgramModules } from '../program/program_modules.js';
import { kProgramNames } from '../program/programs.js';
import { ProgramView } from '../views/program_view.js';
import {
  keepNothing,
  kProgramSetting,
  kScreenReaderSetting,
  readSetting,
  writeSetting,
} from './settings.js';
import { teacherSection } from './teacher.js';

class Page {
  #address = new PageAddress(
    () => location.href,
    (url) => history.replaceState(null, '', url),
  );
  #modules = new ProgramModules();
  #first;
  #terminal;
  #view;
  #status = document.getElementById('status');
  #restart = document.getElementById('restart');
  #screenReader = document.getElementById('screen-reader');
  #embedded = this.#address.embedded;
  #input = null; // the running program's line discipline
  #run = 0; // the run in progress; an older run's end is ignored
  #running = false; // the run in progress has its program running

  constructor() {
    // In another page's frame the page reads the student's settings but
    // writes none: they are the page's at home.
    if (this.#embedded) keepNothing();
    // The first program's module is on its way while the terminal is set
    // up.
    this.#first = this.#firstProgram();
    this.#modules.moduleOf(this.#first).catch(() => {});
    this.#terminal = new PageTerminal(document.getElementById('terminal'));
    this.#view = new ProgramView(
      document.getElementById('view'),
      {
        send: (lines) => this.#input?.send(lines),
        typing: () => this.#input?.typing() ?? false,
        restart: () => this.start(this.#restart.dataset.program),
        replay: (lines) => this.#replay(lines),
        moduleOf: (program) => this.#modules.moduleOf(program),
        asked: (kind, text) => this.#showWaiting(kind, text),
        answered: () => this.#showWaiting(null),
      },
      this.#address,
    );
    // The question goes beside the terminal, where the student looks.
    document
      .getElementById('terminal-panel')
      .insertBefore(
        this.#view.question,
        document.getElementById('status-line'),
      );
    // The teacher's controls, together; none in another page's frame.
    if (!this.#embedded) {
      document.getElementById('view').append(
        teacherSection(
          this.#view.challengeMaker(),
          ...this.#view.teacherTools(),
          new EmbedBox(
            (sections) => this.#embedLink(sections),
            () => this.#restart.dataset.program,
          ).element(),
        ),
      );
    }
    if (this.#embedded) {
      const sections = new Set(this.#address.embedSections);
      // A mode the link switches on shows where its questions are.
      if (this.#address.predict) sections.add('practice');
      if (this.#address.traceMode) sections.add('trace');
      showSections(sections);
      fitEmbedded(this.#view);
    }
    this.#terminal.onData((data) => this.#input?.type(data));
    this.#terminal.onResize((columns, column) =>
      this.#input?.resize(columns, column),
    );
    for (const button of document.querySelectorAll('[data-program]')) {
      button.addEventListener('click', () =>
        this.start(button.dataset.program),
      );
    }
    this.#restart.addEventListener('click', () =>
      this.start(this.#restart.dataset.program),
    );
    this.#screenReader.checked = readSetting(kScreenReaderSetting) === 'true';
    this.#screenReader.addEventListener('change', () =>
      this.#setScreenReaderMode(),
    );
    this.#setScreenReaderMode();
  }

  get terminal() {
    return this.#terminal;
  }

  get view() {
    return this.#view;
  }

  // Fits the terminal to the page, then starts the first program.
  async open() {
    await this.#terminal.fit();
    await this.start(this.#first);
  }

  // The program the address asks for; where it asks for none, the one its
  // challenge is for, or else the one chosen last; else the first. One that the address asks for and that
  // does not exist is named in the notice, and the first is shown.
  #firstProgram() {
    const asked =
      this.#address.program ??
      programOfChallenge(this.#address.readChallenge()) ??
      (this.#embedded ? null : readSetting(kProgramSetting));
    const first = kProgramNames.includes(asked) ? asked : kProgramNames[0];
    if (this.#address.program !== null && asked !== first) {
      document.getElementById('notice').textContent =
        `There is no program "${asked}"; ${first} is shown instead.`;
    }
    return first;
  }

  // Runs `program` afresh in the terminal; the terminal takes the focus
  // once it runs, unless `focus` is false.
  async start(program, focus = true) {
    const run = ++this.#run;
    this.#running = false;
    for (const button of document.querySelectorAll('[data-program]')) {
      button.setAttribute('aria-pressed', button.dataset.program === program);
    }
    this.#address.showProgram(program);
    writeSetting(kProgramSetting, program);
    // The program before is told that its input has ended, and all it still
    // had to show is dropped.
    this.#input?.hangUp();
    this.#terminal.clear();
    this.#restart.hidden = true;
    this.#restart.dataset.program = program;
    this.#terminal.setLabel(`${program} terminal`);
    this.#status.textContent = `${program} is starting`;
    const input = new LineDiscipline(
      (data) => this.#terminal.write(data),
      this.#terminal.columns,
      (bytes) => {
        if (run === this.#run) this.#view.noteInput(bytes);
      },
    );
    this.#input = input;
    this.#view.start(program);
    const terminal = {
      write: (bytes, fd) => {
        if (run !== this.#run) return;
        input.output(bytes);
        this.#view.noteOutput(bytes, fd);
      },
      input: this.#view.gate(input),
      view: this.#view,
    };
    let ending;
    try {
      const module = await this.#modules.moduleOf(program);
      if (run !== this.#run) return;
      this.#running = true;
      this.#status.textContent = `${program} is running`;
      // In another page's frame the focus stays where that page has it.
      if (focus && !this.#embedded) this.#terminal.focus();
      const status = await new WasiProgram(
        module,
        `${program}.wasm`,
        terminal,
      ).run();
      ending = `${program} has ended with exit status ${status}.`;
    } catch (error) {
      ending = `${program} has stopped: ${error.message}`;
    }
    if (run !== this.#run) return;
    this.#running = false;
    this.#input = null;
    this.#view.end();
    // The status line is a live region: the end is announced. The focus
    // stays where it was, so that a key typed after the end starts nothing.
    this.#status.textContent = ending;
    this.#restart.hidden = false;
  }

  // Runs the program shown afresh and gives it `lines` as they were read,
  // each shown after the prompt that reads it. The focus stays where it is.
  #replay(lines) {
    this.start(this.#restart.dataset.program, false);
    this.#input.send(lines);
  }

  // The status line says that the program waits for a prediction of the
  // `kind` operation on `text`, or (`kind` null) that it runs on.
  #showWaiting(kind, text) {
    if (!this.#running) return;
    const program = this.#restart.dataset.program;
    this.#status.textContent =
      kind === null
        ? `${program} is running`
        : `${program} waits for your prediction: ${kind} ${quoted({ shown: text })}`;
  }

  // The link of the page as it is for a frame that shows `sections` (a
  // Set of names, embed.js): its program, its challenge, predict mode
  // where the practice shows, and the script where its box does, with the
  // input of the graded session it holds.
  #embedLink(sections) {
    const { challenge, seed, predict, trace } = this.#view.exerciseFields();
    const { script, input } = this.#view.script.linkFields;
    const withScript = sections.has('script') && script !== '';
    return this.#address.link({
      program: this.#restart.dataset.program,
      challenge,
      seed,
      predict: sections.has('practice') ? predict : null,
      // Trace mode shows its own section where a link switches it on.
      trace,
      embed: sections.size === 0 ? '1' : [...sections].join(','),
      input: withScript ? input : null,
      script: withScript ? script : null,
    });
  }

  #setScreenReaderMode() {
    this.#terminal.setScreenReaderMode(this.#screenReader.checked);
    writeSetting(kScreenReaderSetting, this.#screenReader.checked);
  }
}

const page = new Page();
page.open();
keepForOffline();

// For the browser test, the screenshots and anyone curious in the console.
window.terminal = page.terminal.xterm;
window.tableView = page.view;
window.LineDiscipline = LineDiscipline;
// Resolves once everything written so far is drawn.
window.hashdemoDrawn = async () => {
  await page.terminal.whenIdle();
  await new Promise((resolve) => requestAnimationFrame(resolve));
};
