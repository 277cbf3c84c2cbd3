// The timeline's controls: Back and Forward a line, and a choice of any
// point of the session. A move starts the program again and gives it the
// lines up to that point (`replay`), so that the terminal, the table, the
// log and the transcript show what a fresh run of those lines shows.
import { make, section } from '../shared/elements.js';
import { drawnAtNextFrame } from '../shared/frame.js';
import { quoted } from '../program/operation.js';
import { lineEndOf } from '../shared/bytes.js';
import { visiblePieces } from '../views/student_output.js';

// The most points the choice lists besides the start: a select of a
// million options (a Run of a long script) takes Chromium half a minute
// to make, and more than a call takes arguments; 10,000 take a fraction
// of a second.
const kChoices = 10000;

export class TimelineView {
  #back = make('button', { type: 'button', id: 'timeline-back' }, 'Back');
  #forward = make(
    'button',
    { type: 'button', id: 'timeline-forward' },
    'Forward',
  );
  #choice = make('select', { id: 'timeline-point' });
  #go = make('button', { type: 'button', id: 'timeline-go' }, 'Go there');
  #said = make('p', { class: 'timeline-said', role: 'status' });
  #timeline;
  #replay;
  #target = null; // the point a move is under way to
  #listed = 1; // the first point listed after the start
  #drawSoon = drawnAtNextFrame(() => this.#draw());

  // `timeline`: the page's Timeline; `replay(k)`: starts the program again
  // and gives it the timeline's lines 1..k.
  constructor(timeline, replay) {
    this.#timeline = timeline;
    this.#replay = replay;
    this.#back.addEventListener('click', () => this.#move(-1));
    this.#forward.addEventListener('click', () => this.#move(1));
    this.#go.addEventListener('click', () =>
      this.goTo(Number(this.#choice.value)),
    );
    this.#choice.append(make('option', { value: '0' }, 'the start'));
    this.show();
  }

  element() {
    return section(
      'timeline',
      'Timeline',
      make(
        'p',
        {},
        'Go back to any point of the session: the program starts again ' +
          'and reads the lines up to it.',
      ),
      make(
        'div',
        { class: 'buttons' },
        this.#back,
        this.#forward,
        make('label', { for: 'timeline-point' }, 'Point'),
        this.#choice,
        this.#go,
      ),
      this.#said,
    );
  }

  // The point a move is under way to, or null.
  get target() {
    return this.#target;
  }

  // Starts the program again with the lines up to point `k`.
  goTo(k) {
    const count = this.#timeline.lines.length;
    if (!(k >= 0 && k <= count)) return;
    this.#target = k;
    this.#said.textContent = '';
    this.#replay(k);
    this.show();
  }

  // The controls as the timeline stands, drawn once per frame however
  // many lines come: a select updates all its options when one is chosen.
  // (A 2,000-line Run, profiled in Chromium: 2,711 ms in the controls drawn
  // per line, 94 ms per frame.) A move that has arrived is said at once.
  show() {
    const { lines, at } = this.#timeline;
    if (this.#target !== null && this.#target === at) {
      this.#target = null;
      this.#said.textContent =
        at === 0
          ? `At the start: the program has read no line (${lines.length} ` +
            'kept).'
          : `At line ${at} of ${lines.length}: the program has read ` +
            `${at === 1 ? 'line 1' : `lines 1 to ${at}`} afresh.`;
    }
    this.#drawSoon();
  }

  #draw() {
    const { lines, at } = this.#timeline;
    // Only the options of lines that changed are made again, so that a
    // long session costs one option per line read; of a session longer
    // than kChoices lines, the choice lists its last kChoices points.
    const from = this.#timeline.takeChangedFrom();
    const first = Math.max(1, lines.length - kChoices + 1);
    const options = this.#choice.options;
    // Option i > 0 is the point after line #listed + i - 1. Where the
    // list would start later than the points it must list, it is made anew.
    const last = () => this.#listed + options.length - 2;
    while (options.length > 1 && (last() > from || this.#listed > first)) {
      options[options.length - 1].remove();
    }
    while (options.length > 1 && this.#listed < first) {
      options[1].remove();
      this.#listed += 1;
    }
    if (options.length === 1) this.#listed = first;
    const after = last() + 1;
    const added = [];
    for (let k = after; k <= lines.length; ++k) {
      added.push(
        make(
          'option',
          { value: String(k) },
          `after line ${k}: ${quoted({ shown: shownLine(this.#timeline.bytesOf(k - 1)) })}`,
        ),
      );
    }
    this.#choice.append(...added); // at most kChoices: arguments enough
    // After the start, the option of the point after line k, where it is
    // listed; else none is chosen.
    if (this.#target === null) {
      this.#choice.selectedIndex =
        at === 0 ? 0 : at >= first ? at - first + 1 : -1;
    }
    this.#setEnabled(this.#back, at > 0);
    this.#setEnabled(this.#forward, at < lines.length);
  }

  // The run was replaced by one that is no move (Restart, another
  // program): no move is under way.
  forgetMove() {
    this.#target = null;
  }

  #move(step) {
    const at = this.#target ?? this.#timeline.at;
    const k = at + step;
    if (k < 0 || k > this.#timeline.lines.length) {
      this.#said.textContent =
        step < 0 ? 'Already at the start.' : 'Already at the last line.';
      return;
    }
    this.goTo(k);
  }

  // A button that cannot act stays in the tab order, said to be unavailable.
  #setEnabled(button, enabled) {
    button.setAttribute('aria-disabled', String(!enabled));
  }
}

// A line's `bytes` (with its line feed) as the list shows them: the text
// typed; or, where a byte before the line end is a control byte (a lone
// carriage return, a byte 26) or no UTF-8, the text that the script box
// shows for a graded session's line, with such bytes as \r, \x1A and a
// backslash as \\, rather than as nothing or a box.
function shownLine(bytes) {
  const pieces = visiblePieces(
    bytes.subarray(0, bytes.length - lineEndOf(bytes).length),
  );
  const plain = pieces.every(
    (piece) => !piece.text.startsWith('\\') || piece.text === '\\\\',
  );
  return pieces
    .map((piece) => (plain && piece.text === '\\\\' ? '\\' : piece.text))
    .join('');
}
