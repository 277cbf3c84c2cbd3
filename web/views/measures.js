// Measures of the running program's table, read from its reports alone
// (table_reports.js): the load factor, the home slot and distance of every
// stored text, the runs of taken slots, and the session's averages of the
// slots that searches and inserts examined beside the program's own counts.
// Nothing here hashes a text or walks a probe sequence: a stored text's home
// slot is the one the program reported when it stored it, and its distance
// the number of slots that operation tested after the home slot.
import { visitedSlots } from '../program/operation.js';
import { kPrograms } from '../program/programs.js';

// The kinds of operation averaged, and which operations count as each.
export const kAverages = [
  ['hit', 'search, found', (op) => op.outcome === 'found'],
  ['miss', 'search, not found', (op) => op.outcome === 'not found'],
  ['insert', 'insert, stored', (op) => op.outcome === 'stored'],
];

export class Measures {
  #program = '';
  #taken = [];
  #texts = [];
  #placed = new Map(); // slot -> {home, distance}
  #sums = {};

  constructor() {
    this.start('');
  }

  // A fresh run of `program`: its table starts empty.
  start(program) {
    this.#program = program;
    this.#taken = [];
    this.#texts = [];
    this.#placed = new Map();
    this.#sums = {};
    for (const [kind] of kAverages) {
      this.#sums[kind] = { operations: 0, slots: 0, comparisons: 0 };
    }
  }

  // Slot `index` holds `text` (as textOf makes it) from now on.
  slot(index, text) {
    this.#texts[index] = text;
    this.#taken[index] =
      text.cut || text.shown !== kPrograms[this.#program].freeText;
    if (!this.#taken[index]) this.#placed.delete(index);
  }

  // The operation `op` has ended, as the program reported it.
  operationEnded(op) {
    const slots = visitedSlots(op).length;
    if (op.outcome === 'stored' && this.#taken[op.slot]) {
      this.#placed.set(op.slot, { home: op.home, distance: slots - 1 });
    }
    // Only probehash's operations, whose comparisons the program writes.
    if (op.kind !== 'search' && op.kind !== 'insert') return;
    for (const [kind, , counts] of kAverages) {
      if (!counts(op)) continue;
      const sum = this.#sums[kind];
      sum.operations += 1;
      sum.slots += slots;
      sum.comparisons += op.count;
    }
  }

  get slotCount() {
    return this.#taken.length;
  }

  // The number of slots that hold a text.
  get words() {
    return this.#taken.filter(Boolean).length;
  }

  // Words per slot, 0 for a table not yet reported.
  get loadFactor() {
    return this.slotCount === 0 ? 0 : this.words / this.slotCount;
  }

  // Every stored text in slot order: [{slot, text, home, distance}], home
  // and distance null where the page did not see the text stored.
  get stored() {
    const stored = [];
    this.#taken.forEach((taken, slot) => {
      if (!taken) return;
      const placed = this.#placed.get(slot) ?? { home: null, distance: null };
      stored.push({ slot, text: this.#texts[slot], ...placed });
    });
    return stored;
  }

  // The clusters: runs of two or more taken slots side by side, longest
  // first (the lower first slot first among equals), each as {first,
  // slots: [indices in order]}. In probehash a run goes on from the last
  // slot to the first, as its probe sequence does.
  get clusters() {
    const n = this.slotCount;
    const taken = this.#taken;
    if (n > 0 && taken.every(Boolean)) {
      return [{ first: 0, slots: [...Array(n).keys()] }];
    }
    const runs = [];
    for (let i = 0; i < n; ++i) {
      if (!taken[i]) continue;
      const last = runs[runs.length - 1];
      if (last && last.slots[last.slots.length - 1] === i - 1) {
        last.slots.push(i);
      } else {
        runs.push({ first: i, slots: [i] });
      }
    }
    // A run that reaches the last slot goes on into the run at slot 0.
    if (kPrograms[this.#program]?.probingWraps && runs.length > 1) {
      const [head] = runs;
      const tail = runs[runs.length - 1];
      if (head.first === 0 && tail.slots[tail.slots.length - 1] === n - 1) {
        tail.slots.push(...head.slots);
        runs.shift();
      }
    }
    // The runs are made in slot order (the one round the end last, from the
    // highest first slot), and sort keeps equals in the order they come.
    return runs
      .filter((run) => run.slots.length >= 2)
      .sort((a, b) => b.slots.length - a.slots.length);
  }

  // The session's averages of `kind` (a name of kAverages): {operations,
  // slots, comparisons}, slots and comparisons per operation, or null
  // before the first such operation.
  average(kind) {
    const sum = this.#sums[kind];
    if (sum.operations === 0) return null;
    return {
      operations: sum.operations,
      slots: sum.slots / sum.operations,
      comparisons: sum.comparisons / sum.operations,
    };
  }
}

// The slots that linear probing examines on average in a large table at
// load factor `alpha`, for a `kind` of kAverages, as the textbook gives
// them: ½(1 + 1/(1−α)) for a hit, ½(1 + 1/(1−α)²) for a miss or an insert;
// null for a full table, where they have no value.
export function largeTableTheory(kind, alpha) {
  if (alpha >= 1) return null;
  const power = kind === 'hit' ? 1 : 2;
  return 0.5 * (1 + 1 / (1 - alpha) ** power);
}
