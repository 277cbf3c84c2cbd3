// The challenge of a link: its goal, and "Goal met" once the program's
// reports show it; and for a teacher, the choice of a challenge and its
// seed, predict mode and the script, and the link that carries them.
import {
  Challenge,
  challengeOf,
  kChallenges,
  startOf,
  wordOf,
} from './challenges.js';
import { make, section } from '../shared/elements.js';

export class ChallengeView {
  #goal = make('p', { class: 'goal' });
  #status = make('p', { class: 'challenge-status', role: 'status' });
  #choice = make('select', { id: 'challenge-name' });
  #seed = make('input', {
    id: 'challenge-seed',
    type: 'text',
    inputmode: 'numeric',
    autocomplete: 'off',
    size: '9',
    value: '1',
  });
  #predict = make('input', { id: 'challenge-predict', type: 'checkbox' });
  #trace = make('input', { id: 'challenge-trace', type: 'checkbox' });
  #withScript = make('input', { id: 'challenge-script', type: 'checkbox' });
  #link = make('a', { class: 'challenge-link', hidden: '' });
  #note = make('p', { class: 'challenge-note', role: 'status' });
  #section;
  #challenge = null;
  #program = '';
  #address;
  #script;

  // `address`: the page's PageAddress; `script()`: the script box's lines
  // as a link carries them, {script, input} (input a graded session's
  // bytes, or null).
  constructor(address, script) {
    this.#address = address;
    this.#script = script;
    // Predict mode and trace mode take turns, in a link as in the page.
    this.#predict.addEventListener('change', () => {
      if (this.#predict.checked) this.#trace.checked = false;
    });
    this.#trace.addEventListener('change', () => {
      if (this.#trace.checked) this.#predict.checked = false;
    });
    const carried = address.readChallenge();
    if (carried !== null) {
      const challenge = challengeOf(carried.name, carried.seed);
      if (challenge === null) {
        this.#status.textContent =
          'This link names a challenge that this page does not have, or ' +
          'no seed for it, so there is no goal to meet. Ask for the link ' +
          'again.';
      } else {
        this.#challenge = new Challenge(challenge.name, challenge.seed);
        this.#goal.textContent = this.#challenge.goal;
      }
    }
    for (const [name, { goal }] of Object.entries(kChallenges)) {
      this.#choice.append(make('option', { value: name }, goal('a word')));
    }
    this.#section = section('challenge', 'Challenge', this.#goal, this.#status);
    // Without a challenge, or a word of one, there is nothing to show.
    this.#section.hidden = carried === null;
  }

  // The challenge under way, or null.
  get challenge() {
    return this.#challenge;
  }

  // The goal and whether it is met.
  element() {
    return this.#section;
  }

  // The teacher's form that makes a challenge link.
  makerElement() {
    const make_ = make('button', { type: 'button' }, 'Make link');
    const copy = make('button', { type: 'button' }, 'Copy link');
    make_.addEventListener('click', () => this.#makeLink());
    copy.addEventListener('click', () => this.#copyLink());
    return make(
      'details',
      { class: 'challenge-maker' },
      make('summary', {}, 'Make a challenge link'),
      make('label', { for: 'challenge-name' }, 'Challenge'),
      this.#choice,
      make(
        'label',
        { for: 'challenge-seed' },
        'Seed (a whole number: each seed gives another case)',
      ),
      this.#seed,
      make(
        'div',
        {},
        this.#predict,
        make('label', { for: 'challenge-predict' }, ' Predict mode on'),
      ),
      make(
        'div',
        {},
        this.#trace,
        make('label', { for: 'challenge-trace' }, ' Trace mode on'),
      ),
      make(
        'div',
        {},
        this.#withScript,
        make(
          'label',
          { for: 'challenge-script' },
          ' With the lines of the script box',
        ),
      ),
      make('div', { class: 'buttons' }, make_, copy),
      this.#link,
      this.#note,
    );
  }

  // A fresh run of `program`.
  start(program) {
    this.#program = program;
    this.#challenge?.start();
    this.#showStatus();
  }

  // The run's operation `op` ended, leaving the table's texts `slots`.
  operationEnded(op, slots) {
    const challenge = this.#challenge;
    if (!challenge || challenge.program !== this.#program) return;
    if (challenge.operationEnded(op, slots)) this.#showStatus();
  }

  #showStatus() {
    const challenge = this.#challenge;
    if (!challenge) return;
    let status;
    if (challenge.met) {
      status = `Goal met: ${challenge.goal}`;
    } else if (challenge.program !== this.#program) {
      status = this.#address.embedded
        ? `This challenge is for ${challenge.program}, not ${this.#program}.`
        : `This challenge is for ${challenge.program}: choose ` +
          `${challenge.program} above the terminal.`;
    } else {
      status = 'Not met yet.';
    }
    if (this.#status.textContent !== status) this.#status.textContent = status;
  }

  #makeLink() {
    const name = this.#choice.value;
    const seed = challengeOf(name, this.#seed.value.trim());
    if (seed === null) {
      this.#note.textContent = 'The seed is a whole number of up to 9 digits.';
      this.#link.hidden = true;
      return;
    }
    const { program, goal } = kChallenges[name];
    this.#link.href = this.#address.link({
      program,
      challenge: name,
      seed: String(seed.seed),
      predict: this.#predict.checked ? '1' : null,
      trace: this.#trace.checked ? '1' : null,
      ...(this.#withScript.checked ? this.#script() : {}),
    });
    this.#link.textContent = `Link: ${goal(
      wordOf(name, seed.seed),
      startOf(name, seed.seed),
    )}`;
    this.#link.hidden = false;
    this.#note.textContent = 'The link is made: open it, or copy it.';
  }

  async #copyLink() {
    this.#makeLink();
    if (this.#link.hidden) return;
    try {
      await navigator.clipboard.writeText(this.#link.href);
      this.#note.textContent = 'The link is copied.';
    } catch {
      this.#note.textContent =
        'The browser does not allow copying here: open the link, or ' +
        "copy it from the link's menu.";
    }
  }
}
