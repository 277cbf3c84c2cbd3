// The student's side of a hand-in: the name to put on it, "Download my
// work" (the hand-in file of hand_in.js) and "Clear my work". The work is
// kept in the browser across reloads until it is cleared.
import { download } from '../shared/download.js';
import { make, section } from '../shared/elements.js';
import { forgetSetting, readSetting, writeSetting } from '../page/settings.js';

export const kWorkSetting = 'hashdemo-work';

export class HandInView {
  #name = make('input', {
    id: 'hand-in-name',
    type: 'text',
    autocomplete: 'name',
    size: '24',
  });
  #note = make('p', { class: 'hand-in-note', role: 'status' });
  #handIn;
  #cleared;

  // `work()`: the page's Work; `handIn()`: the hand-in object to save;
  // `cleared()`: told once the work is cleared.
  constructor(work, handIn, cleared) {
    this.#handIn = handIn;
    this.#cleared = cleared;
    this.#name.value = work().student;
    this.#name.addEventListener('input', () => {
      work().student = this.#name.value;
    });
  }

  element() {
    const download = make('button', { type: 'button' }, 'Download my work');
    const clear = make('button', { type: 'button' }, 'Clear my work');
    download.addEventListener('click', () => this.#download());
    clear.addEventListener('click', () => this.#clear());
    return section(
      'hand-in',
      'Hand in',
      make(
        'p',
        {},
        'Your work (every line the program read, your predictions and ' +
          'traces, your challenges) stays in this browser until you clear ' +
          'it. Download it to hand it in.',
      ),
      make('label', { for: 'hand-in-name' }, 'Your name'),
      this.#name,
      make('div', { class: 'buttons' }, download, clear),
      this.#note,
    );
  }

  #download() {
    const handIn = this.#handIn();
    const text = `${JSON.stringify(handIn, null, 2)}\n`;
    const name = `hashdemo-work-${
      handIn.student.replace(/[^\p{L}\p{N}_-]+/gu, '-') || 'my'
    }.json`;
    download(text, 'application/json', name);
    const lines = handIn.runs.reduce((n, run) => n + run.lines.length, 0);
    this.#note.textContent =
      `Saved ${name}: ${lines} line${lines === 1 ? '' : 's'} ` +
      `in ${handIn.runs.length} run${handIn.runs.length === 1 ? '' : 's'}.`;
  }

  #clear() {
    forgetSetting(kWorkSetting);
    this.#cleared();
    this.#name.value = '';
    this.#note.textContent = 'Your work is cleared.';
  }
}

// The work kept in the browser, as text, or null.
export function keptWork() {
  return readSetting(kWorkSetting);
}

// Keeps `text`, the work, in the browser.
export function keepWork(text) {
  writeSetting(kWorkSetting, text);
}
