// What the browser checks feed a program: a script put into the page's
// script box, and the native program's output for the same lines, which the
// page must match byte for byte.
'use strict';

const { execFileSync } = require('node:child_process');
const path = require('node:path');

// What the native program writes for `lines` as its input, as bytes.
function nativeOutput(program, lines) {
  return execFileSync(path.join(process.env.HASHDEMO_NATIVE_BIN, program), {
    input: lines.map((line) => `${line}\n`).join(''),
  });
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

module.exports = { nativeOutput, setScript };
