// The mistakes a student's answer can show, each by a short name that the
// class table counts, read from where the answer left the program's
// reports of the operation (operation.js). Nothing here hashes: a slot is
// held against the sum the program reported, and a count against the
// counts the program kept beside its tests.

// Where a `predicted` home slot differs from the program's, in a table of
// `size` slots beside the other program's `other`: 'sum as the slot',
// 'wrong modulus', 'slot out of range' or 'wrong sum'; null where it is
// right.
export function slotMistake(predicted, op, size, other) {
  if (predicted === op.home) return null;
  if (predicted === op.sum) return 'sum as the slot';
  if (predicted === op.sum % other) return 'wrong modulus';
  if (!(predicted >= 0 && predicted < size)) return 'slot out of range';
  return 'wrong sum';
}

// Where a `predicted` comparison count differs from the program's:
// 'home test counted twice', 'slots counted, not comparisons' or 'wrong
// count'; null where it is right.
export function countMistake(predicted, op) {
  if (predicted === op.count) return null;
  const homeTests = op.tests.filter((t) => t.index === op.home && t.count > 0);
  const homeTwice =
    homeTests.length === 2 && homeTests[0].count === homeTests[1].count;
  if (homeTwice && predicted === op.count + 1) return 'home test counted twice';
  const slotsTested = new Set(op.tests.map((t) => t.index)).size;
  if (op.kind === 'search' && predicted === slotsTested) {
    return 'slots counted, not comparisons';
  }
  return 'wrong count';
}
