// The view beside the terminal: the running program's menu and table
// (table_view.js), its last operation explained (explanation_view.js), a log
// of the operations (log_view.js), the script box (script_box.js) and the
// transcript (transcript_box.js), with the table's measures
// (measures_view.js). What it shows of the table is what the
// program reports: the WebAssembly module reports each step of its table
// operations (console/table_view.h), which WasiProgram hands to slot(),
// operation(), test() and outcome() here.
import { ExplanationView } from './explanation_view.js';
import { LogView } from './log_view.js';
import { Measures } from './measures.js';
import { MeasuresView } from './measures_view.js';
import { ScriptBox } from './script_box.js';
import { TableReports } from './table_reports.js';
import { TableView } from './table_view.js';
import { Transcript } from './transcript.js';
import { TranscriptBox } from './transcript_box.js';

export class ProgramView {
  #program = '';
  #running = false;
  #transcript = new Transcript();
  #table = new TableView();
  #explanation = new ExplanationView();
  #log = new LogView();
  #measures = new Measures();
  #measuresView = new MeasuresView();
  #scriptBox;
  #transcriptBox;
  #reports;

  // `root`: the element to fill; `terminal`: {type(data), hands data to
  // the running program as typed keys, "\r" for Enter; typing(), whether
  // keys are typed or wait in the terminal; restart(), runs the program
  // afresh}; `address`: the page's PageAddress.
  constructor(root, terminal, address) {
    this.#scriptBox = new ScriptBox(
      { ...terminal, prompt: () => this.#transcript.prompt() },
      address,
    );
    this.#transcriptBox = new TranscriptBox(
      () => this.#transcript,
      () => this.#program,
    );
    this.#reports = new TableReports({
      slotChanged: (index) => {
        this.#measures.slot(index, this.#reports.slots[index]);
        this.#showRow(index);
        this.#showMeasures();
      },
      operationStarted: () => this.#showOperation(),
      operationEnded: () => {
        this.#showOperation();
        this.#measures.operationEnded(this.#reports.current);
        for (let i = 0; i < this.#reports.slots.length; ++i) this.#showRow(i);
        this.#showMeasures();
        this.#log.add(this.#reports.current);
      },
    });
    root.append(
      ...this.#table.elements(),
      this.#measuresView.element(),
      this.#explanation.element(),
      this.#log.element(),
      this.#scriptBox.element(),
      this.#transcriptBox.element(),
    );
  }

  // A fresh run of `program`: nothing is known of it yet.
  start(program) {
    this.#program = program;
    this.#running = true;
    this.#transcript = new Transcript();
    this.#reports.reset();
    this.#measures.start(program);
    this.#table.start(program);
    this.#explanation.clear();
    this.#log.clear();
    this.#transcriptBox.clear();
    this.#scriptBox.start(program);
  }

  // The run has ended: nothing more can be typed into it.
  end() {
    this.#running = false;
    this.#scriptBox.end();
  }

  // What the program wrote on descriptor `fd`: standard output is the
  // transcript, and its first lines are the menu.
  noteOutput(bytes, fd) {
    if (fd !== 1) return;
    const hadMenu = this.#transcript.menu !== null;
    this.#transcript.add(bytes);
    if (!hadMenu && this.#transcript.menu !== null) {
      this.#table.showMenu(this.#transcript.menu);
    }
    this.#scriptBox.refresh();
  }

  // What the program read from its standard input.
  noteInput(bytes) {
    this.#transcript.addInput(bytes);
  }

  // The program's reports, in the order it makes them.

  slot(index, bytes) {
    this.#reports.slot(index, bytes);
  }

  operation(kind, bytes, sum, home) {
    this.#reports.operation(kind, bytes, sum, home);
  }

  test(index, test, passed, count) {
    this.#reports.test(index, test, passed, count);
  }

  outcome(outcome, slot, count) {
    this.#reports.outcome(outcome, slot, count);
  }

  // For the browser test and the screenshots: what the view knows.

  get running() {
    return this.#running;
  }

  // The last operation: {kind, tests: [{index, test, passed, count}], ...}.
  get op() {
    return this.#reports.current;
  }

  get script() {
    return this.#scriptBox.script;
  }

  transcript() {
    return this.#transcript.bytes();
  }

  step() {
    return this.#scriptBox.step();
  }

  run() {
    return this.#scriptBox.run();
  }

  #showRow(index) {
    this.#table.showRow(this.#reports.slots, index, this.#reports.current);
  }

  // After the rows: the clusters are drawn on them.
  #showMeasures() {
    this.#measuresView.show(this.#measures, this.#program, this.#table.rows);
  }

  #showOperation() {
    this.#explanation.show(this.#reports.current, this.#reports.slots.length);
  }
}
