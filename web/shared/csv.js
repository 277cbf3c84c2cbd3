// Rows of cells as CSV text (RFC 4180) for a spreadsheet or a gradebook:
// every cell quoted, a cell that a spreadsheet would take for a formula
// (one that starts with =, +, -, @, a tab or a carriage return, as a
// student's name may) kept as text by a leading apostrophe.

// `rows`: arrays of strings and numbers. Lines end with CR LF.
export function csvOf(rows) {
  return rows.map((row) => row.map(cellOf).join(',')).join('\r\n') + '\r\n';
}

function cellOf(value) {
  let text = String(value);
  if (typeof value === 'string' && /^[=+\-@\t\r]/.test(text)) {
    text = `'${text}`;
  }
  return `"${text.replaceAll('"', '""')}"`;
}
