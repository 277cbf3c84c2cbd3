// A student's work as a hand-in: every run of a program with the lines it
// read in order, each prediction or trace answer with the line it
// belonged to and what the page showed of it, each challenge with its seed
// and whether the page showed it met, and the scores. The page keeps it
// across reloads until it is cleared, and saves it as one JSON file
// (docs/page.md tells its fields); the teacher's check (hand_in_check.js)
// reads such a file back with readHandIn and trusts none of its claims.

import { kProgramNames, kPrograms } from '../program/programs.js';

export const kHandInFormat = 'hashdemo hand-in';
export const kHandInVersion = 1;
// The largest hand-in read back, in characters: far above a class's work
// (200 lines of a few bytes make some 30 KB), and below what a browser
// keeps for a page.
export const kHandInLimit = 4 * 1024 * 1024;

// The kinds of operation of `program`: those of its commands.
function kindsOf(program) {
  return Object.values(kPrograms[program].commands).map((c) => c.operation);
}
const kSteps = ['sum', 'home', 'finding', 'next', 'outcome', 'count'];

// The work so far, as the page records it.
export class Work {
  #student = '';
  #runs = []; // {program, lines, answers}
  #challenges = []; // {name, seed, shown}
  #score = { predict: null, trace: null };
  #changed;

  // `changed()`: told after every change, so that the work can be kept.
  constructor(changed = () => {}) {
    this.#changed = changed;
  }

  get student() {
    return this.#student;
  }

  set student(name) {
    this.#student = String(name);
    this.#changed();
  }

  // The scores as the page shows them: {predict, trace}, each an object of
  // counts or null.
  get score() {
    return this.#score;
  }

  set score(score) {
    this.#score = score;
    this.#changed();
  }

  get empty() {
    return this.#runs.every((run) => run.lines.length === 0);
  }

  // A fresh run of `program`. A run before it that read nothing is
  // dropped.
  startRun(program) {
    if (this.#runs.at(-1)?.lines.length === 0) this.#runs.pop();
    this.#runs.push({ program, lines: [], answers: [] });
  }

  // The run read the line `text`.
  lineRead(text) {
    this.#runs.at(-1)?.lines.push(text);
    this.#changed();
  }

  // The answer `answer` ({mode, kind, ...}) to the line that the run reads
  // next.
  answered(answer) {
    const run = this.#runs.at(-1);
    if (!run) return;
    run.answers.push({ line: run.lines.length, ...answer });
    this.#changed();
  }

  // The challenge `name` with `seed`, shown met or not.
  challenge(name, seed, met) {
    const known = this.#challenges.find(
      (c) => c.name === name && c.seed === seed,
    );
    const shown = met ? 'met' : 'not met';
    if (known) {
      if (known.shown === 'met' || known.shown === shown) return;
      known.shown = shown;
    } else {
      this.#challenges.push({ name, seed, shown });
    }
    this.#changed();
  }

  // Whether the page showed the challenge `name` with `seed` met.
  met(name, seed) {
    return this.#challenges.some(
      (c) => c.name === name && c.seed === seed && c.shown === 'met',
    );
  }

  // The hand-in, as an object for JSON: `page` the page's version,
  // `saved` the time of saving, `program` the program shown then. A run that answered nothing and whose lines
  // the next run of the same program reads again from its start (a Restart,
  // a move along the timeline) is left out: the next one holds all it did.
  handIn(page, saved, program) {
    const runs = this.#runs.filter((run, i) => {
      const next = this.#runs[i + 1];
      return !(
        run.lines.length === 0 ||
        (run.answers.length === 0 &&
          next?.program === run.program &&
          run.lines.every((line, k) => next.lines[k] === line))
      );
    });
    return {
      format: kHandInFormat,
      version: kHandInVersion,
      page,
      saved,
      program,
      student: this.#student,
      runs,
      challenges: this.#challenges,
      score: this.#score,
    };
  }

  // The work kept in `text` (handIn's JSON) taken up again; what cannot
  // be read is left out.
  restore(text) {
    const read = readHandIn(text);
    if (read.problem) return;
    const { handIn } = read;
    this.#student = handIn.student;
    this.#runs = handIn.runs;
    this.#challenges = handIn.challenges;
    this.#score = handIn.score;
  }
}

