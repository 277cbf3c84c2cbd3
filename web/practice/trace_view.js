// Trace mode: before the program reads a line that makes it hash a text,
// the student carries out the operation step by step (trace.js), choosing
// slots on the table, and each step is judged at once against the
// program's reports of that very operation. A wrong step says what the
// program did there, and the student tries it again or goes on from the
// program's state. The line goes to the program once the trace is done or
// skipped. Every step is a form's field, announced as it comes.
import { make, section } from '../shared/elements.js';
import { quoted } from '../program/operation.js';
import { readSetting, writeSetting } from '../page/settings.js';
import {
  judgeStep,
  kFindings,
  kTraceOutcomeNames,
  kTraceOutcomes,
  traceSteps,
  TraceScore,
} from './trace.js';

const kTraceSetting = 'hashdemo-trace';

const kStepNames = {
  sum: 'Byte sum',
  home: 'Home slot',
  finding: 'Test',
  next: 'Next slot',
  outcome: 'Outcome',
  count: 'Comparies:',
};

export class TraceView {
  #switch = make('input', { type: 'checkbox', id: 'trace-mode' });
  #form = make('form', {
    class: 'trace',
    id: 'trace-form',
    hidden: '',
    'aria-labelledby': 'trace-heading',
  });
  #heading = make('h4', { id: 'trace-heading' });
  #done = make('ol', { class: 'trace-steps', 'aria-label': 'Steps so far' });
  #prompt = make('p', { class: 'trace-prompt', id: 'trace-prompt' });
  #fields = make('div', { class: 'trace-fields' });
  #check = make('button', { type: 'submit' }, 'Check');
  #stop = make('button', { type: 'button', hidden: '' }, 'No more slots');
  #retry = make('button', { type: 'button', hidden: '' }, 'Try again');
  #goOn = make('button', { type: 'button', hidden: '' }, 'Go on');
  #feedback = make('p', {
    class: 'trace-feedback',
    role: 'status',
    'aria-live': 'polite',
  });
  #scoreText = make('p', { class: 'trace-score' });
  #score = new TraceScore();
  #table;
  #replayNext;
  #listener;
  #program = '';
  #trace = null; // {kind, text, entry, steps, at, answers, resolve, returnTo}

  // `table`: the TableView, whose slots a step is chosen on;
  // `replayNext()`: a promise of the replayed operation (replay.js) that
  // the line now asked about starts in the run shown, or null; `listener`:
  // {traced(record), switched(on)}; `linked`: whether the page's address
  // switches trace mode on. Otherwise the switch is kept across reloads.
  constructor(table, replayNext, listener, linked = false) {
    this.#table = table;
    this.#replayNext = replayNext;
    this.#listener = listener;
    this.#switch.checked = linked || readSetting(kTraceSetting) === 'true';
    this.#switch.addEventListener('change', () => {
      writeSetting(kTraceSetting, this.#switch.checked);
      this.#listener.switched(this.#switch.checked);
      if (!this.#switch.checked && this.asking) this.#finish();
    });
    const skip = make('button', { type: 'button' }, 'Skip the rest');
    skip.addEventListener('click', () => this.#finish());
    this.#stop.addEventListener('click', () => this.#answer(-1));
    this.#retry.addEventListener('click', () => this.#showStep());
    this.#goOn.addEventListener('click', () => this.#next());
    this.#form.append(
      this.#heading,
      this.#done,
      this.#prompt,
      this.#fields,
      make(
        'div',
        { class: 'buttons' },
        this.#check,
        this.#stop,
        this.#retry,
        this.#goOn,
        skip,
      ),
    );
    this.#form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.#submit();
    });
    this.#scoreText.textContent = this.#score.toString();
  }

  element() {
    return section(
      'trace',
      'Trace',
      make(
        'label',
        {},
        this.#switch,
        ' Trace each operation on a text, step by step',
      ),
      this.#form,
      this.#feedback,
      this.#scoreText,
    );
  }

  get on() {
    return this.#switch.checked;
  }

  // Switches trace mode on or off, as a link or the other mode asks.
  set on(on) {
    if (this.#switch.checked === on) return;
    this.#switch.checked = on;
    writeSetting(kTraceSetting, on);
    if (!on && this.asking) this.#finish();
  }

  get asking() {
    return this.#trace !== null;
  }

  // The score as it stands, and again after a reload: {steps, stepsRight,
  // operations, operationsRight}, or null before any trace.
  get score() {
    return this.#score.operations === 0 ? null : { ...this.#score };
  }

  set score(score) {
    this.#score = Object.assign(new TraceScore(), score);
    this.#scoreText.textContent = this.#score.toString();
  }

  answered() {
    return this.#trace ? this.#trace.promise : Promise.resolve();
  }

  // A fresh run of `program`: a trace still open is dropped.
  start(program) {
    this.#program = program;
    if (this.#trace) {
      const { resolve } = this.#trace;
      this.#close();
      resolve();
    }
  }

  // Traces the `kind` operation that the line `text` starts; resolves once
  // the trace is done or skipped.
  ask(kind, text) {
    const returnTo = this.#form.contains(document.activeElement)
      ? null
      : document.activeElement;
    let resolve;
    const promise = new Promise((done) => {
      resolve = done;
    });
    const trace = { kind, text, resolve, promise, returnTo, at: 0 };
    this.#trace = trace;
    this.#replayNext().then(
      (entry) => {
        if (this.#trace !== trace) return;
        if (entry === null) {
          this.#close();
          resolve();
          return;
        }
        trace.entry = entry;
        trace.steps = traceSteps(entry, this.#program);
        trace.answers = trace.steps.map(() => []);
        this.#heading.textContent = `Trace: ${kind} ${quoted({ shown: text })}`;
        this.#done.replaceChildren();
        this.#form.hidden = false;
        this.#showStep();
      },
      (error) => {
        if (this.#trace !== trace) return;
        this.#close();
        this.#feedback.textContent = `No trace: ${error.message}`;
        resolve();
      },
    );
    return promise;
  }

  #step() {
    const trace = this.#trace;
    return trace.steps[trace.at];
  }

  // Shows the step the trace stands at, its fields empty.
  #showStep() {
    const trace = this.#trace;
    const step = this.#step();
    const { op } = trace.entry;
    const last = this.#table.rows.length - 1;
    this.#retry.hidden = true;
    this.#goOn.hidden = true;
    this.#check.hidden = false;
    this.#stop.hidden = step.name !== 'next';
    this.#table.stopChoosing();
    this.#form.setAttribute('data-step', step.name);
    let focus;
    switch (step.name) {
      case 'sum': {
        this.#prompt.textContent = `Step ${trace.at + 1}: add up the bytes of ${quoted(op.text)}.`;
        const input = numberInput('trace-sum');
        this.#fields.replaceChildren(
          make('p', { class: 'trace-bytes' }, bytesSaid(trace.entry.bytes)),
          make('label', { for: 'trace-sum' }, 'Byte sum '),
          input,
        );
        focus = input;
        break;
      }
      case 'home':
      case 'next':
        this.#prompt.textContent =
          step.name === 'home'
            ? `Step ${trace.at + 1}: choose the home slot of ` +
              `${quoted(op.text)} on the table (0 to ${last}; arrow keys), ` +
              'then Check.'
            : `Step ${trace.at + 1}: choose the next slot the program ` +
              'tests on the table, then Check; or No more slots.';
        this.#fields.replaceChildren();
        focus = this.#table.chooseSlots('trace-form', 'trace-prompt', () =>
          this.#submit(),
        );
        break;
      case 'finding':
        this.#prompt.textContent =
          `Step ${trace.at + 1}: what does the program's test find at ` +
          `slot ${step.slot}?`;
        focus = this.#choices(
          'trace-finding',
          `At slot ${step.slot}`,
          Object.entries(kFindings),
        );
        break;
      case 'outcome':
        this.#prompt.textContent = `Step ${trace.at + 1}: how does the ${trace.kind} end?`;
        focus = this.#choices(
          'trace-outcome',
          'Outcome',
          kTraceOutcomes[trace.kind].map((o) => [o, kTraceOutcomeNames[o]]),
        );
        break;
      case 'count': {
        this.#prompt.textContent =
          `Step ${trace.at + 1}: what count does the program write after ` +
          '"Comparies: "?';
        const input = numberInput('trace-count');
        this.#fields.replaceChildren(
          make('label', { for: 'trace-count' }, 'Comparies: '),
          input,
        );
        focus = input;
        break;
      }
    }
    focus?.focus();
  }

  // A group of radio buttons named `name`, from [value, label] pairs;
  // returns the first.
  #choices(name, legend, pairs) {
    this.#fields.replaceChildren(
      make(
        'fieldset',
        { class: 'outcomes', 'aria-describedby': 'trace-prompt' },
        make('legend', {}, legend),
        ...pairs.map(([value, label], i) => {
          const id = `${name}-${i}`;
          return make(
            'div',
            {},
            make('input', { type: 'radio', name, id, value }),
            make('label', { for: id }, ` ${label}`),
          );
        }),
      ),
    );
    return this.#fields.querySelector('input');
  }

  // The answer in the fields, or undefined with the problem said.
  #fieldAnswer() {
    const step = this.#step();
    const say = (problem) => {
      this.#feedback.textContent = problem;
      return undefined;
    };
    switch (step.name) {
      case 'sum':
      case 'count': {
        const value = this.#fields.querySelector('input').value.trim();
        return /^\d{1,10}$/.test(value)
          ? Number(value)
          : say('Give a whole number.');
      }
      case 'home':
      case 'next': {
        const slot = this.#table.chosenSlot();
        return slot === null ? say('Choose a slot on the table.') : slot;
      }
      default: {
        const chosen = this.#fields.querySelector('input:checked');
        return chosen ? chosen.value : say('Choose one.');
      }
    }
  }

  #submit() {
    if (!this.#trace || !this.#goOn.hidden) return;
    const answer = this.#fieldAnswer();
    if (answer !== undefined) this.#answer(answer);
  }

  // Judges `answer` to the step the trace stands at.
  #answer(answer) {
    const trace = this.#trace;
    if (!trace || !this.#goOn.hidden) return;
    const step = this.#step();
    const verdict = judgeStep(step, answer, trace.entry, this.#program);
    trace.answers[trace.at].push(answer);
    const first = trace.answers[trace.at].length === 1;
    if (verdict.right) {
      this.#feedback.textContent = `Step ${trace.at + 1}: right. ${verdict.said}`;
      this.#note(step, answer, first ? 'right' : 'right at a later try');
      this.#next();
      return;
    }
    this.#table.stopChoosing();
    this.#note(step, answer, 'wrong');
    this.#feedback.textContent =
      `Step ${trace.at + 1}: not so, you said ${answerSaid(step, answer)}. ` +
      verdict.said;
    this.#check.hidden = true;
    this.#stop.hidden = true;
    this.#retry.hidden = false;
    this.#goOn.hidden = false;
    this.#goOn.focus();
  }

  // Lists a step as answered.
  #note(step, answer, said) {
    this.#done.append(
      make(
        'li',
        {},
        `${kStepNames[step.name]}: ${answerSaid(step, answer)}: ${said}`,
      ),
    );
  }

  // On to the next step, the program's answer taken where the student's
  // was wrong; the trace ends after the last.
  #next() {
    const trace = this.#trace;
    const step = this.#step();
    const answers = trace.answers[trace.at];
    if (answers.at(-1) !== step.expected) {
      this.#note(step, step.expected, "the program's, taken to go on");
    }
    trace.at += 1;
    if (trace.at < trace.steps.length) {
      this.#showStep();
    } else {
      this.#finish();
    }
  }

  // The trace is done, or skipped from the step it stands at: it is
  // scored, recorded, and the line goes to the program.
  #finish() {
    const trace = this.#trace;
    if (!trace) return;
    if (trace.steps) {
      const answered = trace.answers.filter((a) => a.length > 0);
      const right = trace.answers.filter(
        (a, i) => a.length > 0 && a[0] === trace.steps[i].expected,
      ).length;
      this.#score.traced(answered.length, right, trace.steps.length);
      this.#scoreText.textContent = this.#score.toString();
      this.#feedback.textContent =
        `${trace.at < trace.steps.length ? 'Skipped the rest: ' : 'Traced: '}` +
        `${trace.kind} ${quoted({ shown: trace.text })}, ${right} of ` +
        `${trace.steps.length} steps right.`;
      this.#listener.traced({
        kind: trace.kind,
        steps: trace.steps
          .map((step, i) => ({
            step: step.name,
            ...(step.slot === undefined ? {} : { slot: step.slot }),
            answers: trace.answers[i],
            right: trace.answers[i][0] === step.expected,
          }))
          .filter((step) => step.answers.length > 0),
      });
    }
    this.#close();
    trace.resolve();
    setTimeout(() => {
      if (this.#form.hidden && trace.returnTo?.isConnected) {
        trace.returnTo.focus();
      }
    }, 0);
  }

  #close() {
    this.#trace = null;
    this.#form.hidden = true;
    this.#table.stopChoosing();
  }
}

function numberInput(id) {
  return make('input', {
    id,
    type: 'text',
    inputmode: 'numeric',
    autocomplete: 'off',
    size: '6',
    'aria-describedby': 'trace-prompt',
  });
}

// Bytes of a text shown for its sum: a text longer than that is no
// exercise in adding up, and its sum is still judged.
const kBytesShown = 1024;

// The bytes of a text as a student adds them up: every one of them, up to
// kBytesShown.
function bytesSaid(bytes) {
  if (bytes.length === 0) return 'The text has no bytes.';
  const shown = Array.from(bytes.subarray(0, kBytesShown)).join(' + ');
  return bytes.length > kBytesShown
    ? `Its ${bytes.length} bytes, the first ${kBytesShown}: ${shown} + …`
    : `Its ${bytes.length} byte${bytes.length === 1 ? '' : 's'}: ${shown}`;
}

// A student's answer to `step` in words.
function answerSaid(step, answer) {
  switch (step.name) {
    case 'home':
      return `slot ${answer}`;
    case 'next':
      return answer === -1 ? 'no more slots' : `slot ${answer}`;
    case 'finding':
      return kFindings[answer];
    case 'outcome':
      return kTraceOutcomeNames[answer];
    default:
      return String(answer);
  }
}
