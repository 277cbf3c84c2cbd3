// A table operation as the program reports it (table_view/table_view.h), and
// the words the view says of it. Nothing here works out a hash, a probe or
// a count: every number comes from the program's own reports, the count
// the program keeps among them, as it stood after each test.
import { visibleText } from '../terminal/characters.js';

// The program's enums (table_view/table_view.h), by their numbers.
export const kOperations = ['add', 'delete', 'find', 'insert', 'search'];
export const kTests = ['free', 'holds'];
export const kOutcomes = [
  'stored',
  'conflict',
  'cancelled',
  'deleted',
  'found',
  'not found',
  'duplicate',
  'full',
  'no words',
];

// What the chosen slot's row says of the outcome.
const kMarks = {
  stored: '← stored here',
  conflict: '← CONFLIKT',
  deleted: '← deleted',
  found: '← found here',
  duplicate: '← already here',
};

// Characters of a text shown in a cell.
export const kShortText = 16;
// Bytes of a text the view keeps.
const kKeptBytes = 4096;

// A text of the program as the view keeps it: its first bytes decoded
// (`shown`), whether more were left out (`cut`), and its `size` in bytes.
// A cut falls between two UTF-8 characters, never inside one.
export function textOf(bytes, decoder) {
  let kept = Math.min(bytes.length, kKeptBytes);
  if (kept < bytes.length) {
    // Back over the continuation bytes (10xxxxxx) of a character that the
    // cut would split, at most the three that a character has.
    for (let back = 0; back < 3 && (bytes[kept] & 0xc0) === 0x80; ++back) {
      kept -= 1;
    }
  }
  return {
    shown: decoder.decode(bytes.subarray(0, kept)),
    cut: bytes.length > kKeptBytes,
    size: bytes.length,
  };
}

// A new operation of the numbered `kind` on the text `bytes`, with the byte
// sum and home slot the program reported (home -1 where it has none).
export function newOperation(kind, bytes, sum, home, decoder) {
  return {
    kind: kOperations[kind],
    text: textOf(bytes, decoder),
    terms: termsOf(bytes),
    size: bytes.length,
    sum,
    home,
    tests: [], // {index, test, passed, count}
    outcome: null,
    slot: -1,
    count: 0,
  };
}

// The bytes as the terms of their sum: all of them, or for a long text the
// first and the last few.
export function termsOf(bytes) {
  if (bytes.length === 0) return 'no bytes';
  if (bytes.length <= 8) return Array.from(bytes).join(' + ');
  return (
    `${Array.from(bytes.subarray(0, 4)).join(' + ')} + … + ` +
    `${Array.from(bytes.subarray(bytes.length - 2)).join(' + ')}`
  );
}

// `shown` as the page shows a text (its control characters as ^[, ^?),
// cut to kShortText characters, an ellipsis the last of them.
export function shortened(shown) {
  const visible = visibleText(shown);
  const chars = Array.from(visible);
  return chars.length <= kShortText
    ? visible
    : `${chars.slice(0, kShortText - 1).join('')}…`;
}

// A text (as textOf makes it, or undefined) in quotes, shortened.
export function quoted(text) {
  return text ? `"${shortened(text.shown)}"` : '""';
}

// Slots in words: "slot 4", "slots 4 and 5", "slots 1, 2 and 3"; with
// `noun` '' the numbers alone.
export function slotsInWords(indices, noun = 'slot') {
  const numbers =
    indices.length <= 1
      ? indices.join('')
      : `${indices.slice(0, -1).join(', ')} and ${indices[indices.length - 1]}`;
  if (noun === '') return numbers;
  return `${noun}${indices.length === 1 ? '' : 's'} ${numbers}`;
}

// What `op` was: its kind and its text, as in add "ab"; an add given up
// with the cancel word added no text, and is named by its kind alone.
export function named(op) {
  return op.outcome === 'cancelled' ? op.kind : `${op.kind} ${quoted(op.text)}`;
}

// `op` and its outcome in a line, for the log.
export function logLine(op) {
  return op.outcome === 'cancelled'
    ? `${op.kind} ${sentence(op)}`
    : `${named(op)}: ${sentence(op)}`;
}

