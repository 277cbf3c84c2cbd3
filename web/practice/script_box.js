// The script box: lines to send to the program as if typed at its prompts,
// written in the box or opened from a file, sent a command at a time (Step)
// or all at once (Run), with a link that carries them. Lines once sent stay
// sent, marked beside the box; an edit of them is said, with a way to start
// again from the top. The box is kept across reloads until Clear. A link
// from hashgrade that carries its session's input byte for byte fills the
// box with that session, which goes as those bytes until the box is edited.
import { make, section } from '../shared/elements.js';
import { decodeFile, Script } from './script.js';
import {
  forgetSetting,
  kProgramSetting,
  kScriptSetting,
  readSetting,
  writeSetting,
} from '../page/settings.js';
import { kCommandPrompt } from '../program/programs.js';

// The marks are made a block of lines at a time: those of the block in
// view and of the blocks before and after it.
const kMarksBlock = 200;

export class ScriptBox {
  #text = make('textarea', {
    id: 'script-text',
    rows: '5',
    spellcheck: 'false',
    wrap: 'off',
  });
  #marks = make('pre', { class: 'script-marks', 'aria-hidden': 'true' });
  #marksShown = ''; // what the marks show: "next count first"
  #topLine = 0; // the first line in view, as the box was last scrolled
  #file = make('input', {
    id: 'script-file',
    type: 'file',
    accept: '.txt,text/plain',
  });
  #stepButton = make('button', { type: 'button' }, 'Step');
  #runButton = make('button', { type: 'button' }, 'Run');
  #clearButton = make('button', { type: 'button' }, 'Clear');
  #position = make('p', { class: 'position' });
  #notice = make('p', { class: 'script-notice', role: 'status' });
  // What a graded session in the box is, while it is there.
  #sessionNote = make('p', { class: 'script-session', hidden: '' });
  #againButton = make('button', { type: 'button' }, 'Start again from the top');
  #editNote = make(
    'div',
    { class: 'script-edited', role: 'status', hidden: '' },
    make(
      'p',
      {},
      'Lines that were sent are changed: the program has them as they ' +
        'were sent, and the next line sent is the one marked ▶. Start ' +
        'again from the top to send the script as it is now.',
    ),
    this.#againButton,
  );
  #share = make('a', { class: 'share' }, 'Link to this script');
  #script = new Script();
  #program = '';
  #running = false;
  #sending = Promise.resolve(); // the Step or Run under way
  #terminal;
  #address;

  // `terminal`: {send(lines), hands whole lines to the running program,
  // each its bytes exactly (LineDiscipline.send's); prompt(), the prompt
  // the program asks at now or null; typing(), whether keys are typed or
  // wait in the terminal; answered(), resolves once no prediction is asked;
  // restart(), runs the program afresh}; `address`: the page's PageAddress.
  constructor(terminal, address) {
    this.#terminal = terminal;
    this.#address = address;
    this.#text.addEventListener('input', () => this.#userEdited());
    this.#text.addEventListener('scroll', () => this.#scrolled());
    this.#file.addEventListener('change', () => this.#openFile());
    this.#stepButton.addEventListener('click', () => this.step());
    this.#runButton.addEventListener('click', () => this.run());
    this.#clearButton.addEventListener('click', () => this.#clear());
    this.#againButton.addEventListener('click', () => terminal.restart());
    // A link's session or script, or else the box as it was left.
    const script = address.readScript();
    const input = address.readInput();
    if (input !== null) {
      // Not kept for the page without the link: there its escapes would
      // be typed text, and the session another one.
      this.#text.value = this.#script.holdSession(input.bytes);
    } else if (script?.broken) {
      this.#notice.textContent =
        "The address's script could not be read: its encoding is broken. " +
        'The box is left empty.';
    } else if (script !== null) {
      this.#text.value = script.text;
      writeSetting(kScriptSetting, script.text);
    } else if (!address.embedded) {
      // A page in another page's frame has only its link's script.
      this.#text.value = readSetting(kScriptSetting) ?? '';
    }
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
      make('div', { class: 'script-lines' }, this.#marks, this.#text),
      make('label', { for: 'script-file' }, 'Open a file of lines'),
      this.#file,
      make(
        'div',
        { class: 'buttons' },
        this.#stepButton,
        this.#runButton,
        this.#clearButton,
      ),
      this.#position,
      this.#sessionNote,
      this.#notice,
      this.#editNote,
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
    this.#script.restart();
    this.#changed();
  }

  // The program was started again with `lines`: the script goes on after
  // them where they are its first lines.
  resume(lines) {
    this.#script.resume(lines);
    this.#showPosition();
  }

  // The run has ended: nothing more can be sent to it.
  end() {
    this.#running = false;
    this.#showPosition();
  }

  // The program wrote something: the prompt it asks at may have changed.
  refresh() {
    this.#showPositionText();
  }

  // Sends one command: the next line and, as long as the program then asks
  // for a text rather than a command, the lines after it. Steps asked for
  // while one is under way follow it in turn.
  step() {
    return this.#after(() => this.#stepOnce());
  }

  // Sends all the lines not sent yet, after any step under way.
  run() {
    return this.#after(() => {
      if (!this.#readyForCommand()) return;
      // Taken once sent: lines that could not be sent are still to send.
      this.#terminal.send(this.#script.pieces());
      this.#script.takeRest();
      this.#showPosition();
    });
  }

  // Runs `send` once the Step or Run under way is done. One that fails is
  // said, and the next goes on after it all the same.
  #after(send) {
    this.#sending = this.#sending.then(send).catch((error) => {
      this.#notice.textContent = `The script could not be sent: ${error.message}`;
      this.#showPosition();
    });
    return this.#sending;
  }

  async #stepOnce() {
    if (!this.#readyForCommand()) return;
    do {
      this.#terminal.send(this.#script.pieces(1));
      this.#script.takeLine();
      // The program runs on a typed line at once, before any timer, unless
      // a prediction is asked first: then once it is answered.
      await new Promise((resolve) => setTimeout(resolve, 0));
      await this.#terminal.answered();
      await new Promise((resolve) => setTimeout(resolve, 0));
    } while (
      this.#running &&
      this.#script.left > 0 &&
      this.#terminal.prompt() !== kCommandPrompt
    );
    this.#showPosition();
  }

  // Whether the next line can go as a command: the program asks for one,
  // and nothing typed in the terminal would join it. If not, says why.
  #readyForCommand() {
    if (!this.#running || this.#script.left === 0) return false;
    const prompt = this.#terminal.prompt();
    let why = '';
    if (this.#terminal.typing()) {
      why =
        'Keys typed in the terminal are not yet read: finish that line ' +
        'with Enter, then send the script.';
    } else if (prompt === null) {
      // Its module is still being loaded.
      why =
        'The program has not asked for a command yet: send the script ' +
        'once it does.';
    } else if (prompt !== kCommandPrompt) {
      why =
        `The program asks "${prompt.trimEnd()}", not for a ` +
        'command: answer it in the terminal, then send the script.';
    }
    this.#notice.textContent = why;
    return why === '';
  }

  // The user changed the box: it is kept for a reload, and the address no
  // longer carries a script, whose text it would restore.
  #userEdited() {
    writeSetting(kScriptSetting, this.#text.value);
    this.#address.forgetScript();
    this.#changed();
  }

  // Empties the box and forgets it and the chosen program.
  #clear() {
    this.#text.value = '';
    forgetSetting(kScriptSetting);
    forgetSetting(kProgramSetting);
    this.#address.forgetScript();
    this.#changed();
  }

  #changed() {
    const held = this.#script.sessionBytes;
    this.#script.text = this.#text.value;
    const input = this.#script.sessionBytes;
    this.#sessionNote.textContent = this.#script.describeSession();
    this.#sessionNote.hidden = input === null;
    if (held !== null && input === null) {
      this.#notice.textContent =
        "The box no longer holds hashgrade's session: its lines go as " +
        'typed, each with a line feed.';
    }
    this.#share.href = this.#address.linkTo(
      this.#program,
      this.#text.value,
      input,
    );
    this.#showPosition();
  }

  // The position, the buttons, the marks of the lines sent and of the
  // next, and whether lines sent were edited.
  #showPosition() {
    const script = this.#script;
    this.#showPositionText();
    this.#stepButton.disabled = this.#runButton.disabled =
      !this.#running || script.left === 0;
    this.#showMarks();
    this.#editNote.hidden = !script.editedSent;
  }

  // The box was scrolled: the marks go with it.
  #scrolled() {
    const lineHeight = parseFloat(getComputedStyle(this.#text).lineHeight);
    this.#topLine = Math.floor(this.#text.scrollTop / lineHeight) || 0;
    this.#showMarks();
    this.#marks.scrollTop = this.#text.scrollTop;
  }

  // One mark a line for the lines in view and some hundreds around them;
  // the lines further away are room of their height above and below, so
  // that the marks scroll as far as the box. Made again only when the
  // lines sent, their count or the lines around the view change, not for
  // each character typed within a line. (A box of 100,000 lines,
  // Chromium: 0.8 s a character typed with a mark a line made each time;
  // the layout of 1,000,000 marks after a Run took seconds.)
  #showMarks() {
    const count = this.#script.lines.length;
    const next = this.#script.next;
    const block = Math.floor(this.#topLine / kMarksBlock);
    const first = Math.min(count, Math.max(0, (block - 1) * kMarksBlock));
    const last = Math.min(count, (block + 2) * kMarksBlock);
    const shown = `${next} ${count} ${first}`;
    if (this.#marksShown === shown) return;
    this.#marksShown = shown;
    const marks = [];
    for (let i = first; i < last; ++i) {
      marks.push(i < next ? '✓' : i === next ? '▶' : ' ');
    }
    this.#marks.textContent = marks.join('\n');
    this.#marks.style.paddingTop = `calc(${first} * 1lh + 2px)`;
    this.#marks.style.paddingBottom = `calc(${count - last} * 1lh + 2px)`;
    // The marks keep their scroll, that of the box, whose own changes
    // #scrolled() follows.
  }

  #showPositionText() {
    const prompt = this.#running ? this.#terminal.prompt() : null;
    const position = this.#script.position(prompt);
    if (this.#position.textContent !== position) {
      this.#position.textContent = position;
    }
  }

  // A file of lines in UTF-8; one that is not is read as Latin-1
  // (Windows-1252), where every byte is a character, and said to be.
  async #openFile() {
    const [file] = this.#file.files;
    if (!file) return;
    const { text, utf8 } = decodeFile(await file.arrayBuffer());
    this.#text.value = text;
    this.#notice.textContent = utf8
      ? ''
      : `${file.name} is not UTF-8 text: it was read as Latin-1 ` +
        '(Windows-1252), one character per byte.';
    this.#userEdited();
  }
}
