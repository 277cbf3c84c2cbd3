// Challenges: goals over what the program reports, which a link carries
// (#challenge=NAME&seed=N). The seed chooses the word a challenge starts
// from, so that each student of a class can get a different case. Whether
// a goal is met is read from the program's reports of the run's
// operations (operation.js), never worked out by the page.

// The words a seed chooses from.
const kWords = [
  'apple',
  'pear',
  'plum',
  'fig',
  'kiwi',
  'lime',
  'lemon',
  'grape',
  'melon',
  'mango',
  'peach',
  'cherry',
  'date',
  'olive',
  'guava',
  'quince',
  'berry',
  'cocoa',
  'hazel',
  'maple',
  'cedar',
  'birch',
  'rowan',
  'aspen',
  'otter',
  'heron',
  'crane',
  'raven',
  'finch',
  'robin',
  'stork',
  'swan',
];

// Whether `op` is on the text `word`, whole.
function on(op, word) {
  return !op.text.cut && op.text.shown === word;
}

// The longest run of occupied slots, going round from the last to the
// first; `slots` as the reports give them (probehash's free slots are "").
function longestCluster(slots) {
  const size = slots.length;
  if (slots.every((s) => s.shown !== '')) return size;
  let best = 0;
  let run = 0;
  for (let i = 0; i < 2 * size; ++i) {
    run = slots[i % size].shown === '' ? 0 : run + 1;
    best = Math.max(best, Math.min(run, size));
  }
  return best;
}

// The built-in challenges: `goal(word)` in words, and `met(ops, slots,
// word)` over the run's finished operations and its table.
export const kChallenges = {
  conflict: {
    program: 'directhash',
    goal: (w) => `Make directhash answer CONFLIKT to "${w}".`,
    met: (ops, _, w) =>
      ops.some(
        (op) => op.kind === 'add' && op.outcome === 'conflict' && on(op, w),
      ),
  },
  'same-home': {
    program: 'directhash',
    goal: (w) =>
      `Find another text with the same home slot as "${w}" in directhash ` +
      `(hash both: add, find or delete each).`,
    met: (ops, _, w) => {
      const homes = new Set(
        ops.filter((op) => on(op, w) && op.home >= 0).map((op) => op.home),
      );
      return ops.some((op) => !on(op, w) && op.home >= 0 && homes.has(op.home));
    },
  },
  'delete-find': {
    program: 'directhash',
    goal: (w) =>
      `Delete "${w}" from directhash, then show that finding it fails.`,
    met: (ops, _, w) => {
      const deleted = ops.findIndex(
        (op) => op.kind === 'delete' && op.outcome === 'deleted' && on(op, w),
      );
      return (
        deleted >= 0 &&
        ops
          .slice(deleted + 1)
          .some(
            (op) =>
              op.kind === 'find' && op.outcome === 'not found' && on(op, w),
          )
      );
    },
  },
  'three-away': {
    program: 'probehash',
    goal: (w) => `Make probehash store "${w}" three slots past its home slot.`,
    met: (ops, slots, w) =>
      ops.some(
        (op) =>
          op.kind === 'insert' &&
          op.outcome === 'stored' &&
          on(op, w) &&
          op.slot === (op.home + 3) % slots.length,
      ),
  },
  refuse: {
    program: 'probehash',
    goal: (w) => `Make probehash refuse "${w}": no free slot for it.`,
    met: (ops, _, w) =>
      ops.some(
        (op) => op.kind === 'insert' && op.outcome === 'full' && on(op, w),
      ),
  },
  'costly-search': {
    program: 'probehash',
    goal: (w) =>
      `Make a probehash search for "${w}" cost more than ten comparisons.`,
    met: (ops, _, w) =>
      ops.some((op) => op.kind === 'search' && op.count > 10 && on(op, w)),
  },
  cluster: {
    program: 'probehash',
    goal: () =>
      'Fill probehash with the fewest inserts that make one cluster of ' +
      'six words in a row: six inserts, no more.',
    met: (ops, slots) =>
      ops.filter((op) => op.kind === 'insert' && op.outcome === 'stored')
        .length === 6 && longestCluster(slots) >= 6,
  },
  duplicate: {
    program: 'probehash',
    goal: (w) => `Make probehash say that "${w}" is in the table already.`,
    met: (ops, _, w) =>
      ops.some(
        (op) => op.kind === 'insert' && op.outcome === 'duplicate' && on(op, w),
      ),
  },
};

// A small deterministic generator of numbers from a seed (mulberry32).
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The word that `seed` chooses for the challenge `name`.
export function wordOf(name, seed) {
  let mixed = seed >>> 0;
  for (const c of name) mixed = Math.imul(mixed ^ c.charCodeAt(0), 16777619);
  return kWords[Math.floor(random(mixed)() * kWords.length)];
}

// A challenge as a link carries it: {name, seed}, both checked, or null.
export function challengeOf(name, seed) {
  if (!Object.hasOwn(kChallenges, name)) return null;
  if (!/^\d{1,9}$/.test(seed ?? '')) return null;
  return { name, seed: Number(seed) };
}

// The program of the challenge `carried` ({name, seed} from the address,
// or null), or null.
export function programOfChallenge(carried) {
  const challenge = carried && challengeOf(carried.name, carried.seed);
  return challenge ? kChallenges[challenge.name].program : null;
}

// One challenge under way: its goal, and whether the run's operations
// meet it.
export class Challenge {
  #name;
  #word;
  #ops = [];
  #met = false;

  #seed;

  constructor(name, seed) {
    this.#name = name;
    this.#seed = seed;
    this.#word = wordOf(name, seed);
  }

  get name() {
    return this.#name;
  }

  get seed() {
    return this.#seed;
  }

  // Met, as the page showed it before a reload; or no longer, once the
  // work that met it is cleared.
  markMet(met = true) {
    this.#met = met;
  }

  get program() {
    return kChallenges[this.#name].program;
  }

  get word() {
    return this.#word;
  }

  get goal() {
    return kChallenges[this.#name].goal(this.#word);
  }

  // Whether the goal has been met in this page: once met, it stays met.
  get met() {
    return this.#met;
  }

  // A fresh run: none of its operations is known yet.
  start() {
    this.#ops = [];
  }

  // The run's operation `op` ended, leaving the table's texts `slots`.
  // Returns whether the goal is met now for the first time.
  operationEnded(op, slots) {
    this.#ops.push(op);
    if (this.#met) return false;
    this.#met = kChallenges[this.#name].met(this.#ops, slots, this.#word);
    return this.#met;
  }
}
