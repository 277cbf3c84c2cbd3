// The program's menu and its table slot by slot, each row marked with what
// the last operation did there. What it shows is what the program reported
// (table_reports.js); it works out no hash, probe or count of its own.
import { make, tableHead } from '../shared/elements.js';
import { kShortText, shortened, slotMarks } from '../program/operation.js';
import { visibleText } from '../terminal/characters.js';

export class TableView {
  #heading;
  #menu;
  #caption;
  #rows;
  #program = '';
  #choices = []; // the slots' radio buttons, while a slot is chosen

  constructor() {
    this.#heading = make('h2', { id: 'view-heading' }, 'Inside the program');
    this.#menu = make('pre', { class: 'menu', 'aria-label': 'Menu' });
    this.#caption = make('caption', {}, 'The table');
    this.#rows = make('tbody');
  }

  // The elements, in order.
  elements() {
    return [
      this.#heading,
      make('h3', { class: 'menu-heading' }, 'Menu'),
      this.#menu,
      make(
        'table',
        {},
        this.#caption,
        tableHead('Slot', 'Text', 'Last operation'),
        this.#rows,
      ),
    ];
  }

  // A fresh run of `program`: no menu and no slots yet.
  start(program) {
    this.#program = program;
    this.#heading.textContent = `Inside ${program}`;
    this.#menu.textContent = '';
    this.#rows.replaceChildren();
    this.#choices = [];
  }

  // The table's rows, one per slot reported so far.
  get rows() {
    return this.#rows.children;
  }

  // Lets a slot be chosen on the table: a radio button in each row's
  // first cell, of the form `formId`, described by the element
  // `describedBy`; Enter on one calls `enter()`. The arrow keys move
  // between them, as in any group of radio buttons. Returns the one to
  // focus.
  chooseSlots(formId, describedBy, enter) {
    this.stopChoosing();
    for (const [index, row] of Array.from(this.#rows.children).entries()) {
      const radio = make('input', {
        type: 'radio',
        name: 'table-slot',
        form: formId,
        value: String(index),
        'aria-label': `Slot ${index}`,
        'aria-describedby': describedBy,
      });
      radio.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter') return;
        event.preventDefault();
        enter();
      });
      const choice = make('span', { class: 'choice' }, radio, ' ');
      this.#choices.push(choice);
      row.firstChild.prepend(choice);
    }
    return this.#choices[0]?.firstChild ?? null;
  }

  // The slot chosen on the table, or null.
  chosenSlot() {
    const chosen = this.#choices.find((choice) => choice.firstChild.checked);
    return chosen ? Number(chosen.firstChild.value) : null;
  }

  // No slot is chosen on the table any more.
  stopChoosing() {
    for (const choice of this.#choices) choice.remove();
    this.#choices = [];
  }

  showMenu(text) {
    this.#menu.textContent = text;
  }

  // Shows slot `index` of `slots` with the marks of the operation `op`.
  showRow(slots, index, op) {
    let row = this.#rows.children[index];
    if (!row) {
      for (let i = this.#rows.children.length; i <= index; ++i) {
        row = make(
          'tr',
          {},
          make('th', { scope: 'row' }, String(i)),
          make('td', { class: 'text' }),
          make('td', { class: 'marks' }),
        );
        this.#rows.append(row);
      }
    }
    const [, cell, marks] = row.children;
    const text = slots[index];
    cell.replaceChildren(...(text ? textParts(text) : []));
    const lines = slotMarks(op, index);
    marks.textContent = lines.join('; ');
    row.className =
      lines.length === 0 ? '' : op.slot === index ? 'chosen' : 'tested';
    this.#caption.textContent = `${this.#program}'s table: ${slots.length} slots`;
  }
}

// A text for a table cell: shortened when long, with the whole text on
// hover (title), on focus (the cell shows it) and for screen readers.
function textParts(text) {
  const visible = visibleText(text.shown);
  const whole = make('span', { class: 'whole' }, visible);
  if (visible.length <= kShortText && !text.cut) return [whole];
  whole.className = 'whole long';
  const short = make(
    'span',
    { class: 'short', 'aria-hidden': 'true' },
    shortened(text.shown),
  );
  const holder = make(
    'span',
    { class: 'long-text', tabindex: '0', title: visible },
    short,
    whole,
  );
  if (text.cut)
    holder.append(make('span', {}, ` … (${text.size} bytes in all)`));
  return [holder];
}
