// The transcript's buttons: copy it, or download it as a file; or
// download the session, the transcript with the lines the program read.
import { download } from '../shared/download.js';
import { make, section } from '../shared/elements.js';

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
    const session = make(
      'button',
      { type: 'button' },
      'Download with typed input',
    );
    copy.addEventListener('click', () => this.#copy());
    download.addEventListener('click', () => {
      const transcript = this.#transcript();
      this.#download(transcript.bytes(), 'transcript');
      this.#note.textContent = `Downloaded ${transcript.size} bytes.`;
    });
    session.addEventListener('click', () => {
      const bytes = this.#transcript().session();
      this.#download(bytes, 'session');
      this.#note.textContent =
        `Downloaded ${bytes.length} bytes, ` +
        'what the program wrote with what it read.';
    });
    return section(
      'transcript',
      'Transcript',
      make(
        'p',
        {},
        'Everything the program wrote, byte for byte, CR LF ' +
          'line ends included (what you typed is not part of it); or ' +
          'the session as the terminal showed it, each line the program ' +
          'read after its prompt.',
      ),
      make('div', { class: 'buttons' }, copy, download, session),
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

  // Downloads `bytes` as <program>-`kind`.txt.
  #download(bytes, kind) {
    download(bytes, 'text/plain', `${this.#name()}-${kind}.txt`);
  }
}
