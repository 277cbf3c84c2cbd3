// The program's reports of its table operations, in the order it makes
// them (table_view/table_view.h): what each slot holds, and the operation
// under way with its tests and outcome. The views learn of each change.
import { kOutcomes, kTests, newOperation, textOf } from './operation.js';

export class TableReports {
  #decoder = new TextDecoder();
  #slots = [];
  #current = null;
  #listener;

  // `listener`: {slotChanged(index), operationStarted(), operationEnded()}.
  constructor(listener) {
    this.#listener = listener;
  }

  // Nothing is known of a fresh run.
  reset() {
    this.#slots = [];
    this.#current = null;
  }

  // The texts of the slots, as textOf makes them.
  get slots() {
    return this.#slots;
  }

  // The last operation, or null.
  get current() {
    return this.#current;
  }

  slot(index, bytes) {
    this.#slots[index] = textOf(bytes, this.#decoder);
    this.#listener.slotChanged(index);
  }

  operation(kind, bytes, sum, home) {
    this.#current = newOperation(kind, bytes, sum, home, this.#decoder);
    this.#listener.operationStarted();
  }

  test(index, test, passed, count) {
    if (!this.#current) return;
    this.#current.tests.push({ index, test: kTests[test], passed, count });
  }

  outcome(outcome, slot, count) {
    const op = this.#current;
    if (!op) return;
    Object.assign(op, { outcome: kOutcomes[outcome], slot, count });
    // The text that held the slot, as it is now, for a conflict.
    if (op.outcome === 'conflict') op.holder = this.#slots[slot];
    this.#listener.operationEnded();
  }
}