// The slots of `slots` (textOf's) that hold the word that the insert `op`
// stored, whole: [] unless the word is in the table more than once now.
export function storedAgain(op, slots) {
  if (op.kind !== 'insert' || op.outcome !== 'stored' || op.text.cut) {
    return [];
  }
  const holding = [];
  slots.forEach((text, index) => {
    if (text && !text.cut && text.shown === op.text.shown) holding.push(index);
  });
  return holding.length > 1 ? holding : [];
}

// One test in words, for the operation `op` that made it.
export function testText(test, op) {
  const answer = test.passed ? 'yes' : 'no';
  return test.test === 'free'
    ? `free? ${answer}`
    : `holds ${quoted(op.text)}? ${answer}`;
}

// What `test` did to the program's count, which stood at `before` until
// then: '' where the program counts nothing.
export function countNote(test, before) {
  if (test.count <= 0) return '';
  return test.count === before
    ? `still comparison ${test.count}`
    : `comparison ${test.count}`;
}

// How the count the program wrote for `op` covers its tests, where it
// writes one: '' or a sentence.
export function countSentence(op) {
  const counted = op.tests.filter((t) => t.count > 0);
  if (op.count <= 0 || counted.length === 0) return '';
  const tests = (n) => `${n} test${n === 1 ? '' : 's'}`;
  const head =
    counted.length === 1
      ? `Comparies: ${op.count} for the test`
      : `Comparies: ${op.count} for the ${tests(counted.length)}`;
  // Runs of tests that the program counted as one comparison.
  const shared = [];
  counted.forEach((t, i) => {
    if (i > 0 && t.count === counted[i - 1].count) {
      const run = shared[shared.length - 1];
      if (run && run.last === i - 1) {
        run.tests.push(t);
        run.last = i;
      } else {
        shared.push({ tests: [counted[i - 1], t], last: i });
      }
    }
  });
  if (shared.length === 0) {
    return counted.length === 1
      ? `${head} above.`
      : `${head} above, one comparison each.`;
  }
  const runs = shared.map(({ tests: run }) => {
    const slots = [...new Set(run.map((t) => t.index))];
    return slots.length === 1
      ? `the ${tests(run.length)} of slot ${slots[0]}`
      : `${tests(run.length)} at slots ${slots.join(', ')}`;
  });
  return (
    `${head} above: the program counts ${runs.join(' and ')} ` +
    'as one comparison.'
  );
}

// The slots `op` tested, in order, each with its tests: [{index, tests}].
export function visitedSlots(op) {
  const slots = [];
  for (const test of op.tests) {
    const last = slots[slots.length - 1];
    if (last && last.index === test.index) {
      last.tests.push(test);
    } else {
      slots.push({ index: test.index, tests: [test] });
    }
  }
  return slots;
}

// What the row of slot `index` says of `op`: home, its tests, the outcome.
export function slotMarks(op, index) {
  if (!op) return [];
  const marks = op.tests
    .filter((t) => t.index === index)
    .map((t) => testText(t, op));
  if (op.home === index) marks.unshift('home slot');
  if (op.slot === index && op.outcome) {
    marks.push(kMarks[op.outcome] || op.outcome);
  }
  return marks;
}

// The outcome of `op` in a sentence.
export function sentence(op) {
  const count =
    op.count > 0
      ? ` after ${op.count} comparison${op.count === 1 ? '' : 's'} ` +
        `(Comparies: ${op.count})`
      : '';
  switch (op.outcome) {
    case 'stored':
      return `stored in slot ${op.slot}${count}.`;
    case 'conflict':
      return (
        `CONFLIKT: slot ${op.slot} holds ` +
        `${quoted(op.holder)}; the program asks again.`
      );
    case 'cancelled':
      return 'cancelled with No: the table is unchanged.';
    case 'deleted':
      return `deleted: slot ${op.slot} is free again.`;
    case 'found':
      return `found in slot ${op.slot}${count}.`;
    case 'not found':
      return `not found${count}.`;
    case 'duplicate':
      return `already in its home slot ${op.slot}: nothing stored${count}.`;
    case 'full':
      return `no free slot: nothing stored${count}.`;
    case 'no words':
      return 'the table holds no words: nothing searched.';
    default:
      return op.outcome;
  }
}
