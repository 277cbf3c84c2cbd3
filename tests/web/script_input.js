// What the browser checks feed a program: a script put into the page's
// script box, the native program's output for the same lines, which the
// page must match byte for byte, the texts a student works out, and the
// switch of predict mode that asks about them.
'use strict';

const { execFileSync } = require('node:child_process');
const path = require('node:path');

// What the native program writes for `lines` as its input, as bytes.
function nativeOutput(program, lines) {
  return execFileSync(path.join(process.env.HASHDEMO_NATIVE_BIN, program), {
    input: lines.map((line) => `${line}\n`).join(''),
  });
}

// Predict mode on or off: the switch is kept across reloads.
function setPredictMode(page, on) {
  return page.$eval(
    '#predict-mode',
    (box, wanted) => {
      if (box.checked !== wanted) box.click();
    },
    on,
  );
}

// Puts `lines` into the script box as if typed there.
async function setScript(page, lines) {
  await page.$eval(
    '#script-text',
    (area, text) => {
      area.value = text;
      area.dispatchEvent(new Event('input'));
    },
    lines.join('\n'),
  );
}

// The byte sum of `text`, and texts whose sum modulo `size` is `home`
// (none of them in `avoid`): what a student works out to meet a challenge.
function sumOf(text) {
  return [...Buffer.from(text)].reduce((sum, byte) => sum + byte, 0);
}

function textsWithHome(size, home, count, avoid = []) {
  const texts = [];
  for (let i = 0; texts.length < count; ++i) {
    const text = `x${i}`;
    if (sumOf(text) % size === home && !avoid.includes(text)) texts.push(text);
  }
  return texts;
}

// The lines that insert (or add) each of `words`.
const inserts = (words) => words.flatMap((word) => ['0', word]);

module.exports = {
  inserts,
  nativeOutput,
  setPredictMode,
  setScript,
  sumOf,
  textsWithHome,
};
