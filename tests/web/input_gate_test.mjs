// The gate before the program's input (web/program/input_gate.js), under Node:
//   node input_gate_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { InputGate } from '../../web/program/input_gate.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('input gate', () => {
  // A terminal's input that hands over `lines` (strings; null is the
  // input's end) as LineDiscipline does, more of them when `add`ed.
  function fakeInput(lines) {
    const input = {
      handed: lines.map((line) => (line === null ? null : bytesOf(line))),
      offset: 0,
      wake: null,
      hasInput: () => input.handed.length > 0,
      nextLine: () => input.handed[0]?.subarray(input.offset) ?? null,
      waitForInput: () =>
        input.hasInput()
          ? Promise.resolve()
          : new Promise((resolve) => (input.wake = resolve)),
      read(size) {
        const first = input.handed[0];
        if (first === null) {
          input.handed.shift();
          return new Uint8Array(0);
        }
        const bytes = first.subarray(input.offset, input.offset + size);
        input.offset += bytes.length;
        if (input.offset === first.length) {
          input.handed.shift();
          input.offset = 0;
        }
        return bytes;
      },
      add(line) {
        input.handed.push(bytesOf(line));
        input.wake?.();
      },
    };
    return input;
  }
  const text = (bytes) => new TextDecoder().decode(bytes);
  // A turn of the event loop, after every promise settled.
  const turn = () => new Promise((resolve) => setImmediate(resolve));

  test('a line asked about waits for the answer, then is read whole', async () => {
    const input = fakeInput(['ab\n', 'c\n']);
    const asked = [];
    let answer;
    const gate = new InputGate(input, (line) => {
      asked.push(text(line));
      return new Promise((resolve) => (answer = resolve));
    });
    assert.strictEqual(gate.hasInput(), false);
    assert.strictEqual(gate.hasInput(), false); // asked once only
    let passed = false;
    const waited = gate.waitForInput().then(() => (passed = true));
    await turn(); // a gate that spins waiting would never let it come
    assert.strictEqual(passed, false);
    answer();
    await waited;
    assert.strictEqual(gate.hasInput(), true);
    // Read in pieces: the rest of the line is not asked about again.
    assert.strictEqual(text(gate.read(1)), 'a');
    assert.strictEqual(gate.hasInput(), true);
    assert.strictEqual(text(gate.read(9)), 'b\n');
    assert.deepStrictEqual(asked, ['ab\n']);
    // The next line is.
    assert.strictEqual(gate.hasInput(), false);
    assert.deepStrictEqual(asked, ['ab\n', 'c\n']);
  });

  test('a line not asked about passes; the end passes unasked', () => {
    const input = fakeInput(['ab\n', null, 'c', null, 'd\n']);
    const asked = [];
    const gate = new InputGate(input, (line) => {
      asked.push(line === null ? null : text(line));
      return null;
    });
    const reads = [];
    while (gate.hasInput()) reads.push(text(gate.read(2)));
    // Ctrl+D after "c" ends the read, not the line: "c" and the end that
    // follows are asked about once; after an end, a line is asked anew.
    assert.deepStrictEqual(reads, ['ab', '\n', '', 'c', '', 'd\n']);
    assert.deepStrictEqual(asked, ['ab\n', 'c', 'd\n']);
  });

  test('no input: the gate waits for the terminal, asking nothing', async () => {
    const input = fakeInput([]);
    let asked = 0;
    const gate = new InputGate(input, () => {
      asked += 1;
      return null;
    });
    assert.strictEqual(gate.hasInput(), false);
    let passed = false;
    const waited = gate.waitForInput().then(() => (passed = true));
    await turn(); // a gate that spins waiting would never let it come
    assert.strictEqual(passed, false);
    assert.strictEqual(asked, 0);
    input.add('x\n');
    await waited;
    assert.strictEqual(asked, 1);
    assert.strictEqual(text(gate.read(9)), 'x\n');
  });
});
