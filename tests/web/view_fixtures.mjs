// What the view's tests under Node make their cases of: an operation as
// the program's reports make it, and an element of the fake document
// (fake_document.mjs) as markup, and the browser's clipboard.
import { reportedTable } from './reports_fixture.mjs';

// The operation that `reports` make, as TableReports keeps it.
export function operationOf(reports) {
  return reportedTable([], reports).current;
}

// An element as markup: its tag, attributes and children, and with
// `classes` the class the code set (after a dot) where it set one: enough
// to compare a whole tree.
export const markupOf = (node, classes) =>
  typeof node === 'string'
    ? JSON.stringify(node)
    : `<${node.tagName}` +
      Object.entries(node.attributes)
        .map(([name, value]) => ` ${name}=${JSON.stringify(value)}`)
        .join('') +
      (classes && node.className !== undefined ? ` .${node.className}` : '') +
      `>${node.childNodes.map((child) => markupOf(child, classes)).join('')}` +
      `</${node.tagName}>`;

export const treeOf = (node) => markupOf(node, false);

// The browser's clipboard as a box finds it: one that takes the text,
// or one that refuses it, as browsers do in some frames.
export function withClipboard(refuses) {
  const copied = [];
  Object.defineProperty(globalThis, 'navigator', {
    configurable: true,
    value: {
      clipboard: {
        writeText: async (text) => {
          copied.push(text);
          if (refuses) throw new Error('NotAllowedError');
        },
      },
    },
  });
  return copied;
}
