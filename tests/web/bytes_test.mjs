// Byte arrays as the page handles them (web/shared/bytes.js), under Node:
//   node bytes_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { joinBytes } from '../../web/shared/bytes.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('bytes', () => {
  test('arrays are joined in order, empty ones too', () => {
    assert.deepStrictEqual(
      joinBytes([bytesOf('ab'), new Uint8Array(0), bytesOf('日')]),
      bytesOf('ab日'),
    );
    assert.deepStrictEqual(joinBytes([]), new Uint8Array(0));
  });
});
