// The view beside the terminal: the running program's menu, its table slot
// by slot, its last operation explained (the text's bytes and byte sum, the
// home slot, each slot tested and what was asked of it, the outcome and the
// comparison count), a log of the operations, a script box and the
// transcript. What it shows of the table is what the program reports: the
// WebAssembly module calls the functions of "hashdemo_view" at each step of
// its table operations (console/table_view.h), and this file only writes
// those reports down. It works out no hash, probe or count of its own.
'use strict';

class TableView {
  // The program's enums (console/table_view.h), by their numbers.
  static Operations = ['add', 'delete', 'find', 'insert', 'search'];
  static Tests = ['free', 'holds'];
  static Outcomes = [
    'stored',
    'conflict',
    'cancelled',
    'deleted',
    'found',
    'not found',
    'duplicate',
    'full',
    'no words',
  ];
  // What the chosen slot's row says of the outcome.
  static Marks = {
    stored: '← stored here',
    conflict: '← CONFLIKT',
    deleted: '← deleted',
    found: '← found here',
    duplicate: '← already here',
  };
  static CommandPrompt = 'Enter command: ';
  static ShortText = 16; // characters of a text shown in a cell
  static KeptBytes = 4096; // bytes of a text the view keeps
  static LogEntries = 50;

  // `root`: the element to fill. `type(data)`: hands data to the running
  // program as typed keys, "\r" for Enter.
  constructor(root, type) {
    this.type = type;
    this.decoder = new TextDecoder();
    this.program = '';
    this.running = false;
    this.build(root);
    const script = new URLSearchParams(location.search).get('script');
    if (script !== null) this.scriptText.value = script;
    this.scriptChanged();
  }

  // A fresh run of `program`: nothing is known of it yet.
  start(program) {
    this.program = program;
    this.running = true;
    this.slots = [];
    this.op = null;
    this.entries = 0;
    this.chunks = [];
    this.size = 0;
    this.tail = '';
    this.menuText = '';
    this.menuDecoder = new TextDecoder();
    this.menuDone = false;
    this.heading.textContent = `Inside ${program}`;
    this.menu.textContent = '';
    this.rows.replaceChildren();
    this.log.replaceChildren();
    for (const part of [this.what, this.hash, this.path, this.result]) {
      part.replaceChildren();
    }
    this.note.textContent = '';
    this.next = 0;
    this.scriptChanged();
  }

  // The run has ended: nothing more can be typed into it.
  end() {
    this.running = false;
    this.showPosition();
  }

  // What the program wrote on descriptor `fd`: standard output is kept as
  // the transcript, and its first lines, up to the first command prompt,
  // are the menu.
  noteOutput(bytes, fd) {
    if (fd !== 1) return;
    this.chunks.push(bytes);
    this.size += bytes.length;
    const last = bytes.subarray(Math.max(0, bytes.length - 32));
    this.tail = (this.tail + String.fromCharCode(...last)).slice(-32);
    if (!this.menuDone) {
      this.menuText += this.menuDecoder.decode(bytes, { stream: true });
      const end = this.menuText.indexOf(TableView.CommandPrompt);
      if (end >= 0) {
        this.menuDone = true;
        this.menu.textContent = this.menuText
          .slice(0, end)
          .replace(/\r\n$/, '');
      }
    }
  }

  // The program's reports, in the order it makes them.

  slot(index, bytes) {
    this.slots[index] = TableView.textOf(bytes, this.decoder);
    this.showRow(index);
    this.caption.textContent = `${this.program}'s table: ${this.slots.length} slots`;
  }

  operation(kind, bytes, sum, home) {
    this.op = {
      kind: TableView.Operations[kind],
      text: TableView.textOf(bytes, this.decoder),
      terms: TableView.termsOf(bytes),
      size: bytes.length,
      sum,
      home,
      tests: [],
      outcome: null,
      slot: -1,
      count: 0,
    };
    this.showOperation();
  }

  test(index, test, passed) {
    if (!this.op) return;
    this.op.tests.push({ index, test: TableView.Tests[test], passed });
  }

