// The page in another page's frame: with `embed=1` in its address's
// fragment it takes a compact layout (embed.css: the terminal and the view
// of the table, without the page's heading, help, log and transcript), and
// tells the page around it its height whenever that changes, so that the
// frame can fit it. The "Copy embed code" button gives the markup that
// embeds the page as it is, program and script included (embed_code.js).
import { make, section } from '../shared/elements.js';
import { embedCode } from './embed_code.js';

// `embedded`: whether the address asks for the compact layout; `script`:
// {step(), run()}, the script box's buttons, which the page around may
// press too (the side-by-side page, compare.js).
export function fitEmbedded(embedded, script) {
  if (!embedded) return;
  document.documentElement.classList.add('embedded');
  if (window.parent === window) return;
  addEventListener('message', (event) => {
    if (event.source !== window.parent) return;
    const what = event.data?.hashdemoScript;
    if (what === 'step') script.step();
    if (what === 'run') script.run();
  });
  let told = 0;
  const tell = () => {
    const height = Math.ceil(
      document.documentElement.getBoundingClientRect().height,
    );
    if (height === told) return;
    told = height;
    // Only a height: nothing that the page around may not know.
    window.parent.postMessage({ hashdemoHeight: height }, '*');
  };
  new ResizeObserver(tell).observe(document.documentElement);
}

export class EmbedBox {
  #code = make('textarea', {
    class: 'embed-code',
    readonly: '',
    rows: '6',
    'aria-label': 'Embed code',
  });
  #note = make('p', { class: 'note', role: 'status' });
  #link;
  #program;

  // `link()`: the address of the page as it is, with `embed=1` in its
  // fragment; `program()`: the program shown.
  constructor(link, program) {
    this.#link = link;
    this.#program = program;
    this.#code.hidden = true;
  }

  element() {
    const copy = make('button', { type: 'button' }, 'Copy embed code');
    copy.addEventListener('click', () => this.#copy());
    return section(
      'embed',
      'Embed',
      make(
        'p',
        {},
        'The markup that shows this program and script in a course ' +
          'page: the terminal and the table, in a frame that fits its height.',
      ),
      make('div', { class: 'buttons' }, copy),
      this.#code,
      this.#note,
    );
  }

  async #copy() {
    const code = embedCode(this.#link(), this.#program());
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
