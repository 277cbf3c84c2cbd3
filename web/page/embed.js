// The page in another page's frame: with `embed=` in its address's
// fragment it takes a compact layout (embed.css) that shows the terminal
// and the table, and of the rest only the sections that the address names
// (kEmbedSections) and the goal of a challenge it carries: never a
// teacher's control, nor the choice of program. It tells the page around
// it its height whenever that changes, so that the frame can fit it, and
// tells it only that page: the one whose origin asked (the embed code's
// script asks on every load of the frame), or else the origin the frame
// was opened from. The teacher's "Embed in a course page" box gives the
// markup that embeds the page as it is (embed_code.js), with the sections
// the teacher ticks.
import { kEmbedSections } from './address.js';
import { make } from '../shared/elements.js';
import { embedCode } from './embed_code.js';

// What the teacher may add to the terminal and the table, by name.
const kSectionNames = {
  last: 'The last operation explained',
  measures: 'The measures',
  practice: 'Practice: predict mode and its score',
  script: 'The script box, with Step and Run',
  timeline: 'The timeline',
};

// The sections of the view that a page in a frame shows whatever the
// address says.
const kAlwaysShown = ['challenge'];

// Takes the compact layout, with the view's sections hidden but for those
// in `sections` (a Set of names of kEmbedSections).
export function showSections(sections) {
  document.documentElement.classList.add('embedded');
  for (const part of document.querySelectorAll('#view > section')) {
    const name = part.getAttribute('aria-labelledby').replace(/-heading$/, '');
    if (!kAlwaysShown.includes(name) && !sections.has(name)) part.hidden = true;
  }
}

// The origin of `address`, where it is a web page's (http or https), or
// null.
function webOrigin(address) {
  try {
    const url = new URL(address);
    return ['http:', 'https:'].includes(url.protocol) ? url.origin : null;
  } catch {
    return null;
  }
}

// Tells the page around this one its height, and takes Step and Run from
// it. `script`: {step(), run()}, the script box's buttons, which the page
// around may press too (the side-by-side page, compare.js).
export function fitEmbedded(script) {
  if (window.parent === window) return;
  // The origin the height goes to: the page around's, once it has asked;
  // until then that of the page the frame was opened from, if any.
  let target = webOrigin(document.referrer);
  let told = 0;
  const tell = () => {
    if (target === null) return;
    const height = Math.ceil(
      document.documentElement.getBoundingClientRect().height,
    );
    if (height === told) return;
    told = height;
    // Only a height, and only to that page. A page opened from files has
    // no origin to name.
    window.parent.postMessage(
      { hashdemoHeight: height },
      target === 'null' ? '*' : target,
    );
  };
  addEventListener('message', (event) => {
    if (event.source !== window.parent) return;
    if (event.data?.hashdemoHello) {
      target = event.origin;
      told = 0;
      tell();
    }
    const what = event.data?.hashdemoScript;
    if (what === 'step') script.step();
    if (what === 'run') script.run();
  });
  new ResizeObserver(tell).observe(document.documentElement);
}

// A frame id that no other element of a course page has: one of 16^12.
function frameId() {
  const digits = Array.from({ length: 12 }, () =>
    Math.floor(Math.random() * 16).toString(16),
  );
  return `hashdemo-${digits.join('')}`;
}

export class EmbedBox {
  #code = make('textarea', {
    class: 'embed-code',
    readonly: '',
    rows: '6',
    'aria-label': 'Embed code',
  });
  #note = make('p', { class: 'note', role: 'status' });
  // [name, box] of each section the teacher may tick.
  #boxes = kEmbedSections.map((name) => [
    name,
    make('input', {
      type: 'checkbox',
      name: 'embed-section',
      value: name,
      id: `embed-${name}`,
    }),
  ]);
  #link;
  #program;

  // `link(sections)`: the address of the page as it is, for a frame that
  // shows `sections` (a Set of names); `program()`: the program shown.
  constructor(link, program) {
    this.#link = link;
    this.#program = program;
    this.#code.hidden = true;
  }

  element() {
    const copy = make('button', { type: 'button' }, 'Copy embed code');
    copy.addEventListener('click', () => this.#copy());
    return make(
      'details',
      { class: 'embed' },
      make('summary', {}, 'Embed in a course page'),
      make(
        'p',
        {},
        'The markup that shows this program in a course page: the ' +
          'terminal and the table, in a frame that fits its height, and ' +
          'the sections ticked here.',
      ),
      make(
        'fieldset',
        { class: 'sections' },
        make('legend', {}, 'Also show'),
        ...this.#boxes.map(([name, box]) =>
          make(
            'div',
            {},
            box,
            make('label', { for: `embed-${name}` }, ` ${kSectionNames[name]}`),
          ),
        ),
      ),
      make('div', { class: 'buttons' }, copy),
      this.#code,
      this.#note,
    );
  }

  async #copy() {
    const sections = new Set(
      this.#boxes.filter(([, box]) => box.checked).map(([name]) => name),
    );
    const code = embedCode(this.#link(sections), this.#program(), frameId());
    this.#code.value = code;
    this.#code.hidden = false;
    try {
      await navigator.clipboard.writeText(code);
      this.#note.textContent = 'Copied the embed code.';
    } catch {
      this.#code.select();
      this.#note.textContent =
        'The browser does not allow copying here: copy the code from the box.';
    }
  }
}
