// The script box: lines to send to the program as if typed at its prompts,
// written in the box or opened from a file, sent a command at a time (Step)
// or all at once (Run), with a link that carries them.
import { make, section } from './elements.js';
import { Script } from './script.js';

export class ScriptBox {
  #text = make('textarea', {
    id: 'script-text',
    rows: '5',
    spellcheck: 'false',
  });
  #file = make('input', {
    id: 'script-file',
    type: 'file',
    accept: '.txt,text/plain',
  });
  #stepButton = make('button', { type: 'button' }, 'Step');
  #runButton = make('button', { type: 'button' }, 'Run');
  #position = make('p', { class: 'position' });
  #share = make('a', { class: 'share' }, 'Link to this script');
  #script = new Script();
  #program = '';
  #running = false;
  #sending = Promise.resolve(); // the Step or Run under way
  #type;
  #asksForCommand;
  #address;

  // `type(data)`: hands data to the running program as typed keys, "\r"
  // for Enter; `asksForCommand()`: whether the program's last words are
  // its command prompt; `address`: the page's PageAddress.
  constructor(type, asksForCommand, address) {
    this.#type = type;
    this.#asksForCommand = asksForCommand;
    this.#address = address;
    this.#text.addEventListener('input', () => this.#changed());
    this.#file.addEventListener('change', () => this.#openFile());
    this.#stepButton.addEventListener('click', () => this.step());
    this.#runButton.addEventListener('click', () => this.run());
    const script = address.script;
    if (script !== null) this.#text.value = script;
    this.#changed();
  }

  element() {
    return section(
      'script',
      'Script',
      make(
        'label',
        { for: 'script-text' },
        'Input lines, one per line, as typed at the prompts',
      ),
      this.#text,
      make('label', { for: 'script-file' }, 'Open a file of lines'),
      this.#file,
      make('div', { class: 'buttons' }, this.#stepButton, this.#runButton),
      this.#position,
      this.#share,
    );
  }

  get script() {
    return this.#script;
  }

  // A fresh run of `program`: the script starts again from its first line.
  start(program) {
    this.#program = program;
    this.#running = true;
    this.#changed();
  }

  // The run has ended: nothing more can be sent to it.
  end() {
    this.#running = false;
    this.#showPosition();
  }

  // Sends one command: the next line and, as long as the program then asks
  // for a text rather than a command, the lines after it. Steps asked for
  // while one is under way follow it in turn.
  step() {
    this.#sending = this.#sending.then(() => this.#stepOnce());
    return this.#sending;
  }

  // Sends all the lines not sent yet, after any step under way.
  run() {
    this.#sending = this.#sending.then(() => {
      if (!this.#running) return;
      this.#type(
        this.#script
          .takeRest()
          .map((line) => `${line}\r`)
          .join(''),
      );
      this.#showPosition();
    });
    return this.#sending;
  }

  async #stepOnce() {
    if (!this.#running || this.#script.left === 0) return;
    do {
      this.#type(`${this.#script.takeLine()}\r`);
      // The program runs on a typed line at once, before any timer.
      await new Promise((resolve) => setTimeout(resolve, 0));
    } while (this.#running && this.#script.left > 0 && !this.#asksForCommand());
    this.#showPosition();
  }

  #changed() {
    this.#script.text = this.#text.value;
    this.#share.href = this.#address.linkTo(this.#program, this.#text.value);
    this.#showPosition();
  }

  #showPosition() {
    this.#position.textContent = this.#script.position();
    this.#stepButton.disabled = this.#runButton.disabled =
      !this.#running || this.#script.left === 0;
  }

  async #openFile() {
    const [file] = this.#file.files;
    if (!file) return;
    this.#text.value = await file.text();
    this.#changed();
  }
}
