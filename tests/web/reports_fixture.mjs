// The program's reports as the tests of what the page makes of them write
// them: [kind, ...arguments] with the texts as strings, heard by a table
// of reports (web/program/table_reports.js) as the page hears them.
import { TableReports } from '../../web/program/table_reports.js';

export const bytesOf = (text) => new TextEncoder().encode(text);

// The table that has heard slots holding `slots`, then `reports`; its
// listener `listener` (nothing heard where it is left out).
export function reportedTable(slots, reports, listener = {}) {
  const table = new TableReports({
    slotChanged() {},
    operationStarted() {},
    operationEnded() {},
    ...listener,
  });
  slots.forEach((text, i) => table.slot(i, bytesOf(text)));
  for (const [kind, ...args] of reports) {
    if (kind === 'operation') args[1] = bytesOf(args[1]);
    table[kind](...args);
  }
  return table;
}

// probehash's reports of "m" (109, home 1) where another word holds slot
// 1: an insert that walks on to the free slot 2, and a search that finds
// "m" in slot 2 (the program counts the two tests of a slot as one
// comparison).
export const kInsertWalks = [
  ['operation', 3, 'm', 109, 1],
  ['test', 1, 1, false, 1],
  ['test', 1, 0, false, 1],
  ['test', 2, 0, true, 2],
  ['outcome', 0, 2, 2],
];
export const kSearchWalks = [
  ['operation', 4, 'm', 109, 1],
  ['test', 1, 0, false, 1],
  ['test', 1, 1, false, 1],
  ['test', 2, 0, false, 2],
  ['test', 2, 1, true, 3],
  ['outcome', 4, 2, 3],
];
