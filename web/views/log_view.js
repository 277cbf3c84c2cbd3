// The log of the operations, newest first.
import { make, section } from '../shared/elements.js';
import { logLine } from '../program/operation.js';

// Entries kept; older ones are dropped.
export const kLogEntries = 50;

export class LogView {
  #list = make('ol', {
    class: 'log',
    reversed: '',
    tabindex: '0',
    'aria-labelledby': 'log-heading',
  });

  element() {
    return section('log', 'Log, newest first', this.#list);
  }

  clear() {
    this.#list.replaceChildren();
  }

  // Adds the finished operation `op`.
  add(op) {
    this.#list.prepend(make('li', {}, logLine(op)));
    if (this.#list.children.length > kLogEntries) {
      this.#list.lastElementChild.remove();
    }
  }
}
