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

// The built-in challenges: `goal(word, start)` in words, and `met(ops,
// slots, word, start)` over the run's finished operations and its table;
// the seed chooses the word and the slot `start` (0 to 6), which only
// `cluster` uses. Where a cheap way meets a goal without what it names,
// the goal's words say what counts.
export const kChallenges = {
  // Adding the word twice meets no CONFLIKT of another text's making.
  conflict: {
    program: 'directhash',
    goal: (w) =>
      `Make directhash answer CONFLIKT to "${w}", with another text in ` +
      'its slot.',
    met: (ops, _, w) =>
      ops.some(
        (op) =>
          op.kind === 'add' &&
          op.outcome === 'conflict' &&
          on(op, w) &&
          !(op.holder && !op.holder.cut && op.holder.shown === w),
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
  // Other words take the three slots before it: the word stored again
  // past a copy of itself (probehash looks for it in its home slot alone)
  // does not count.
  'three-away': {
    program: 'probehash',
    goal: (w) =>
      `Make probehash store "${w}" three slots past its home slot, with ` +
      'other words in the slots before it.',
    met: (ops, slots, w) =>
      ops.some(
        (op) =>
          op.kind === 'insert' &&
          op.outcome === 'stored' &&
          on(op, w) &&
          op.slot === (op.home + 3) % slots.length &&
          [0, 1, 2].every((k) => {
            const text = slots[(op.home + k) % slots.length];
            return text && text.shown !== '' && text.shown !== w;
          }),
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
  // The seed chooses where the cluster lies; six different words, since
  // one word inserted again and again piles up on its own.
  cluster: {
    program: 'probehash',
    goal: (_, start) =>
      'Make probehash hold one cluster of six different words in ' +
      (start === undefined
        ? 'six slots in a row'
        : `slots ${start} to ${start + 5}`) +
      ', with six inserts, no more.',
    met: (ops, slots, _, start) => {
      const stored = ops.filter(
        (op) => op.kind === 'insert' && op.outcome === 'stored',
      );
      return (
        stored.length === 6 &&
        new Set(stored.map((op) => op.text.shown)).size === 6 &&
        [0, 1, 2, 3, 4, 5].every((k) => slots[start + k]?.shown)
      );
    },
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

// The numbers that `seed` draws for the challenge `name`.
function drawsOf(name, seed) {
  let mixed = seed >>> 0;
  for (const c of name) mixed = Math.imul(mixed ^ c.charCodeAt(0), 16777619);
  return random(mixed);
}

// The word that `seed` chooses for the challenge `name`.
export function wordOf(name, seed) {
  return kWords[Math.floor(drawsOf(name, seed)() * kWords.length)];
}

// The slot, 0 to 6, that `seed` chooses for the challenge `name`: a run
// of six slots from it ends at slot 11 at the latest.
export function startOf(name, seed) {
  const draw = drawsOf(name, seed);
  draw();
  return Math.floor(draw() * 7);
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
  #seed;
  #word;
  #start;
  #ops = [];
  #met = false;

  constructor(name, seed) {
    this.#name = name;
    this.#seed = seed;
    this.#word = wordOf(name, seed);
    this.#start = startOf(name, seed);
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

  // The slot the seed chose, where the goal names one.
  get firstSlot() {
    return this.#start;
  }

  get goal() {
    return kChallenges[this.#name].goal(this.#word, this.#start);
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
    this.#met = kChallenges[this.#name].met(
      this.#ops,
      slots,
      this.#word,
      this.#start,
    );
    return this.#met;
  }
}
