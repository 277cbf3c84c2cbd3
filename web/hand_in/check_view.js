// The teacher's check of hand-ins: files chosen or dropped on the page,
// each read (hand_in.js), run again by the real program and judged again
// (hand_in_check.js), and the class table: each student, the challenges
// met, the operations answered right of judged per kind, the mistakes most
// made, and whether the file's claims hold; with a download as CSV. A file
// that cannot be checked is said, and the others are checked all the same.
// What a file holds is shown as text, never as markup.
import { csvOf } from '../shared/csv.js';
import { download } from '../shared/download.js';
import { make } from '../shared/elements.js';
import { readHandIn } from './hand_in.js';
import { checkHandIn, kKinds } from './hand_in_check.js';

// Mistakes given per student, the most made first.
const kMistakesShown = 3;

export class CheckView {
  #details = make('details', { class: 'check' });
  #picker = make('input', {
    id: 'check-files',
    type: 'file',
    multiple: '',
    accept: '.json,application/json',
  });
  #status = make('p', { class: 'check-status', role: 'status' });
  #problems = make('ul', {
    class: 'check-problems',
    'aria-label': 'Files not checked',
  });
  #table = make('table', { class: 'class-table', hidden: '' });
  #common = make('p', { class: 'check-common' });
  #csv = make('button', { type: 'button' }, 'Download as CSV');
  // The class table takes the whole window: it has a column per kind of
  // operation, too many for the column beside the terminal.
  #dialog = make('dialog', {
    class: 'class-dialog',
    'aria-labelledby': 'class-heading',
  });
  #showTable = make(
    'button',
    { type: 'button', hidden: '' },
    'Show the class table',
  );
  #moduleOf;
  #rows = []; // the CSV's rows after its header
  #checking = Promise.resolve();

  // `moduleOf(program)`: a promise of the program's compiled module.
  constructor(moduleOf) {
    this.#moduleOf = moduleOf;
    this.#picker.addEventListener('change', () => {
      this.check(Array.from(this.#picker.files));
    });
    this.#csv.addEventListener('click', () => this.#downloadCsv());
    this.#showTable.addEventListener('click', () => this.#dialog.showModal());
    const close = make('button', { type: 'button' }, 'Close');
    close.addEventListener('click', () => this.#dialog.close());
    this.#dialog.append(
      make('h3', { id: 'class-heading' }, 'The class'),
      this.#problems,
      make(
        'div',
        {
          class: 'class-table-box',
          tabindex: '0',
          role: 'region',
          'aria-label': 'The class table',
        },
        this.#table,
      ),
      this.#common,
      make('div', { class: 'buttons' }, this.#csv, close),
    );
    // Files dropped anywhere on the page are checked.
    document.addEventListener('dragover', (event) => {
      if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
    });
    document.addEventListener('drop', (event) => {
      if (!event.dataTransfer?.files.length) return;
      event.preventDefault();
      this.#details.open = true;
      this.check(Array.from(event.dataTransfer.files));
    });
  }

  // The tool, folded until opened, for the teacher's section.
  element() {
    this.#details.append(
      make('summary', {}, 'Check hand-ins'),
      make(
        'p',
        {},
        "Choose the students' files, or drop them on the page: each is run " +
          'again by the program and every answer judged again.',
      ),
      make('label', { for: 'check-files' }, 'Hand-in files'),
      this.#picker,
      this.#status,
      make('div', { class: 'buttons' }, this.#showTable),
      this.#dialog,
    );
    return this.#details;
  }

  // Checks `files` (File objects, or anything with name and text()), one
  // after another; resolves once all are in the table.
  check(files) {
    this.#checking = this.#checking.then(() => this.#check(files));
    return this.#checking;
  }

  async #check(files) {
    const started = performance.now();
    this.#status.textContent = `Checking ${files.length} file${files.length === 1 ? '' : 's'}…`;
    const texts = await Promise.all(
      files.map((file) => file.text().catch(() => null)),
    );
    const sorted = files
      .map((file, i) => ({ name: file.name, text: texts[i] }))
      .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
    const results = [];
    const problems = [];
    for (const { name, text } of sorted) {
      const read =
        text === null ? { problem: 'it cannot be read' } : readHandIn(text);
      if (read.problem) {
        problems.push({ name, problem: read.problem });
        continue;
      }
      try {
        results.push({
          name,
          ...(await checkHandIn(read.handIn, this.#moduleOf)),
        });
      } catch (error) {
        problems.push({
          name,
          problem: `the program could not run it: ${error.message}`,
        });
      }
    }
    this.#show(results, problems);
    const ms = Math.round(performance.now() - started);
    this.#status.textContent =
      `Checked ${results.length} of ${files.length} file` +
      `${files.length === 1 ? '' : 's'} in ${ms} ms` +
      (problems.length > 0
        ? `; ${problems.length} could not be checked.`
        : '.');
  }

  #show(results, problems) {
    this.#problems.replaceChildren(
      ...problems.map(({ name, problem }) =>
        make('li', {}, `${name}: not checked, ${problem}.`),
      ),
    );
    const header = [
      'Student',
      'File',
      'Lines',
      'Challenges met',
      ...kKinds.map((k) => `${k}: right of judged`),
      'Mistakes most made',
      'Claims',
    ];
    this.#rows = results.map((r) => [
      r.student,
      r.name,
      r.lines,
      r.met.map((c) => `${c.name} (seed ${c.seed})`).join('; '),
      ...kKinds.map((k) =>
        r.kinds[k].judged === 0
          ? ''
          : `${r.kinds[k].right} of ${r.kinds[k].judged}`,
      ),
      mostMade(r.mistakes, kMistakesShown),
      r.difference === null ? 'as replayed' : `differ: ${r.difference}`,
    ]);
    this.#header = header;
    this.#table.replaceChildren(
      make(
        'caption',
        {},
        `The class: ${results.length} hand-in${results.length === 1 ? '' : 's'}`,
      ),
      make(
        'thead',
        {},
        make('tr', {}, ...header.map((h) => make('th', { scope: 'col' }, h))),
      ),
      make(
        'tbody',
        {},
        ...this.#rows.map((row, i) =>
          make(
            'tr',
            { class: results[i].difference === null ? '' : 'marked' },
            make('th', { scope: 'row' }, row[0] || '(no name)'),
            ...row.slice(1).map((cell) => make('td', {}, String(cell))),
          ),
        ),
      ),
    );
    this.#table.hidden = results.length === 0;
    this.#csv.hidden = results.length === 0;
    this.#showTable.hidden = false;
    if (!this.#dialog.open) this.#dialog.showModal();
    const all = {};
    for (const r of results) {
      for (const [name, n] of Object.entries(r.mistakes)) {
        all[name] = (all[name] ?? 0) + n;
      }
    }
    this.#common.textContent =
      results.length === 0
        ? ''
        : Object.keys(all).length === 0
          ? 'No mistakes in the class.'
          : `Mistakes most made in the class: ${mostMade(all, 5)}.`;
  }

  #header = [];

  #downloadCsv() {
    download(
      csvOf([this.#header, ...this.#rows]),
      'text/csv',
      'hashdemo-class.csv',
    );
  }
}

// The `count` mistakes of `mistakes` ({name: times}) made most, with how
// often: "wrong modulus (3), forgotten probe (1)".
function mostMade(mistakes, count) {
  return Object.entries(mistakes)
    .sort((a, b) => b[1] - a[1] || (a[0] < b[0] ? -1 : 1))
    .slice(0, count)
    .map(([name, n]) => `${name} (${n})`)
    .join(', ');
}