  outcome(outcome, slot, count) {
    if (!this.op) return;
    Object.assign(this.op, {
      outcome: TableView.Outcomes[outcome],
      slot,
      count,
    });
    // The text that held the slot, as it is now, for a conflict.
    if (this.op.outcome === 'conflict') this.op.holder = this.slots[slot];
    this.showOperation();
    for (let i = 0; i < this.slots.length; ++i) this.showRow(i);
    const sentence = this.sentence();
    this.result.textContent = sentence;
    const entry = document.createElement('li');
    entry.textContent = `${this.op.kind} ${TableView.quoted(this.op.text)}: ${sentence}`;
    this.log.prepend(entry);
    if (this.log.children.length > TableView.LogEntries) {
      this.log.lastElementChild.remove();
    }
  }

  // The parts of the view.

  build(root) {
    const make = TableView.make;
    this.heading = make('h2', { id: 'view-heading' }, 'Inside the program');
    this.menu = make('pre', { class: 'menu', 'aria-label': 'Menu' });
    this.caption = make('caption', {}, 'The table');
    this.rows = make('tbody');
    this.what = make('p', { class: 'what' });
    this.hash = make('p', { class: 'hash' });
    this.path = make('ol', { class: 'path', 'aria-label': 'Slots tested' });
    this.result = make('p', {
      class: 'outcome',
      role: 'status',
      'aria-live': 'polite',
    });
    this.log = make('ol', {
      class: 'log',
      reversed: '',
      tabindex: '0',
      'aria-labelledby': 'log-heading',
    });
    this.scriptText = make('textarea', {
      id: 'script-text',
      rows: '5',
      spellcheck: 'false',
    });
    this.file = make('input', {
      id: 'script-file',
      type: 'file',
      accept: '.txt,text/plain',
    });
    this.stepButton = make('button', { type: 'button' }, 'Step');
    this.runButton = make('button', { type: 'button' }, 'Run');
    this.position = make('p', { class: 'position' });
    this.share = make('a', { class: 'share' }, 'Link to this script');
    this.note = make('p', { class: 'note', role: 'status' });
    const copy = make('button', { type: 'button' }, 'Copy transcript');
    const download = make('button', { type: 'button' }, 'Download transcript');
    root.append(
      this.heading,
      make('h3', {}, 'Menu'),
      this.menu,
      make(
        'table',
        {},
        this.caption,
        make(
          'thead',
          {},
          make(
            'tr',
            {},
            make('th', { scope: 'col' }, 'Slot'),
            make('th', { scope: 'col' }, 'Text'),
            make('th', { scope: 'col' }, 'Last operation'),
          ),
        ),
        this.rows,
      ),
      TableView.section(
        'last',
        'Last operation',
        this.what,
        this.hash,
        this.path,
        this.result,
      ),
      TableView.section('log', 'Log, newest first', this.log),
      TableView.section(
        'script',
        'Script',
        make(
          'label',
          { for: 'script-text' },
          'Input lines, one per line, as typed at the prompts',
        ),
        this.scriptText,
        make('label', { for: 'script-file' }, 'Open a file of lines'),
        this.file,
        make('div', { class: 'buttons' }, this.stepButton, this.runButton),
        this.position,
        this.share,
      ),
      TableView.section(
        'transcript',
        'Transcript',
        make(
          'p',
          {},
          'Everything the program wrote, byte for byte, CR LF ' +
            'line ends included (what you typed is not part of it).',
        ),
        make('div', { class: 'buttons' }, copy, download),
        this.note,
      ),
    );
    this.scriptText.addEventListener('input', () => this.scriptChanged());
    this.file.addEventListener('change', () => this.openFile());
    this.stepButton.addEventListener('click', () => this.step());
    this.runButton.addEventListener('click', () => this.run());
    copy.addEventListener('click', () => this.copy());
    download.addEventListener('click', () => this.download());
  }

  showRow(index) {
    let row = this.rows.children[index];
    if (!row) {
      for (let i = this.rows.children.length; i <= index; ++i) {
        row = TableView.make(
          'tr',
          {},
          TableView.make('th', { scope: 'row' }, String(i)),
          TableView.make('td', { class: 'text' }),
          TableView.make('td', { class: 'marks' }),
        );
        this.rows.append(row);
      }
    }
    const [, cell, marks] = row.children;
    const text = this.slots[index];
    cell.replaceChildren(...(text ? this.textParts(text) : []));
    const tests = this.op ? this.op.tests.filter((t) => t.index === index) : [];
    const lines = tests.map((t) => TableView.testText(t, this.op));
    if (this.op && this.op.home === index) lines.unshift('home slot');
    if (this.op && this.op.slot === index && this.op.outcome) {
      lines.push(TableView.Marks[this.op.outcome] || this.op.outcome);
    }
    marks.textContent = lines.join('; ');
    row.className =
      lines.length === 0 ? '' : this.op.slot === index ? 'chosen' : 'tested';
  }

