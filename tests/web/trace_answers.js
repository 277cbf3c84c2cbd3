// How the browser checks and the screenshots answer a trace's steps, in
// the page: each step is judged and the next shown at once, so that all the
// steps of an operation go in one call.
'use strict';

// In the page (page.evaluate(answerAll, steps)): answers the open trace's
// steps as `steps` give them, each its right answer, or [a wrong answer,
// 'retry' | 'go on', the right answer] for Try again or Go on after a wrong
// one, or [a wrong answer] alone, left as it is judged (the last step).
// Slots are numbers, -1 for "No more slots"; findings 'free', 'text' or
// 'other'; outcomes as the program names them. Returns for each step its
// name, its prompt, the bytes shown, and the feedback said to each answer.
function answerAll(steps) {
  const form = document.getElementById('trace-form');
  const button = (name) =>
    Array.from(form.querySelectorAll('button')).find(
      (b) => b.textContent === name && !b.hidden,
    );
  const feedback = () => document.querySelector('.trace-feedback').textContent;
  const give = (answer) => {
    const step = form.getAttribute('data-step');
    if ((step === 'home' || step === 'next') && answer === -1) {
      button('No more slots').click();
      return feedback();
    }
    const input =
      step === 'sum' || step === 'count'
        ? form.querySelector('.trace-fields input')
        : step === 'home' || step === 'next'
          ? document.querySelector(
              `#view input[name="table-slot"][value="${answer}"]`,
            )
          : form.querySelector(`.trace-fields input[value="${answer}"]`);
    if (!input) return `no field for ${answer}`;
    if (input.type === 'text') {
      input.value = String(answer);
    } else {
      input.click();
    }
    button('Check').click();
    return feedback();
  };
  const log = [];
  for (const step of steps) {
    const [wrong, how, value] = Array.isArray(step)
      ? step
      : [undefined, undefined, step];
    const entry = {
      name: form.getAttribute('data-step'),
      prompt: form.hidden
        ? 'none'
        : form.querySelector('.trace-prompt').textContent,
      bytes: form.querySelector('.trace-bytes')?.textContent ?? '',
      said: [],
    };
    log.push(entry);
    if (wrong !== undefined) {
      entry.said.push(give(wrong));
      if (how === undefined) break;
      if (how === 'go on') {
        button('Go on')?.click();
        continue;
      }
      button('Try again')?.click();
    }
    entry.said.push(give(value));
  }
  return log;
}

module.exports = { answerAll };
