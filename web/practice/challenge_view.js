// The challenge of a link: its goal, and "Goal met" once the program's
// reports show it; and for a teacher, the choice of a challenge and its
// seed, and the link that carries them.
import { Challenge, challengeOf, kChallenges, wordOf } from './challenges.js';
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
  #link = make('a', { class: 'challenge-link', hidden: '' });
  #note = make('p', { class: 'challenge-note', role: 'status' });
  #challenge = null;
  #program = '';
  #address;

  // `address`: the page's PageAddress.
  constructor(address) {
    this.#address = address;
    const carried = address.readChallenge();
    if (carried !== null) {
      const challenge = challengeOf(carried.name, carried.seed);
      if (challenge === null) {
        this.#status.textContent =
          'The address names a challenge that this page does not have, ' +
          'or no seed for it: choose one below.';
      } else {
        this.#challenge = new Challenge(challenge.name, challenge.seed);
        this.#goal.textContent = this.#challenge.goal;
      }
    }
    for (const [name, { goal }] of Object.entries(kChallenges)) {
      this.#choice.append(make('option', { value: name }, goal('a word')));
    }
  }

  // The challenge under way, or null.
  get challenge() {
    return this.#challenge;
  }

  element() {
    const make_ = make('button', { type: 'button' }, 'Make link');
    const copy = make('button', { type: 'button' }, 'Copy link');
    make_.addEventListener('click', () => this.#makeLink());
    copy.addEventListener('click', () => this.#copyLink());
    return section(
      'challenge',
      'Challenge',
      this.#goal,
      this.#status,
      make(
        'details',
        {},
        make('summary', {}, 'Make a challenge link (for a teacher)'),
        make('label', { for: 'challenge-name' }, 'Challenge'),
        this.#choice,
        make(
          'label',
          { for: 'challenge-seed' },
          'Seed (a whole number: each seed gives another word)',
        ),
        this.#seed,
        make('div', { class: 'buttons' }, make_, copy),
        this.#link,
        this.#note,
      ),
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
      status = `This challenge is for ${challenge.program}: choose it above.`;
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
    const { program } = kChallenges[name];
    this.#link.href = this.#address.linkToChallenge(program, name, seed.seed);
    this.#link.textContent = `Link: ${kChallenges[name].goal(wordOf(name, seed.seed))}`;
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