  // A text for a table cell: shortened when long, with the whole text on
  // hover (title), on focus (the cell shows it) and for screen readers.
  textParts(text) {
    const whole = TableView.make('span', { class: 'whole' }, text.shown);
    if (text.shown.length <= TableView.ShortText && !text.cut) {
      return [whole];
    }
    whole.className = 'whole long';
    const short = TableView.make(
      'span',
      { class: 'short', 'aria-hidden': 'true' },
      TableView.shortened(text.shown),
    );
    const holder = TableView.make(
      'span',
      {
        class: 'long-text',
        tabindex: '0',
        title: text.shown,
      },
      short,
      whole,
    );
    if (text.cut) {
      holder.append(
        TableView.make('span', {}, ` … (${text.size} bytes in all)`),
      );
    }
    return [holder];
  }

  showOperation() {
    const op = this.op;
    this.what.textContent =
      `${op.kind} ${TableView.quoted(op.text)}` +
      (op.size > TableView.ShortText ? ` (${op.size} bytes)` : '');
    this.hash.replaceChildren();
    if (op.home >= 0) {
      const make = TableView.make;
      this.hash.append(
        `${TableView.quoted(op.text)} → `,
        make('span', { class: 'terms' }, op.terms),
        ' = ',
        make('span', { class: 'sum' }, String(op.sum)),
        ' → ',
        `${op.sum} mod ${this.slots.length} = `,
        make('span', { class: 'home' }, String(op.home)),
      );
    }
    this.path.replaceChildren(
      ...this.visited().map(({ index, tests }) =>
        TableView.make(
          'li',
          { 'data-slot': String(index) },
          `slot ${index}${index === op.home ? ' (home)' : ''}: ` +
            tests.map((t) => TableView.testText(t, op)).join('; '),
        ),
      ),
    );
    this.result.textContent = '';
  }

  // The slots the last operation tested, in order, each with its tests.
  visited() {
    const slots = [];
    for (const test of this.op.tests) {
      const last = slots[slots.length - 1];
      if (last && last.index === test.index) {
        last.tests.push(test);
      } else {
        slots.push({ index: test.index, tests: [test] });
      }
    }
    return slots;
  }

  // The outcome of the last operation in a sentence.
  sentence() {
    const op = this.op;
    const count =
      op.count > 0
        ? ` after ${op.count} comparison${op.count === 1 ? '' : 's'} ` +
          `(Comparies: ${op.count})`
        : '';
    switch (op.outcome) {
      case 'stored':
        return `stored in slot ${op.slot}${count}.`;
      case 'conflict':
        return (
          `CONFLIKT: slot ${op.slot} holds ` +
          `${TableView.quoted(op.holder)}; the program asks again.`
        );
      case 'cancelled':
        return 'cancelled with No: the table is unchanged.';
      case 'deleted':
        return `deleted: slot ${op.slot} is free again.`;
      case 'found':
        return `found in slot ${op.slot}${count}.`;
      case 'not found':
        return `not found${count}.`;
      case 'duplicate':
        return `already in its home slot ${op.slot}: nothing stored${count}.`;
      case 'full':
        return `no free slot: nothing stored${count}.`;
      case 'no words':
        return 'the table holds no words: nothing searched.';
      default:
        return op.outcome;
    }
  }

  // The script box.

  scriptChanged() {
    this.lines = this.scriptText.value.split(/\r?\n/);
    if (this.lines[this.lines.length - 1] === '') this.lines.pop();
    this.next = 0;
    const url = new URL(location.href);
    if (this.program) url.searchParams.set('program', this.program);
    url.searchParams.set('script', this.scriptText.value);
    this.share.href = url.href;
    this.showPosition();
  }

