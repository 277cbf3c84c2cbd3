// Tracing an operation: the student does what the program will do, one
// step at a time, and each step is judged at once against what the program
// reported of that very operation (replay.js runs it before the line goes
// to the run on the screen). The steps are the program's own work: the
// byte sum, the home slot, every slot it tests in its order with what the
// test finds there, the point where it stops, the outcome and, where the
// program writes one, the comparison count. Nothing here hashes a text,
// walks a probe sequence or counts: every expected answer is read off the
// program's reports.
import { countMistake, slotMistake } from './mistakes.js';
import { quoted, visitedSlots } from '../program/operation.js';
import { kPrograms, otherSlots } from '../program/programs.js';
import { countHint, kOutcomeNames, slotHint } from './prediction.js';
import { sameBytes } from '../shared/bytes.js';

// What a test at a slot can find.
export const kFindings = {
  free: 'free',
  text: 'holds the text',
  other: 'holds another text',
};

// The outcomes a trace chooses from, by kind of operation.
export const kTraceOutcomes = {
  add: ['stored', 'conflict'],
  delete: ['deleted', 'not found'],
  find: ['found', 'not found'],
  insert: ['stored', 'duplicate', 'full'],
  search: ['found', 'not found', 'no words'],
};

export const kTraceOutcomeNames = {
  ...kOutcomeNames,
  'no words': 'nothing searched: the table holds no words',
};

// What the program's tests found at the slot of `visit` ({index, tests}),
// given the slot's bytes before the operation and the operation's text:
// a test that passed says it; where the tests only say that the slot is
// not free, or does not hold the text, the slot's text as the program
// reported it tells which.
export function findingOf(visit, slotBytes, textBytes, program) {
  const passed = (name) => visit.tests.some((t) => t.test === name && t.passed);
  if (passed('holds')) return 'text';
  if (passed('free')) return 'free';
  const free = new TextEncoder().encode(kPrograms[program].freeText);
  if (sameBytes(slotBytes, free)) return 'free';
  return sameBytes(slotBytes, textBytes) ? 'text' : 'other';
}

// The steps of tracing the replayed operation `entry` (replay.js) of
// `program`: [{name, expected, slot}], in order. `name` is 'sum', 'home',
// 'finding' (at `slot`), 'next' (the next slot tested, -1 for none),
// 'outcome' or 'count'.
export function traceSteps(entry, program) {
  const { op } = entry;
  const steps = [];
  if (op.home >= 0) {
    steps.push({ name: 'sum', expected: op.sum });
    steps.push({ name: 'home', expected: op.home });
    visitedSlots(op).forEach((visit, i) => {
      if (i > 0) steps.push({ name: 'next', expected: visit.index });
      const bytes = entry.slotBytes[visit.index] ?? new Uint8Array(0);
      steps.push({
        name: 'finding',
        slot: visit.index,
        expected: findingOf(visit, bytes, entry.bytes, program),
      });
    });
    steps.push({ name: 'next', expected: -1 });
  }
  steps.push({ name: 'outcome', expected: op.outcome });
  if (op.count > 0) steps.push({ name: 'count', expected: op.count });
  return steps;
}

// `answer` to `step` of the operation `entry` of `program`, judged:
// {right, said: what the program did there, mistake: a name from
// mistakes.js or of a step's own, null where right}.
export function judgeStep(step, answer, entry, program) {
  const { op } = entry;
  const size = kPrograms[program].slots;
  const other = otherSlots(program);
  const right = answer === step.expected;
  const result = (said, mistake) => ({
    right,
    said,
    mistake: right ? null : mistake,
  });
  switch (step.name) {
    case 'sum':
      return result(
        `The program's byte sum: ${op.terms} = ${op.sum}.`,
        'wrong sum',
      );
    case 'home': {
      // The sum is known by now: a wrong slot is a wrong division.
      const mistake = slotMistake(answer, op, size, other);
      return result(
        mistake === 'wrong modulus'
          ? slotHint(answer, op, program, size)
          : `The program's home slot: ${op.sum} mod ${size} = ${op.home}.`,
        mistake === 'wrong sum' ? 'wrong remainder' : mistake,
      );
    }
    case 'finding':
      return result(
        `The program found slot ${step.slot} ${findingSaid(step, entry)}.`,
        step.expected === 'free'
          ? 'free slot seen as taken'
          : answer === 'free'
            ? 'taken slot seen as free'
            : "slot's text misread",
      );
    case 'next':
      return result(nextSaid(step, entry, program), nextMistake(step, answer));
    case 'outcome':
      return result(
        `The program: ${kTraceOutcomeNames[step.expected]}` +
          (op.slot >= 0 ? `, slot ${op.slot}.` : '.'),
        'wrong outcome',
      );
    case 'count':
      return result(
        right
          ? `The program wrote Comparies: ${op.count}.`
          : countHint(answer, op),
        countMistake(answer, op),
      );
    default:
      throw new Error(`no step "${step.name}"`);
  }
}

function findingSaid(step, entry) {
  const text = entry.before[step.slot];
  switch (step.expected) {
    case 'free':
      return 'free';
    case 'text':
      return `holding the text itself, ${quoted(entry.op.text)}`;
    default:
      return `holding another text, ${quoted(text)}`;
  }
}

function nextSaid(step, entry, program) {
  if (step.expected >= 0) {
    return `The program tests slot ${step.expected} next.`;
  }
  return program === 'directhash'
    ? 'The program tests no other slot: directhash looks only at the ' +
        'home slot.'
    : `The program tests no more slots: it stops there.`;
}

function nextMistake(step, answer) {
  if (step.expected === -1) return 'went on past the stop';
  if (answer === -1) return 'forgotten probe';
  return 'wrong next slot';
}

// Steps and operations traced, and how many right: a step is right when
// its first answer is, an operation when all its steps are.
export class TraceScore {
  steps = 0;
  stepsRight = 0;
  operations = 0;
  operationsRight = 0;

  // One operation traced, with `answered` steps of which `right` were right
  // at the first answer, of `total` steps in all.
  traced(answered, right, total) {
    this.steps += answered;
    this.stepsRight += right;
    this.operations += 1;
    if (right === total) this.operationsRight += 1;
  }

  toString() {
    if (this.operations === 0) return 'No traces yet.';
    return (
      `Trace score: ${this.stepsRight} of ${this.steps} steps right; ` +
      `${this.operationsRight} of ${this.operations} operation` +
      `${this.operations === 1 ? '' : 's'} without a mistake.`
    );
  }
}
