// The last operation explained: the text, its bytes and byte sum, the home
// slot, each slot tested and what was asked of it with the count the
// program had kept by then, and the outcome with the comparison count, all
// as the program reported them.
import { make, section } from '../shared/elements.js';
import {
  countNote,
  countSentence,
  kShortText,
  named,
  quoted,
  sentence,
  slotsInWords,
  storedAgain,
  testText,
  visitedSlots,
} from '../program/operation.js';

export class ExplanationView {
  #what = make('p', { class: 'what' });
  #hash = make('p', { class: 'hash' });
  #path = make('ol', { class: 'path', 'aria-label': 'Slots tested' });
  #result = make('p', {
    class: 'outcome',
    role: 'status',
    'aria-live': 'polite',
  });
  #counted = make('p', { class: 'counted' });
  #again = make('p', { class: 'again' });

  // The parts, in the order they show.
  #parts() {
    return [
      this.#what,
      this.#hash,
      this.#path,
      this.#result,
      this.#counted,
      this.#again,
    ];
  }

  element() {
    return section('last', 'Last operation', ...this.#parts());
  }

  clear() {
    for (const part of this.#parts()) part.replaceChildren();
  }

  // Shows `op` as it stands, in a table whose texts are `slots`.
  show(op, slots) {
    const slotCount = slots.length;
    this.#what.textContent =
      named(op) + (op.size > kShortText ? ` (${op.size} bytes)` : '');
    this.#hash.replaceChildren();
    if (op.home >= 0) {
      this.#hash.append(
        `${quoted(op.text)} → `,
        make('span', { class: 'terms' }, op.terms),
        ' = ',
        make('span', { class: 'sum' }, String(op.sum)),
        ' → ',
        `${op.sum} mod ${slotCount} = `,
        make('span', { class: 'home' }, String(op.home)),
      );
    }
    let count = 0;
    this.#path.replaceChildren(
      ...visitedSlots(op).map(({ index, tests }) => {
        const item = make(
          'li',
          { 'data-slot': String(index) },
          `slot ${index}${index === op.home ? ' (home)' : ''}: `,
        );
        tests.forEach((t, i) => {
          if (i > 0) item.append('; ');
          item.append(make('span', { class: 'test' }, testText(t, op)));
          const note = countNote(t, count);
          if (note) item.append(make('span', { class: 'count' }, ` (${note})`));
          count = t.count;
        });
        return item;
      }),
    );
    this.#result.textContent = op.outcome ? sentence(op) : '';
    this.#counted.textContent = op.outcome ? countSentence(op) : '';
    // probehash looks for a word it holds in the word's home slot only.
    const again = storedAgain(op, slots);
    this.#again.textContent =
      again.length === 0
        ? ''
        : `${quoted(op.text)} is now in ${slotsInWords(again)}: probehash ` +
          'looks for a word that it holds only in the home slot, so it ' +
          'stored it again.';
  }
}
