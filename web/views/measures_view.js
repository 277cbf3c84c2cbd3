// The measures of the table (measures.js) beside it: the load factor, the
// clusters, drawn on the table's rows too, with the longest named, the home
// slot and distance of every stored text, and in probehash the session's
// averages beside the large-table theory and the program's own counts.
import { headingRow, make, section } from '../shared/elements.js';
import { kAverages, largeTableTheory } from './measures.js';
import { quoted } from '../program/operation.js';

// A figure with two decimals, or a dash where there is none.
const figure = (value) => (value === null ? '—' : value.toFixed(2));

export class MeasuresView {
  #load = make('p', { class: 'load' });
  #clusters = make('p', { class: 'clusters' });
  #storedRows = make('table', { class: 'stored' });
  #storedBox = make('div', { class: 'wide' }, this.#storedRows);
  #averages = make('div', { class: 'averages' });
  #averageRows = make('table');

  constructor() {
    this.#averages.append(
      make('div', { class: 'wide' }, this.#averageRows),
      make(
        'p',
        { class: 'units' },
        'Slots examined counts each slot an operation looked at once. ' +
          'Comparies: is what the program counts: an insert counts one per ' +
          'slot, a search one for its home slot and two for each slot after ' +
          'it (free? then holds?), so a search counts more than it examines. ' +
          'The theory is for a large table with evenly spread home slots; ' +
          'these 12 slots and byte sums are neither, so expect them to differ.',
      ),
    );
  }

  element() {
    return section(
      'measures',
      'Measures',
      this.#load,
      this.#clusters,
      this.#storedBox,
      this.#averages,
    );
  }

  // Shows `measures` (a Measures) of `program`'s table, and draws its
  // clusters on `rows`, the table's rows in slot order.
  show(measures, program, rows) {
    const alpha = measures.loadFactor;
    this.#load.textContent =
      `Load factor: ${measures.words} word${measures.words === 1 ? '' : 's'}` +
      ` / ${measures.slotCount} slots = ${figure(alpha)}`;
    this.#showClusters(measures.clusters, rows);
    this.#showStored(measures.stored);
    this.#averages.hidden = program !== 'probehash';
    if (program === 'probehash') this.#showAverages(measures, alpha);
  }

  #showClusters(clusters, rows) {
    const range = ({ slots }) =>
      `slots ${slots[0]}–${slots[slots.length - 1]} (${slots.length} slots)`;
    this.#clusters.textContent =
      clusters.length === 0
        ? 'Clusters: none (no two taken slots side by side).'
        : `Clusters, runs of taken slots: ${clusters.map(range).join(', ')}. ` +
          `Longest: ${range(clusters[0])}.`;
    Array.from(rows).forEach((row) => {
      row.classList.remove('cluster', 'cluster-first', 'cluster-last');
      row.classList.remove('cluster-longest');
      row.querySelector('.run')?.remove();
    });
    clusters.forEach(({ slots }, n) => {
      slots.forEach((slot, i) => {
        const row = rows[slot];
        if (!row) return;
        row.classList.add('cluster');
        if (i === 0) row.classList.add('cluster-first');
        if (i === slots.length - 1) row.classList.add('cluster-last');
        if (n === 0) row.classList.add('cluster-longest');
        // A bracket beside the slot's number, for those who see no colour.
        const mark = i === 0 ? '┐' : i === slots.length - 1 ? '┘' : '│';
        row.firstElementChild.append(
          make('span', { class: 'run', 'aria-hidden': 'true' }, ` ${mark}`),
        );
      });
    });
  }

  #showStored(stored) {
    const header = headingRow('Slot', 'Text', 'Home', 'Distance');
    this.#storedRows.replaceChildren(
      make('caption', {}, 'Stored texts: home slot and distance'),
      header,
      ...stored.map(({ slot, text, home, distance }) =>
        make(
          'tr',
          {},
          make('th', { scope: 'row' }, String(slot)),
          make('td', { class: 'text' }, quoted(text)),
          make('td', {}, home === null ? '—' : String(home)),
          make('td', {}, distance === null ? '—' : String(distance)),
        ),
      ),
    );
    this.#storedBox.hidden = stored.length === 0;
  }

  #showAverages(measures, alpha) {
    this.#averageRows.replaceChildren(
      make('caption', {}, 'This session, per operation'),
      headingRow(
        'Operation',
        'Count',
        'Slots examined (mean)',
        `Large-table theory, α = ${figure(alpha)}`,
        'Comparies: (mean)',
      ),
      ...kAverages.map(([kind, name]) => {
        const average = measures.average(kind);
        return make(
          'tr',
          { 'data-kind': kind },
          make('th', { scope: 'row' }, name),
          make('td', {}, String(average?.operations ?? 0)),
          make('td', {}, figure(average?.slots ?? null)),
          make('td', {}, figure(largeTableTheory(kind, alpha))),
          make('td', {}, figure(average?.comparisons ?? null)),
        );
      }),
    );
  }
}
