// The teacher's check of one hand-in (hand_in.js): each of its runs given
// to the real program again (replay.js), and every answer and challenge
// judged again from what the program reported, as the student's page
// judges them. Nothing the file claims is trusted; where a claim differs
// from the replay, the first such difference is said.
import { Challenge, challengeOf } from '../practice/challenges.js';
import { countMistake, slotMistake } from '../practice/mistakes.js';
import { judge } from '../practice/prediction.js';
import { kPrograms, otherSlots } from '../program/programs.js';
import { replay } from '../program/replay.js';
import { judgeStep, traceSteps } from '../practice/trace.js';

// The kinds of operation, in the order the class table gives them.
export const kKinds = ['add', 'delete', 'find', 'insert', 'search'];

// Checks the hand-in `handIn` (readHandIn's) with the programs' modules
// from `moduleOf(program)`; resolves to {student, lines, met: [{name,
// seed}], kinds: {kind: {right, judged}}, mistakes: {name: times},
// difference: a sentence or null}.
export async function checkHandIn(handIn, moduleOf) {
  const result = {
    student: handIn.student,
    lines: 0,
    met: [],
    kinds: Object.fromEntries(kKinds.map((k) => [k, { right: 0, judged: 0 }])),
    mistakes: {},
    difference: null,
  };
  const differ = (sentence) => {
    result.difference ??= sentence;
  };
  const mistake = (name) => {
    if (name) result.mistakes[name] = (result.mistakes[name] ?? 0) + 1;
  };
  const score = {
    predict: { asked: 0, right: 0, skipped: 0 },
    trace: { steps: 0, stepsRight: 0, operations: 0, operationsRight: 0 },
  };
  const challenges = handIn.challenges.map((c) => {
    const known = challengeOf(c.name, String(c.seed));
    return { claim: c, challenge: known && new Challenge(c.name, c.seed) };
  });

  for (const [r, run] of handIn.runs.entries()) {
    result.lines += run.lines.length;
    const { program } = run;
    const { operations } = await replay(
      await moduleOf(program),
      program,
      run.lines,
    );
    for (const { challenge } of challenges) {
      if (!challenge || challenge.program !== program) continue;
      challenge.start();
      for (const entry of operations) {
        challenge.operationEnded(entry.op, entry.after);
      }
    }
    for (const answer of run.answers) {
      const where = `run ${r + 1}, line ${answer.line + 1}`;
      const entry = operations.find((e) => e.line === answer.line);
      if (!entry || entry.op.kind !== answer.kind) {
        differ(
          `${where}: the file answers a ${answer.kind} there, but the ` +
            `program ${entry ? `did a ${entry.op.kind}` : 'did no operation on a text'}.`,
        );
        continue;
      }
      const kind = result.kinds[entry.op.kind];
      if (answer.mode === 'predict') {
        if (answer.skipped) {
          score.predict.skipped += 1;
          continue;
        }
        const verdict = judge(
          answer.prediction,
          entry.op,
          program,
          entry.after,
        );
        score.predict.asked += 1;
        kind.judged += 1;
        if (verdict.right) {
          score.predict.right += 1;
          kind.right += 1;
        }
        for (const name of predictionMistakes(
          answer.prediction,
          entry.op,
          program,
        )) {
          mistake(name);
        }
        if (verdict.right !== answer.right) {
          differ(
            `${where} (${answer.kind}): the file says the prediction was ` +
              `${answer.right ? 'right' : 'wrong'}; the program's reports ` +
              `make it ${verdict.right ? 'right' : 'wrong'}.`,
          );
        }
        continue;
      }
      const steps = traceSteps(entry, program);
      let right = 0;
      for (const [i, given] of answer.steps.entries()) {
        const step = steps[i];
        if (!step || step.name !== given.step || step.slot !== given.slot) {
          differ(
            `${where} (${answer.kind}): the file's step ${i + 1} is ` +
              `"${given.step}", where the program's trace has ` +
              `${step ? `"${step.name}"` : 'no more steps'}.`,
          );
          break;
        }
        if (given.answers.length === 0) break;
        const verdict = judgeStep(step, given.answers[0], entry, program);
        score.trace.steps += 1;
        if (verdict.right) right += 1;
        mistake(verdict.mistake);
        if (verdict.right !== given.right) {
          differ(
            `${where} (${answer.kind}), step ${i + 1} (${step.name}): the ` +
              `file says ${given.right ? 'right' : 'wrong'}; the program's ` +
              `reports make it ${verdict.right ? 'right' : 'wrong'}.`,
          );
        }
      }
      score.trace.stepsRight += right;
      score.trace.operations += 1;
      kind.judged += 1;
      if (right === steps.length) {
        score.trace.operationsRight += 1;
        kind.right += 1;
      }
    }
  }

  for (const { claim, challenge } of challenges) {
    const met = challenge?.met ?? false;
    if (met) result.met.push({ name: claim.name, seed: claim.seed });
    if ((claim.shown === 'met') !== met) {
      differ(
        `challenge ${claim.name} (seed ${claim.seed}): the file says ` +
          `${claim.shown}; the program's reports show it ` +
          `${met ? 'met' : 'not met'}.`,
      );
    }
  }
  for (const mode of ['predict', 'trace']) {
    const claimed = handIn.score[mode];
    if (claimed === null) continue;
    const wrong = Object.keys(score[mode]).find(
      (key) => claimed[key] !== score[mode][key],
    );
    if (wrong) {
      differ(
        `the ${mode} score: the file says ${wrong} ${claimed[wrong]}; the ` +
          `replay makes it ${score[mode][wrong]}.`,
      );
    }
  }
  return result;
}

// The mistakes a judged `prediction` shows of the operation `op`.
export function predictionMistakes(prediction, op, program) {
  const size = kPrograms[program].slots;
  const other = otherSlots(program);
  const found = [];
  if (prediction.home !== undefined) {
    found.push(slotMistake(prediction.home, op, size, other));
  }
  const outcome = op.outcome === 'no words' ? 'not found' : op.outcome;
  if (prediction.outcome !== outcome) {
    found.push('wrong outcome');
  } else if (program === 'directhash') {
    if (prediction.slot !== undefined) {
      found.push(slotMistake(prediction.slot, op, size, other));
    }
  } else if (prediction.slot !== undefined && prediction.slot !== op.slot) {
    found.push(prediction.slot === op.home ? 'forgotten probe' : 'wrong slot');
  }
  if (prediction.count !== undefined && op.outcome !== 'no words') {
    found.push(countMistake(prediction.count, op));
  }
  return found.filter((name) => name !== null);
}
