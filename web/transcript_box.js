// The transcript's buttons: copy it, or download it as a file.
import { make, section } from './elements.js';

export class TranscriptBox {
  #note = make('p', { class: 'note', role: 'status' });
  #transcript;
  #name;

  // `transcript()`: the Transcript of the run now shown; `name()`: the
  // program's name.
  constructor(transcript, name) {
    this.#transcript = transcript;
    this.#name = name;
  }

  element() {
    const copy = make('button', { type: 'button' }, 'Copy transcript');
    const download = make('button', { type: 'button' }, 'Download transcript');
    copy.addEventListener('click', () => this.#copy());
    download.addEventListener('click', () => this.#download());
    return section(
      'transcript',
      'Transcript',
      make(
        'p',
        {},
        'Everything the program wrote, byte for byte, CR LF ' +
          'line ends included (what you typed is not part of it).',
      ),
      make('div', { class: 'buttons' }, copy, download),
      this.#note,
    );
  }

  clear() {
    this.#note.textContent = '';
  }

  async #copy() {
    const transcript = this.#transcript();
    try {
      await navigator.clipboard.writeText(
        new TextDecoder().decode(transcript.bytes()),
      );
      this.#note.textContent = `Copied ${transcript.size} bytes.`;
    } catch {
      this.#note.textContent =
        'The browser does not allow copying here: use Download.';
    }
  }

  #download() {
    const transcript = this.#transcript();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(
      new Blob([transcript.bytes()], { type: 'text/plain' }),
    );
    link.download = `${this.#name()}-transcript.txt`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    this.#note.textContent = `Downloaded ${transcript.size} bytes.`;
  }
}
