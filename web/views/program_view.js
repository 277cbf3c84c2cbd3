// The view beside the terminal: the running program's menu and table
// (table_view.js), its last operation explained (explanation_view.js), a log
// of the operations (log_view.js), the script box (script_box.js), where a
// link from hashgrade carries it a student's program's output beside this
// program's (student_output.js), and the transcript (transcript_box.js),
// the table's measures (measures_view.js)
// and the timeline of the lines read (timeline_view.js), with predict mode
// above them (practice_view.js). What it shows of the table is what the
// program reports: the WebAssembly module reports each step of its table
// operations (table_view/table_view.h), which WasiProgram hands to slot(),
// operation(), test() and outcome() here.
import { ChallengeView } from '../practice/challenge_view.js';
import { ExplanationView } from './explanation_view.js';
import { drawnAtNextFrame } from '../shared/frame.js';
import { CheckView } from '../hand_in/check_view.js';
import { Work } from '../hand_in/hand_in.js';
import { HandInView, keepWork, keptWork } from '../hand_in/hand_in_view.js';
import { InputGate } from '../program/input_gate.js';
import { kLogEntries, LogView } from './log_view.js';
import { Measures } from './measures.js';
import { MeasuresView } from './measures_view.js';
import { PracticeView } from '../practice/practice_view.js';
import { operationAsked } from '../practice/prediction.js';
import { replay } from '../program/replay.js';
import { ScriptBox } from '../practice/script_box.js';
import { StudentOutputBox } from './student_output.js';
import { TableReports } from '../program/table_reports.js';
import { TableView } from './table_view.js';
import { Timeline } from '../practice/timeline.js';
import { TimelineView } from '../practice/timeline_view.js';
import { TraceView } from '../practice/trace_view.js';
import { kCommandPrompt } from '../program/programs.js';
import { Transcript } from '../program/transcript.js';
import { TranscriptBox } from './transcript_box.js';

export class ProgramView {
  #program = '';
  #running = false;
  #transcript = new Transcript();
  #table = new TableView();
  #explanation = new ExplanationView();
  #log = new LogView();
  #practice;
  #trace;
  #command = ''; // the first character of the last command line read
  #lineStart = true; // the next byte read starts a line
  #answering = null; // the prompt the line being read answers
  #timeline = new Timeline();
  #timelineView;
  #replaying = false; // the run starting now is a move along the timeline
  #challenge;
  #measures = new Measures();
  #measuresView = new MeasuresView();
  #scriptBox;
  #transcriptBox;
  // Where a link from hashgrade carries a student's program's output: the
  // box that compares it with the transcript, at the next frame after each
  // change.
  #studentOutput = null;
  #compareSoon = () => {};
  #reports;
  #work = new Work(() => this.#keepSoon());
  #keeping = null; // the timer that keeps the work
  #handInView = null;
  #keepsWork;
  #checkView = null;
  #askedLine = 0; // the line of the run that the open question is about
  #askedBytes = null; // and its bytes, as the program is to read them
  // The table, its measures, the last operation and the log as the
  // reports stand, drawn once per frame however many operations end in it:
  // a move along the timeline or a Run ends hundreds in one go, and each
  // drawn would draw every row and the measures again.
  // (Back to line 250 of a 500-line session, Chromium: 219 -> 137 ms.)
  #drawSoon = drawnAtNextFrame(() => this.#draw());
  #operationShown = true; // the explanation shows the last operation
  #logged = []; // operations ended since the log was drawn, the last few

