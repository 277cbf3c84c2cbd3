// Predictions of table operations and their verdicts. A prediction is
// judged only against what the program reported of the operation
// (operation.js): its byte sum, home slot, tests, outcome, slot and count.
// Nothing here works out a hash, a probe or a count of its own; where a
// prediction differs, the hint says which step of the reported work it
// missed.
import { quoted } from '../program/operation.js';
import { countMistake, slotMistake } from './mistakes.js';

// The slots of each program's table.
export const kSlotCounts = { directhash: 10, probehash: 12 };

// What the student is asked of each kind of operation: the outcomes to
// choose from, whether the slot of an outcome is asked (`slotOf`, the
// outcomes that name one), the home slot, and the comparison count.
export const kQuestions = {
  add: { outcomes: ['stored', 'conflict'], slotOf: ['stored', 'conflict'] },
  delete: {
    outcomes: ['deleted', 'not found'],
    slotOf: ['deleted', 'not found'],
  },
  find: { outcomes: ['found', 'not found'], slotOf: ['found', 'not found'] },
  insert: {
    outcomes: ['stored', 'duplicate', 'full'],
    slotOf: ['stored'],
    home: true,
    count: true,
  },
  search: {
    outcomes: ['found', 'not found'],
    slotOf: ['found'],
    count: true,
  },
};

// An outcome as the student chooses it.
export const kOutcomeNames = {
  stored: 'stored',
  conflict: 'CONFLIKT',
  deleted: 'deleted',
  found: 'found',
  'not found': 'not found',
  duplicate: 'already in its home slot',
  full: 'table full',
};

// The kind of operation that the line `line` (text) starts, read at
// `prompt` after the command `command` (the first character of the last
// command line) in `program`; null for a line that hashes no text.
export function operationAsked(program, command, prompt, line) {
  if (program === 'directhash') {
    if (prompt === 'Enter string: ') return line === 'No' ? null : 'add';
    if (prompt === 'Enter String: ') {
      return { 1: 'delete', 2: 'find' }[command] ?? null;
    }
  }
  if (program === 'probehash' && prompt === 'Enter Slovo: ') {
    if (command === '0') return line === '' ? null : 'insert';
    if (command === '2') return 'search';
  }
  return null;
}

// What the program reported of `op`, in the terms of the question: {outcome,
// slot, home, count}. A search of a table without words is "not found"
// with no count.
export function programAnswer(op) {
  const outcome = op.outcome === 'no words' ? 'not found' : op.outcome;
  const asked = kQuestions[op.kind];
  const directSlot = asked.home === undefined && !asked.count;
  return {
    outcome,
    slot: directSlot ? op.home : op.slot,
    home: op.home,
    count: op.count,
  };
}

// `prediction` ({outcome, slot, home, count}, numbers where asked) judged
// against `op` as the program reported it, in a table of
// kSlotCounts[program] slots whose texts are `slots` (textOf's). Returns
// {right, parts: [{name, student, program, right}], hints: [sentences]}.
export function judge(prediction, op, program, slots) {
  const asked = kQuestions[op.kind];
  const answer = programAnswer(op);
  const parts = [];
  const hints = [];
  const part = (name, student, actual) => {
    const right = student === actual;
    parts.push({ name, student, program: actual, right });
    return right;
  };
  const noCount = op.outcome === 'no words';

  if (asked.home && !part('home slot', prediction.home, answer.home)) {
    hints.push(slotHint(prediction.home, op, program));
  }
  const said = (p) =>
    asked.slotOf.includes(p.outcome)
      ? `${kOutcomeNames[p.outcome]}, slot ${p.slot}`
      : kOutcomeNames[p.outcome];
  if (!part('result', said(prediction), said(answer))) {
    hints.push(...resultHints(prediction, answer, op, program, slots));
  }
  if (asked.count && !noCount) {
    if (!part('Comparies:', prediction.count, answer.count)) {
      hints.push(countHint(prediction.count, op));
    }
  }
  if (noCount) {
    hints.push(
      'The table holds no words: the program searched nothing and wrote ' +
        '"Hash is empty", with no count.',
    );
  }
  return { right: parts.every((p) => p.right), parts, hints };
}

// Where a slot `predicted` for the home slot went wrong: the sum or the
// modulus.
export function slotHint(predicted, op, program) {
  const size = kSlotCounts[program];
  const other = program === 'directhash' ? 12 : 10;
  const worked = `${op.sum} mod ${size} = ${op.home}`;
  switch (slotMistake(predicted, op, size, other)) {
    case 'sum as the slot':
      return (
        `Wrong modulus: ${op.sum} is the byte sum itself; the slot is ` +
        `${worked}.`
      );
    case 'wrong modulus':
      return (
        `Wrong modulus: ${op.sum} mod ${other} = ${predicted}, but this ` +
        `table has ${size} slots: ${worked}.`
      );
    case 'slot out of range':
      return `The table has slots 0 to ${size - 1}: the slot is ${worked}.`;
    default:
      return (
        `Wrong sum: slot ${predicted} would come from another byte sum; ` +
        `the bytes of ${quoted(op.text)} add up to ${op.terms} = ` +
        `${op.sum}, and ${worked}.`
      );
  }
}

