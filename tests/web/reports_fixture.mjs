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
