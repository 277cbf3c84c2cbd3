// Predict mode: before the program hashes a text, the student says what it
// will do, then sees the program's own answer beside theirs, the byte-sum
// arithmetic and, where they differ, a hint; with a running score. The
// question holds the line until it is answered or skipped (input_gate.js),
// and is asked beside the terminal, where the student looks (the page
// places questionElement()); the verdict comes from the program's reports
// of that operation.
import { make, section, tableHead } from '../shared/elements.js';
import { quoted } from '../program/operation.js';
import { judge, kOutcomeNames, kQuestions, Score } from './prediction.js';
import {
  kPredictSetting,
  readSetting,
  writeSetting,
} from '../page/settings.js';

export class PracticeView {
  #switch = make('input', { type: 'checkbox', id: 'predict-mode' });
  #score = new Score();
  #scoreText = make('p', { class: 'score' });
  #form = make('form', {
    class: 'question',
    hidden: '',
    'aria-labelledby': 'question-heading',
  });
  #heading = make('h2', { id: 'question-heading' });
  #outcomes = make('fieldset', { class: 'outcomes' });
  #home = numberField('predict-home', 'Home slot');
  #slot = numberField('predict-slot', 'Slot');
  #count = numberField('predict-count', 'Comparies:');
  #problem = make('p', { class: 'problem', role: 'alert' });
  #verdict = make('div', {
    class: 'verdict',
    role: 'status',
    'aria-live': 'polite',
  });
  #program = '';
  #answered;
  #listener;
  #asked = null; // {kind, text, resolve, prediction, returnTo}

  // `address`: the page's PageAddress, whose predict mode holds over the
  // one kept (a page in a frame has only the address's); `listener`:
  // {switched(on), told when the student switches predict mode;
  // answered(answer), told of each prediction judged ({mode, kind,
  // prediction, right}) or skipped ({mode, kind, skipped}); asked(kind,
  // text) and closed(), told when a question opens and closes}.
  constructor(address, listener = {}) {
    this.#listener = {
      switched() {},
      answered() {},
      asked() {},
      closed() {},
      ...listener,
    };
    this.#answered = this.#listener.answered;
    this.#switch.checked =
      address.predict ??
      (!address.embedded && readSetting(kPredictSetting) === 'true');
    this.#switch.addEventListener('change', () => {
      // The switch now says what holds, not the address.
      address.forget('predict');
      writeSetting(kPredictSetting, this.#switch.checked);
      this.#listener.switched(this.#switch.checked);
      // Switched off: the open question is skipped.
      if (!this.#switch.checked && this.asking) this.#answer(null);
    });
    const skip = make('button', { type: 'button' }, 'Skip');
    skip.addEventListener('click', () => this.#answer(null));
    this.#form.append(
      this.#heading,
      this.#outcomes,
      this.#home.label,
      this.#slot.label,
      this.#count.label,
      make(
        'div',
        { class: 'buttons' },
        make('button', { type: 'submit' }, 'Check'),
        skip,
      ),
      this.#problem,
    );
    this.#form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.#check();
    });
    this.#form.addEventListener('change', () => this.#showSlotField());
    this.#scoreText.textContent = this.#score.toString();
  }

  element() {
    return section(
      'practice',
      'Practice',
      make(
        'label',
        {},
        this.#switch,
        ' Predict before each operation on a text',
      ),
      this.#verdict,
      this.#scoreText,
    );
  }

  // The question, for the page to place beside the terminal.
  questionElement() {
    return this.#form;
  }

  get on() {
    return this.#switch.checked;
  }

  // The score's counts, to keep across a reload (null before any).
  get score() {
    return this.#score.counts;
  }

  set score(counts) {
    this.#score.counts = counts;
    this.#scoreText.textContent = this.#score.toString();
  }

  // Switches predict mode on or off, as the other mode asks.
  set on(on) {
    if (this.#switch.checked === on) return;
    this.#switch.checked = on;
    writeSetting(kPredictSetting, on);
    if (!on && this.asking) this.#answer(null);
  }

  // Whether a question waits for its answer.
  get asking() {
    return this.#asked !== null && this.#asked.prediction === undefined;
  }

  // Resolves once no question waits for its answer.
  answered() {
    if (!this.asking) return Promise.resolve();
    const { promise } = this.#asked;
    return promise;
  }

  // A fresh run of `program`: a question still open is dropped, and its
  // line goes on to a run that no longer exists.
  start(program) {
    this.#program = program;
    if (this.#asked) {
      const { resolve } = this.#asked;
      this.#asked = null;
      this.#form.hidden = true;
      this.#listener.closed();
      resolve();
    }
  }

  // Asks what the `kind` operation on `text` will do in a table of
  // `slotCount` slots; resolves when the student has answered or skipped.
  ask(kind, text, slotCount) {
    const returnTo = this.#form.contains(document.activeElement)
      ? (this.#asked?.returnTo ?? null)
      : document.activeElement;
    let resolve;
    const promise = new Promise((done) => {
      resolve = done;
    });
    this.#asked = { kind, text, slotCount, resolve, promise, returnTo };
    this.#showQuestion();
    this.#listener.asked(kind, text);
    return promise;
  }

  // The operation asked about has ended as the program reports it in
  // `op`, with the table's texts `slots`.
  operationEnded(op, slots) {
    const asked = this.#asked;
    if (!asked || asked.prediction === undefined) return;
    this.#asked = null;
    if (asked.prediction === null) return;
    const verdict = judge(asked.prediction, op, this.#program, slots);
    this.#score.judged(verdict.right);
    this.#answered({
      mode: 'predict',
      kind: op.kind,
      prediction: asked.prediction,
      right: verdict.right,
    });
    this.#showVerdict(op, verdict, slots.length);
  }

  #showQuestion() {
    const { kind, text, slotCount } = this.#asked;
    const asked = kQuestions[kind];
    const last = slotCount - 1;
    this.#heading.textContent = `Predict: ${kind} ${quoted({ shown: text })}`;
    this.#outcomes.replaceChildren(
      make('legend', {}, 'What will the program do?'),
      ...asked.outcomes.map((outcome, i) => {
        const id = `predict-outcome-${i}`;
        return make(
          'div',
          {},
          make('input', {
            type: 'radio',
            name: 'predict-outcome',
            id,
            value: outcome,
          }),
          make('label', { for: id }, ` ${kOutcomeNames[outcome]}`),
        );
      }),
    );
    this.#home.label.hidden = !asked.home;
    this.#count.label.hidden = !asked.count;
    for (const field of [this.#home, this.#slot, this.#count]) {
      field.input.value = '';
    }
    this.#slot.name.textContent =
      kind === 'search' ? 'Found in slot' : `Slot (0 to ${last})`;
    this.#home.name.textContent = `Home slot (0 to ${last})`;
    this.#problem.textContent = '';
    this.#showSlotField();
    this.#form.hidden = false;
    this.#outcomes.querySelector('input').focus();
  }

  // The slot is asked where the outcome chosen names one.
  #showSlotField() {
    if (!this.#asked) return;
    const outcome = this.#chosenOutcome();
    const slotOf = kQuestions[this.#asked.kind].slotOf;
    this.#slot.label.hidden =
      outcome === null ? slotOf.length < 2 : !slotOf.includes(outcome);
  }

  #chosenOutcome() {
    return this.#outcomes.querySelector('input:checked')?.value ?? null;
  }

  // Takes the form's answer, or says what is missing.
  #check() {
    const outcome = this.#chosenOutcome();
    if (outcome === null) {
      this.#problem.textContent = 'Choose what the program will do.';
      return;
    }
    const prediction = { outcome };
    for (const [key, field] of [
      ['home', this.#home],
      ['slot', this.#slot],
      ['count', this.#count],
    ]) {
      if (field.label.hidden) continue;
      const value = field.input.value.trim();
      if (!/^\d+$/.test(value)) {
        this.#problem.textContent = `Give a whole number for "${field.name.textContent}".`;
        field.input.focus();
        return;
      }
      prediction[key] = Number(value);
    }
    this.#answer(prediction);
  }

  // The student answered (`prediction`) or skipped (null): the line goes
  // to the program, whose reports then give the verdict.
  #answer(prediction) {
    const asked = this.#asked;
    if (!asked) return;
    asked.prediction = prediction;
    this.#form.hidden = true;
    this.#listener.closed();
    if (prediction === null) {
      this.#score.skipped();
      this.#answered({ mode: 'predict', kind: asked.kind, skipped: true });
      this.#scoreText.textContent = this.#score.toString();
      this.#verdict.textContent = `Skipped: ${asked.kind} ${quoted({
        shown: asked.text,
      })} ran without a prediction.`;
    }
    asked.resolve();
    // The focus goes back where it was, unless another question came.
    setTimeout(() => {
      if (this.#form.hidden && asked.returnTo?.isConnected) {
        asked.returnTo.focus();
      }
    }, 0);
  }

  #showVerdict(op, verdict, slotCount) {
    const rows = verdict.parts.map((part) =>
      make(
        'tr',
        {},
        make('th', { scope: 'row' }, part.name),
        make('td', {}, String(part.student)),
        make('td', {}, String(part.program)),
        make('td', {}, part.right ? 'right' : 'wrong'),
      ),
    );
    const right = verdict.parts.filter((p) => p.right).length;
    const arithmetic =
      op.home >= 0
        ? `${quoted(op.text)} → ${op.terms} = ${op.sum} → ${op.sum} mod ` +
          `${slotCount} = ${op.home}`
        : '';
    this.#verdict.replaceChildren(
      make(
        'p',
        { class: verdict.right ? 'right' : 'wrong' },
        verdict.right
          ? `Right: ${op.kind} ${quoted(op.text)}, as the program did.`
          : `Not quite: ${right} of ${verdict.parts.length} right for ` +
              `${op.kind} ${quoted(op.text)}.`,
      ),
      // A table wider than a phone scrolls in its own box.
      make(
        'div',
        { class: 'wide' },
        make(
          'table',
          {},
          tableHead('Asked', 'You', 'The program', 'Verdict'),
          make('tbody', {}, ...rows),
        ),
      ),
      ...(arithmetic ? [make('p', { class: 'arithmetic' }, arithmetic)] : []),
      ...verdict.hints.map((hint) => make('p', { class: 'hint' }, hint)),
    );
    this.#scoreText.textContent = this.#score.toString();
  }
}

// A labelled number field: {label, name, input}.
function numberField(id, name) {
  const input = make('input', {
    id,
    type: 'text',
    inputmode: 'numeric',
    autocomplete: 'off',
    size: '4',
  });
  const text = make('span', {}, name);
  const label = make('label', { for: id, class: 'number' }, text, ' ', input);
  return { label, name: text, input };
}