  showPosition() {
    const left = this.lines.length - this.next;
    this.position.textContent =
      this.lines.length === 0
        ? 'No lines yet.'
        : left === 0
          ? `All ${this.lines.length} lines sent.`
          : `Next: line ${this.next + 1} of ${this.lines.length}, ` +
            `${TableView.quoted({ shown: this.lines[this.next] })}.`;
    this.stepButton.disabled = this.runButton.disabled =
      !this.running || left === 0;
  }

  async openFile() {
    const [file] = this.file.files;
    if (!file) return;
    this.scriptText.value = await file.text();
    this.scriptChanged();
  }

  // Sends one command: the next line and, as long as the program then asks
  // for a text rather than a command, the lines after it. Steps asked for
  // while one is under way follow it in turn.
  step() {
    this.stepping = (this.stepping || Promise.resolve()).then(() =>
      this.stepOnce(),
    );
    return this.stepping;
  }

  async stepOnce() {
    if (!this.running || this.next >= this.lines.length) return;
    do {
      this.type(`${this.lines[this.next++]}\r`);
      // The program runs on a typed line at once, before any timer.
      await new Promise((resolve) => setTimeout(resolve, 0));
    } while (
      this.running &&
      this.next < this.lines.length &&
      !this.tail.endsWith(TableView.CommandPrompt)
    );
    this.showPosition();
  }

  // Sends all the lines not sent yet, after any step under way.
  run() {
    this.stepping = (this.stepping || Promise.resolve()).then(() => {
      if (!this.running) return;
      this.type(
        this.lines
          .slice(this.next)
          .map((line) => `${line}\r`)
          .join(''),
      );
      this.next = this.lines.length;
      this.showPosition();
    });
    return this.stepping;
  }

  // The transcript.

  transcript() {
    const bytes = new Uint8Array(this.size);
    let at = 0;
    for (const chunk of this.chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  async copy() {
    try {
      await navigator.clipboard.writeText(
        new TextDecoder().decode(this.transcript()),
      );
      this.note.textContent = `Copied ${this.size} bytes.`;
    } catch {
      this.note.textContent =
        'The browser does not allow copying here: use Download.';
    }
  }

  download() {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(
      new Blob([this.transcript()], { type: 'text/plain' }),
    );
    link.download = `${this.program}-transcript.txt`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    this.note.textContent = `Downloaded ${this.size} bytes.`;
  }

  // Helpers.

  // A text of the program as the view keeps it: its first bytes decoded,
  // whether more were left out, and its size.
  static textOf(bytes, decoder) {
    const cut = bytes.length > TableView.KeptBytes;
    return {
      shown: decoder.decode(bytes.subarray(0, TableView.KeptBytes)),
      cut,
      size: bytes.length,
    };
  }

  // The bytes as the terms of their sum: all of them, or for a long text
  // the first and the last few.
  static termsOf(bytes) {
    if (bytes.length === 0) return 'no bytes';
    if (bytes.length <= 8) return Array.from(bytes).join(' + ');
    return (
      `${Array.from(bytes.subarray(0, 4)).join(' + ')} + … + ` +
      `${Array.from(bytes.subarray(bytes.length - 2)).join(' + ')}`
    );
  }

  static shortened(shown) {
    const chars = Array.from(shown);
    return chars.length <= TableView.ShortText
      ? shown
      : `${chars.slice(0, TableView.ShortText - 1).join('')}…`;
  }

  static quoted(text) {
    return text ? `"${TableView.shortened(text.shown)}"` : '""';
  }

  static testText(test, op) {
    const answer = test.passed ? 'yes' : 'no';
    return test.test === 'free'
      ? `free? ${answer}`
      : `holds ${TableView.quoted(op.text)}? ${answer}`;
  }

  // A section of the view named by its heading, whose id is `name`-heading.
  static section(name, title, ...children) {
    const make = TableView.make;
    return make(
      'section',
      { 'aria-labelledby': `${name}-heading` },
      make('h3', { id: `${name}-heading` }, title),
      ...children,
    );
  }

  // An element with attributes and children (texts are text, never markup).
  static make(tag, attributes = {}, ...children) {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
      element.setAttribute(name, value);
    }
    element.append(...children);
    return element;
  }
}

// A classic script in the page (see index.html), and a CommonJS module
// under Node, as the page's other scripts.
if (typeof module === 'object') module.exports = { TableView };