// Reads the text of a hand-in file: {handIn} with every field checked, or
// {problem} in a sentence. Nothing of it is trusted beyond its shape.
export function readHandIn(text) {
  if (text.length > kHandInLimit) {
    return { problem: `it is larger than ${kHandInLimit} characters` };
  }
  let value;
  try {
    value = JSON.parse(text);
  } catch {
    return { problem: 'it is not a hand-in: not JSON text' };
  }
  if (!isObject(value) || value.format !== kHandInFormat) {
    return { problem: 'it is not a hand-in of this page' };
  }
  if (value.version !== kHandInVersion) {
    return {
      problem:
        `it is a hand-in of version ${JSON.stringify(value.version)}; ` +
        `this page reads version ${kHandInVersion}`,
    };
  }
  const problem = shapeProblem(value);
  return problem ? { problem: `it is broken: ${problem}` } : { handIn: value };
}

function isObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

const isCount = (n) => Number.isSafeInteger(n) && n >= 0;

// What is wrong with the fields of the hand-in `h`, or null.
function shapeProblem(h) {
  for (const field of ['page', 'saved', 'student']) {
    if (typeof h[field] !== 'string') return `"${field}" is not a text`;
  }
  if (!kProgramNames.includes(h.program)) return '"program" names no program';
  if (!Array.isArray(h.runs)) return '"runs" is not a list';
  for (const [r, run] of h.runs.entries()) {
    const where = `run ${r + 1}`;
    if (!isObject(run)) return `${where} is not an object`;
    if (!kProgramNames.includes(run.program)) {
      return `${where} names no program`;
    }
    if (
      !Array.isArray(run.lines) ||
      !run.lines.every((l) => typeof l === 'string')
    ) {
      return `${where}: "lines" is not a list of texts`;
    }
    if (!Array.isArray(run.answers)) return `${where}: "answers" is not a list`;
    for (const [a, answer] of run.answers.entries()) {
      const problem = answerProblem(answer, run);
      if (problem) return `${where}, answer ${a + 1}: ${problem}`;
    }
  }
  if (!Array.isArray(h.challenges)) return '"challenges" is not a list';
  for (const [c, challenge] of h.challenges.entries()) {
    if (
      !isObject(challenge) ||
      typeof challenge.name !== 'string' ||
      !isCount(challenge.seed) ||
      !['met', 'not met'].includes(challenge.shown)
    ) {
      return `challenge ${c + 1} is not a name, a seed and "met" or "not met"`;
    }
  }
  if (!isObject(h.score)) return '"score" is not an object';
  for (const mode of ['predict', 'trace']) {
    const score = h.score[mode];
    if (
      score !== null &&
      !(isObject(score) && Object.values(score).every(isCount))
    ) {
      return `"score.${mode}" is not counts`;
    }
  }
  return null;
}

function answerProblem(answer, run) {
  if (!isObject(answer)) return 'not an object';
  if (!isCount(answer.line) || answer.line >= run.lines.length) {
    return '"line" names no line of its run';
  }
  if (!kindsOf(run.program).includes(answer.kind)) {
    return `"kind" is no operation of ${run.program}`;
  }
  if (answer.mode === 'predict') {
    if (answer.skipped === true) return null;
    if (!isObject(answer.prediction)) return '"prediction" is not an object';
    if (typeof answer.prediction.outcome !== 'string') {
      return 'the prediction has no outcome';
    }
    for (const key of ['slot', 'home', 'count']) {
      const n = answer.prediction[key];
      if (n !== undefined && !isCount(n)) return `"${key}" is not a number`;
    }
    if (typeof answer.right !== 'boolean') {
      return '"right" is not true or false';
    }
    return null;
  }
  if (answer.mode === 'trace') {
    if (!Array.isArray(answer.steps)) return '"steps" is not a list';
    for (const step of answer.steps) {
      if (
        !isObject(step) ||
        !kSteps.includes(step.step) ||
        !Array.isArray(step.answers) ||
        typeof step.right !== 'boolean' ||
        !step.answers.every(
          (a) => typeof a === 'string' || Number.isSafeInteger(a),
        )
      ) {
        return 'a step is not a step, its answers and "right"';
      }
    }
    return null;
  }
  return '"mode" is neither "predict" nor "trace"';
}
