// Predictions of table operations and their verdicts. A prediction is
// judged only against what the program reported of the operation
// (operation.js): its byte sum, home slot, tests, outcome, slot and count.
// Nothing here works out a hash, a probe or a count of its own; where a
// prediction differs, the hint says which step of the reported work it
// missed.
import { quoted, slotsInWords } from '../program/operation.js';
import { kPrograms, otherSlots } from '../program/programs.js';
import { countMistake, slotMistake } from './mistakes.js';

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
  const asked = Object.hasOwn(kPrograms, program)
    ? kPrograms[program].commands[command]
    : undefined;
  if (asked === undefined || asked.prompt !== prompt) return null;
  return line === asked.none ? null : asked.operation;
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
// against `op` as the program reported it, in the table whose slots hold
// the texts `slots` (textOf's), as many as the program reported. Returns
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
    hints.push(slotHint(prediction.home, op, program, slots.length));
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

// Where a slot `predicted` for the home slot of `program`'s table of `size`
// slots went wrong: the sum or the modulus (the other program's among
// them).
export function slotHint(predicted, op, program, size) {
  const other = otherSlots(program);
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
        (op.size === 0
          ? 'the empty text has no bytes, so its sum is 0'
          : `the bytes of ${quoted(op.text)} add up to ${op.terms} = ` +
            `${op.sum}`) +
        `, and ${worked}.`
      );
  }
}

// What the program did, for a prediction of another outcome: the sentence
// of each outcome it reports, from what `at` holds of the operation (see
// resultHints); none for a search of a table without words, which judge
// tells of.
const kOutcomeHints = {
  conflict: ({ op, home }) =>
    `Slot ${home} holds ${quoted(op.holder)}: CONFLIKT.`,
  stored: ({ answer, home, tested, direct }) =>
    direct || answer.slot === home
      ? `Slot ${answer.slot} was free, so the text went there.`
      : `The home slot ${home} was taken; the program tried ` +
        `${slotsInWords(tested)} and stored the word in the ` +
        `first free one, slot ${answer.slot}.`,
  found: reachedHint,
  deleted: reachedHint,
  'not found': ({ op, home, tested, direct, free, holder, last }) => {
    if (op.outcome === 'no words') return null;
    // A free slot holds no text of the student's, whatever it reports.
    if (free)
      return `Slot ${home} is free, so ${quoted(op.text)} is not in the table.`;
    if (direct) return `Slot ${home} holds ${holder}, not ${quoted(op.text)}.`;
    return last?.test === 'free' && last.passed
      ? `The program stopped at the free slot ${last.index}: no ` +
          `slot before it, from the home slot ${home} on, holds ` +
          `${quoted(op.text)}.`
      : tested.length === 1
        ? `Slot ${tested[0]} does not hold ${quoted(op.text)}.`
        : `None of slots ${slotsInWords(tested, '')} holds ` +
          `${quoted(op.text)}.`;
  },
  duplicate: ({ op, home }) =>
    `The home slot ${home} already holds ${quoted(op.text)}: ` +
    'nothing is stored.',
  full: ({ tested }) =>
    `Every slot the program tried (${slotsInWords(tested, '')}) was taken.`,
};

// The slot that holds the text, found or deleted there.
function reachedHint({ op, answer, home, tested, direct }) {
  return (
    `Slot ${answer.slot} holds ${quoted(op.text)}` +
    (direct || answer.slot === home
      ? '.'
      : `: the program went from its home slot ${home} to it, trying ` +
        `${slotsInWords(tested)}.`)
  );
}

// Where a probing program's slot went wrong when the outcome is right.
function probedSlotHint(predicted, { answer, home, tested }) {
  if (predicted === home) {
    return (
      `Forgot a probe: the home slot ${home} ` +
      `${answer.outcome === 'found' ? 'holds another word' : 'was taken'}; ` +
      `the program went on to slot ${answer.slot}, trying ` +
      `${slotsInWords(tested)}.`
    );
  }
  if (!tested.includes(predicted)) {
    return (
      `The program never reached slot ${predicted}: ` +
      (tested.length === 1
        ? `it tried only the home slot ${home}.`
        : `it went from the home slot ${home} on, trying ` +
          `${slotsInWords(tested)}.`)
    );
  }
  return (
    `The program stopped at slot ${answer.slot}, trying ` +
    `${slotsInWords(tested)} from the home slot ${home} on.`
  );
}

// Where the predicted result (outcome and slot) went wrong.
function resultHints(prediction, answer, op, program, slots) {
  const at = {
    op,
    answer,
    home: op.home,
    direct: program === 'directhash',
    holder: quoted(slots[op.home]),
    // directhash's free slot, which reports its marker text.
    free:
      program === 'directhash' &&
      slots[op.home]?.shown === kPrograms[program].freeText &&
      !slots[op.home].cut,
    tested: [...new Set(op.tests.map((t) => t.index))],
    last: op.tests[op.tests.length - 1],
  };
  const hints = [];
  // A wrong slot where the program names the home slot: the hash.
  if (at.direct && prediction.slot !== answer.slot) {
    hints.push(slotHint(prediction.slot, op, program, slots.length));
  }
  if (prediction.outcome !== answer.outcome) {
    const hint = kOutcomeHints[answer.outcome]?.(at);
    if (hint) hints.push(hint);
    if (prediction.outcome === 'duplicate' && answer.outcome !== 'duplicate') {
      hints.push(
        `The program looks for the word only in its home slot ${at.home}, ` +
          'which does not hold it.',
      );
    }
  } else if (!at.direct && prediction.slot !== answer.slot) {
    hints.push(probedSlotHint(prediction.slot, at));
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
      const rest =
        after === 0
          ? 'and it tested no slot after it'
          : after === 1
            ? 'then one for the test after it'
            : `then one for each of the ${after} tests after it`;
      return `The program counted ${op.count}: one for the home slot, ${rest}.`;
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
    if (this.#asked === 0) {
      return `No prediction checked yet, ${this.#skipped} skipped.`;
    }
    return (
      `Score: ${this.#right} of ${this.#asked} right` +
      (this.#skipped > 0 ? `, ${this.#skipped} skipped.` : '.')
    );
  }
}
