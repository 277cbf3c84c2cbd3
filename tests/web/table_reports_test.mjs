// The program's reports of its table (web/program/table_reports.js), under Node:
//   node table_reports_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { TableReports } from '../../web/program/table_reports.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('table reports', () => {
  test('a fresh run knows no slot and no operation', () => {
    const reports = new TableReports({
      slotChanged() {},
      operationStarted() {},
      operationEnded() {},
    });
    assert.deepStrictEqual(reports.slots, []);
    reports.slot(1, bytesOf('a'));
    reports.operation(0, bytesOf('a'), 97, 1);
    assert.strictEqual(reports.slots[1].shown, 'a');
    reports.reset();
    assert.deepStrictEqual(reports.slots, []);
    assert.strictEqual(reports.current, null);
  });

  test("the program's numbers name its operations and outcomes", () => {
    const reports = new TableReports({
      slotChanged() {},
      operationStarted() {},
      operationEnded() {},
    });
    const named = [];
    for (let kind = 0; kind < 5; ++kind) {
      reports.operation(kind, bytesOf('a'), 97, 1);
      named.push(reports.current.kind);
    }
    assert.deepStrictEqual(named, [
      'add',
      'delete',
      'find',
      'insert',
      'search',
    ]);
    const outcomes = [];
    for (let outcome = 0; outcome < 9; ++outcome) {
      reports.operation(0, bytesOf('a'), 97, 1);
      reports.test(1, 1, false, 0);
      reports.outcome(outcome, 1, 0);
      outcomes.push(
        `${reports.current.outcome}/${reports.current.tests[0].test}`,
      );
    }
    assert.deepStrictEqual(outcomes, [
      'stored/holds',
      'conflict/holds',
      'cancelled/holds',
      'deleted/holds',
      'found/holds',
      'not found/holds',
      'duplicate/holds',
      'full/holds',
      'no words/holds',
    ]);
  });

  test('tests and outcomes before any operation are ignored', () => {
    const reports = new TableReports({
      slotChanged() {},
      operationStarted() {},
      operationEnded: () => assert.fail('no operation has started'),
    });
    reports.test(0, 0, true);
    reports.outcome(0, 0, 1);
    assert.strictEqual(reports.current, null);
  });
});
