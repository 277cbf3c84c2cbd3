// Writes a script that holds a .wasm file's bytes in base64, for a page
// opened from a file, where the browser fetches nothing:
//   node embed_wasm.js PROGRAM.wasm PROGRAM.wasm.js PROGRAM
import fs from 'node:fs';

const [wasm, script, program] = process.argv.slice(2);
const base64 = fs.readFileSync(wasm).toString('base64');
fs.writeFileSync(
  script,
  `hashdemoWasm[${JSON.stringify(program)}] = '${base64}';\n`,
);