  // `root`: the element to fill; `terminal`: {send(lines), hands whole
  // lines to the running program, each its bytes exactly; typing(), whether
  // keys are typed or wait in the terminal; restart(), runs the program
  // afresh; replay(lines), runs the program afresh and gives it `lines`;
  // moduleOf(program), a promise of the program's compiled module;
  // asked(kind, text) and answered(), a prediction is asked and answered};
  // `address`: the page's PageAddress.
  constructor(root, terminal, address) {
    this.#challenge = new ChallengeView(
      address,
      () => this.#scriptBox.script.linkFields,
    );
    // Predict mode and trace mode: at most one of them on.
    this.#practice = new PracticeView(address, {
      switched: (on) => {
        if (on) this.#trace.on = false;
      },
      answered: (answer) => this.#answered(answer),
      asked: (kind, text) => terminal.asked(kind, text),
      closed: () => terminal.answered(),
    });
    this.#trace = new TraceView(
      this.#table,
      () => this.#replayNext(terminal.moduleOf),
      {
        traced: (record) => this.#answered({ mode: 'trace', ...record }),
        switched: (on) => {
          if (on) this.#practice.on = false;
        },
      },
      address.traceMode,
    );
    if (this.#trace.on) this.#practice.on = false;
    // Hand-ins belong to the page of its own: in a frame (a course page's,
    // or each of the two side by side) the work is neither shown nor kept,
    // so that frames of one origin never write over each other's work.
    this.#keepsWork = !address.embedded;
    if (this.#keepsWork) {
      this.#restoreWork();
      this.#handInView = new HandInView(
        () => this.#work,
        () => this.#handIn(),
        () => this.#clearWork(terminal.restart),
      );
    }
    // The teacher's check, never in another page's frame.
    if (!address.embedded) this.#checkView = new CheckView(terminal.moduleOf);
    this.#timelineView = new TimelineView(this.#timeline, (k) => {
      const lines = this.#timeline.linesTo(k);
      this.#replaying = true;
      terminal.replay(lines);
      this.#replaying = false;
      this.#scriptBox.resume(lines);
    });
    this.#scriptBox = new ScriptBox(
      {
        ...terminal,
        prompt: () => this.#transcript.prompt(),
        answered: () =>
          Promise.all([this.#practice.answered(), this.#trace.answered()]),
      },
      address,
    );
    this.#transcriptBox = new TranscriptBox(
      () => this.#transcript,
      () => this.#program,
    );
    this.#reports = new TableReports({
      slotChanged: (index) => {
        this.#measures.slot(index, this.#reports.slots[index]);
        this.#drawSoon();
      },
      operationStarted: () => {
        this.#operationShown = false;
        this.#drawSoon();
      },
      operationEnded: () => {
        const op = this.#reports.current;
        this.#challenge.operationEnded(op, this.#reports.slots);
        this.#noteChallenge();
        this.#measures.operationEnded(op);
        // Only the entries the log keeps wait for its frame.
        if (this.#logged.push(op) > kLogEntries) this.#logged.shift();
        this.#operationShown = false;
        this.#drawSoon();
        this.#practice.operationEnded(op, this.#reports.slots);
      },
    });
    const output = address.readOutput();
    if (output !== null) {
      this.#studentOutput = new StudentOutputBox(output);
      this.#compareSoon = drawnAtNextFrame(() =>
        this.#studentOutput.compare(this.#transcript.bytes(), this.#running),
      );
    }
    root.append(
      ...this.#table.elements(),
      this.#practice.element(),
      this.#trace.element(),
      this.#challenge.element(),
      this.#measuresView.element(),
      this.#explanation.element(),
      this.#timelineView.element(),
      this.#log.element(),
      this.#scriptBox.element(),
      ...(this.#studentOutput ? [this.#studentOutput.element()] : []),
      this.#transcriptBox.element(),
      ...(this.#handInView ? [this.#handInView.element()] : []),
    );
    addEventListener('pagehide', () => this.#keep());
  }

  // The question of predict mode, for the page to place beside the
  // terminal.
  get question() {
    return this.#practice.questionElement();
  }

  // The teacher's form that makes a challenge link.
  challengeMaker() {
    return this.#challenge.makerElement();
  }

  // The teacher's other tools of the view: the check of hand-ins, where
  // the page is not in another page's frame.
  teacherTools() {
    return this.#checkView ? [this.#checkView.element()] : [];
  }

  // The link fields of the challenge under way and of predict and trace
  // mode: {challenge, seed, predict, trace}, those that hold.
  exerciseFields() {
    const challenge = this.#challenge.challenge;
    return {
      challenge: challenge?.name ?? null,
      seed: challenge ? String(challenge.seed) : null,
      predict: this.#practice.on ? '1' : null,
      trace: this.#trace.on ? '1' : null,
    };
  }

  // A fresh run of `program`: nothing is known of it yet.
  start(program) {
    this.#program = program;
    this.#running = true;
    this.#transcript = new Transcript();
    this.#compareSoon();
    this.#reports.reset();
    this.#measures.start(program);
    this.#table.start(program);
    this.#explanation.clear();
    this.#log.clear();
    this.#logged = [];
    this.#operationShown = true;
    this.#transcriptBox.clear();
    this.#scriptBox.start(program);
    this.#timeline.start(program);
    this.#practice.start(program);
    this.#trace.start(program);
    this.#challenge.start(program);
    this.#work.startRun(program);
    this.#noteChallenge();
    this.#command = '';
    this.#lineStart = true;
    if (!this.#replaying) this.#timelineView.forgetMove();
    this.#timelineView.show();
  }

  // The run has ended: nothing more can be typed into it.
  end() {
    this.#running = false;
    this.#scriptBox.end();
    this.#compareSoon();
    // A move whose lines ended the program has arrived where it can.
    this.#timelineView.forgetMove();
    this.#timelineView.show();
  }

  // What the program wrote on descriptor `fd`: standard output is the
  // transcript, and its first lines are the menu.
  noteOutput(bytes, fd) {
    if (fd !== 1) return;
    const hadMenu = this.#transcript.menu !== null;
    this.#transcript.add(bytes);
    this.#compareSoon();
    if (!hadMenu && this.#transcript.menu !== null) {
      this.#table.showMenu(this.#transcript.menu);
    }
    this.#scriptBox.refresh();
  }

  // What the program read from its standard input.
  noteInput(bytes) {
    if (bytes.length === 0) return;
    if (this.#lineStart) {
      this.#answering = this.#transcript.prompt();
      if (this.#answering === kCommandPrompt) {
        this.#command = String.fromCharCode(bytes[0]);
      }
    }
    this.#lineStart = bytes[bytes.length - 1] === 10;
    this.#transcript.addInput(bytes);
    const before = this.#timeline.at;
    this.#timeline.noteRead(bytes);
    for (const line of this.#timeline.lines.slice(before, this.#timeline.at)) {
      this.#work.lineRead(line);
    }
    this.#timelineView.show();
  }

  // The program's input, `input` (a LineDiscipline), with the questions of
  // predict mode before the lines that start an operation on a text.
  gate(input) {
    return new InputGate(input, (line) => this.#question(line));
  }

  // The question to ask before the program reads `line` (its bytes), as
  // a promise that resolves once answered; null where none is asked:
  // predict and trace mode are off, the line is given again along the
  // timeline, or it starts no operation on a text.
  #question(line) {
    const mode = this.#trace.on
      ? this.#trace
      : this.#practice.on
        ? this.#practice
        : null;
    if (mode === null || this.#timelineView.target !== null) return null;
    this.#askedLine = this.#timeline.at;
    this.#askedBytes = line.slice();
    const end = line[line.length - 1] === 10 ? line.length - 1 : line.length;
    const text = new TextDecoder().decode(line.subarray(0, end));
    const kind = operationAsked(
      this.#program,
      this.#command,
      this.#transcript.prompt(),
      text,
    );
    if (kind === null) return null;
    return mode.ask(kind, text, this.#reports.slots.length);
  }

  // The work: an answer to the line asked about, the challenge as shown,
  // the scores; kept in the browser a moment after each change, and when
  // the page goes.

  #answered(answer) {
    this.#work.answered({ line: this.#askedLine, ...answer });
    this.#work.score = {
      predict: this.#practice.score,
      trace: this.#trace.score,
    };
  }

  #noteChallenge() {
    const challenge = this.#challenge.challenge;
    if (challenge) {
      this.#work.challenge(challenge.name, challenge.seed, challenge.met);
    }
  }

  #handIn() {
    /* global HASHDEMO_VERSION */
    const version =
      typeof HASHDEMO_VERSION === 'string' && HASHDEMO_VERSION
        ? HASHDEMO_VERSION
        : 'unreleased';
    return this.#work.handIn(version, new Date().toISOString(), this.#program);
  }

  #keepSoon() {
    if (this.#keeping !== null) return;
    this.#keeping = setTimeout(() => this.#keep(), 500);
  }

  #keep() {
    clearTimeout(this.#keeping);
    this.#keeping = null;
    if (this.#keepsWork && !this.#work.empty) {
      keepWork(JSON.stringify(this.#handIn()));
    }
  }

  // The work kept before a reload, with the scores and the challenge met.
  #restoreWork() {
    const kept = keptWork();
    if (kept === null) return;
    this.#work.restore(kept);
    const { predict, trace } = this.#work.score;
    this.#practice.score = predict;
    this.#trace.score = trace;
    const challenge = this.#challenge.challenge;
    if (challenge && this.#work.met(challenge.name, challenge.seed)) {
      challenge.markMet();
    }
  }

  // Clear my work: the work, the scores and the challenge met start again,
  // with a fresh run (`restart()`), so that the work holds every line that
  // made the table it answers about.
  #clearWork(restart) {
    clearTimeout(this.#keeping);
    this.#keeping = null;
    this.#work = new Work(() => this.#keepSoon());
    this.#practice.score = null;
    this.#trace.score = null;
    this.#challenge.challenge?.markMet(false);
    restart();
  }

  // What the line asked about will make the program do next: the run
  // shown replayed unseen with the lines it has read and that line, its
  // bytes exactly (replay.js), and the operation that the line starts
  // there, or null.
  async #replayNext(moduleOf) {
    const program = this.#program;
    const lines = [
      ...this.#timeline.linesTo(this.#timeline.at),
      this.#askedBytes,
    ];
    const { operations } = await replay(
      await moduleOf(program),
      program,
      lines,
    );
    return operations.find((entry) => entry.line === lines.length - 1) ?? null;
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

  // The challenge under way (challenges.js), or null.
  get challenge() {
    return this.#challenge.challenge;
  }

  // The lines read, and the point the run shown stands at.
  get timeline() {
    return this.#timeline;
  }

  // Starts the program again with the first `k` lines read.
  rewindTo(k) {
    this.#timelineView.goTo(k);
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

  #draw() {
    const slots = this.#reports.slots;
    const op = this.#reports.current;
    for (let i = 0; i < slots.length; ++i) {
      this.#table.showRow(slots, i, op);
    }
    // After the rows: the clusters are drawn on them.
    this.#measuresView.show(this.#measures, this.#program, this.#table.rows);
    if (!this.#operationShown && op) {
      this.#explanation.show(op, slots);
      this.#operationShown = true;
    }
    for (const ended of this.#logged) this.#log.add(ended);
    this.#logged = [];
  }
}