function resultHints(prediction, answer, op, program, slots) {
  const hints = [];
  const direct = program === 'directhash';
  // A wrong slot where the program names the home slot: the hash.
  if (direct && prediction.slot !== answer.slot) {
    hints.push(slotHint(prediction.slot, op, program));
  }
  const home = op.home;
  const holder = quoted(slots[home]);
  const tested = [...new Set(op.tests.map((t) => t.index))];
  const last = op.tests[op.tests.length - 1];
  if (prediction.outcome !== answer.outcome) {
    switch (answer.outcome) {
      case 'conflict':
        hints.push(`Slot ${home} holds ${quoted(op.holder)}: CONFLIKT.`);
        break;
      case 'stored':
        hints.push(
          direct || answer.slot === home
            ? `Slot ${answer.slot} was free, so the text went there.`
            : `The home slot ${home} was taken; the program probed ` +
                `slots ${tested.join(', ')} and stored the word in the ` +
                `first free one, slot ${answer.slot}.`,
        );
        break;
      case 'found':
      case 'deleted':
        hints.push(
          `Slot ${answer.slot} holds ${quoted(op.text)}` +
            (direct || answer.slot === home
              ? '.'
              : `: the program went from its home slot ${home} along ` +
                `slots ${tested.join(', ')}.`),
        );
        break;
      case 'not found':
        if (op.outcome === 'no words') break;
        hints.push(
          direct
            ? `Slot ${home} holds ${holder}, not ${quoted(op.text)}.`
            : last?.test === 'free' && last.passed
              ? `The program stopped at the free slot ${last.index}: no ` +
                `slot before it, from the home slot ${home} on, holds ` +
                `${quoted(op.text)}.`
              : `None of slots ${tested.join(', ')} holds ` +
                `${quoted(op.text)}.`,
        );
        break;
      case 'duplicate':
        hints.push(
          `The home slot ${home} already holds ${quoted(op.text)}: ` +
            'nothing is stored.',
        );
        break;
      case 'full':
        hints.push(
          `Every slot the program tried (${tested.join(', ')}) was taken.`,
        );
        break;
    }
    if (prediction.outcome === 'duplicate' && answer.outcome !== 'duplicate') {
      hints.push(
        `The program looks for the word only in its home slot ${home}, ` +
          'which does not hold it.',
      );
    }
  } else if (!direct && prediction.slot !== answer.slot) {
    // The outcome is right, the slot is not.
    if (prediction.slot === home) {
      hints.push(
        `Forgot a probe: the home slot ${home} ` +
          `${answer.outcome === 'found' ? 'holds another word' : 'was taken'}; ` +
          `the program went on along slots ${tested.join(', ')} to slot ` +
          `${answer.slot}.`,
      );
    } else if (!tested.includes(prediction.slot)) {
      hints.push(
        `The program never reached slot ${prediction.slot}: it went from ` +
          `the home slot ${home} along slots ${tested.join(', ')}.`,
      );
    } else {
      hints.push(
        `The program stopped at slot ${answer.slot}, along slots ` +
          `${tested.join(', ')} from the home slot ${home}.`,
      );
    }
  }
  return hints;
}

// Where a count `predicted` went wrong, from the counts the program kept
// beside its tests.
export function countHint(predicted, op) {
  switch (countMistake(predicted, op)) {
    case 'home test counted twice':
      return (
        'Counted the home test twice: the program asks the home slot two ' +
        'things but counts them as one comparison.'
      );
    case 'slots counted, not comparisons':
      return (
        `Counted the slots (${predicted}), not the comparisons: after the ` +
        'home slot, the program makes two comparisons at each slot (free? ' +
        'then holds?).'
      );
    default: {
      const after = op.tests.filter((t) => t.index !== op.home).length;
      return (
        `The program counted ${op.count}: one for the home slot, then one ` +
        `for each of the ${after} test${after === 1 ? '' : 's'} after it.`
      );
    }
  }
}

// The score of a session: predictions judged, right, and skipped.
export class Score {
  #asked = 0;
  #right = 0;
  #skipped = 0;

  judged(right) {
    this.#asked += 1;
    if (right) this.#right += 1;
  }

  skipped() {
    this.#skipped += 1;
  }

  // The counts, to keep across a reload; null before any prediction.
  get counts() {
    if (this.#asked + this.#skipped === 0) return null;
    return { asked: this.#asked, right: this.#right, skipped: this.#skipped };
  }

  set counts(counts) {
    this.#asked = counts?.asked ?? 0;
    this.#right = counts?.right ?? 0;
    this.#skipped = counts?.skipped ?? 0;
  }

  toString() {
    if (this.#asked + this.#skipped === 0) return 'No predictions yet.';
    return (
      `Score: ${this.#right} of ${this.#asked} right` +
      (this.#skipped > 0 ? `, ${this.#skipped} skipped.` : '.')
    );
  }
}
