// The reports' record on descriptor 3 as both sides name it: the C++ that
// writes it (table_view/table_view_wasi.cc, with the enums of
// table_view/table_view.h) and the JavaScript that reads it (the Record and
// Report of web/wasi/wasi_program.js, the enums' names of
// web/program/operation.js). Each side's build checks only itself; this
// test fails when the two disagree:
//   node report_record_test.mjs
import assert from 'node:assert';
import fs from 'node:fs';
import { test } from 'node:test';

import { kOperations, kOutcomes, kTests } from '../../web/program/operation.js';

const read = (path) =>
  fs.readFileSync(new URL(`../../${path}`, import.meta.url), 'utf8');
const kWriter = read('table_view/table_view_wasi.cc');
const kEnums = read('table_view/table_view.h');
const { WasiProgram } = (() => {
  const module = { exports: {} };
  new Function('module', read('web/wasi/wasi_program.js'))(module);
  return module.exports;
})();

// The members of the C++ `enum class name` in `source`, in order, as the
// page names them: NotFound is "not found".
function enumOf(source, name) {
  const match = new RegExp(
    `enum class ${name} : std::int32_t \\{([^}]*)\\}`,
  ).exec(source);
  assert.ok(match, `no enum class ${name}`);
  return match[1]
    .replace(/\/\/[^\n]*/g, '')
    .split(',')
    .map((member) => member.trim())
    .filter((member) => member !== '')
    .map((member) => member.replace(/(?<=.)([A-Z])/g, ' $1').toLowerCase());
}

test("the kinds of report are the C++ Report's, in its order", () => {
  assert.deepStrictEqual([...WasiProgram.Report], enumOf(kWriter, 'Report'));
});

test("the record's offsets and size are those the C++ asserts", () => {
  const asserted = { bytes: /sizeof\(Record\) == (\d+)/.exec(kWriter) };
  for (const field of Object.keys(WasiProgram.Record)) {
    if (field === 'bytes') continue;
    asserted[field] = new RegExp(
      `offsetof\\(Record, ${field}\\) == (\\d+)`,
    ).exec(kWriter);
  }
  const numbers = {};
  for (const [field, match] of Object.entries(asserted)) {
    assert.ok(match, `the C++ asserts no offset of ${field}`);
    numbers[field] = Number(match[1]);
  }
  assert.deepStrictEqual(numbers, { ...WasiProgram.Record });
});

test("the operations, tests and outcomes are the C++ enums', in order", () => {
  assert.deepStrictEqual(kOperations, enumOf(kEnums, 'Operation'));
  assert.deepStrictEqual(kTests, enumOf(kEnums, 'Test'));
  assert.deepStrictEqual(kOutcomes, enumOf(kEnums, 'Outcome'));
});
