// The cells a character takes (web/terminal/characters.js), under Node:
//   node characters_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { isPrintable, widthOf } from '../../web/terminal/characters.js';

describe('characters', () => {
  // [character, cells, shown], one row per kind of character.
  const cases = [
    ['a', 1, true],
    ['é', 1, true],
    ['\u00ad', 0, true], // soft hyphen: shown only where a line breaks
    ['\u02ff', 1, true], // the last before the combining marks
    ['\u0300', 0, true], // combining grave accent, the first of them
    ['\u0301', 0, true], // combining acute accent
    ['\u200b', 0, true], // zero width space (a format character)
    ['\u1160', 0, true], // Hangul vowel, joined to the syllable before
    ['\u11ff', 0, true],
    ['\u1100', 2, true], // Hangul consonant, wide
    ['\u115f', 2, true],
    ['\u1200', 1, true],
    ['中', 2, true],
    ['\u3000', 2, true], // ideographic space
    ['\uffe6', 2, true], // last fullwidth sign
    ['\uffe7', 1, true],
    ['😀', 2, true], // emoji
    ['\u{1f200}', 2, true],
    ['\u{20000}', 2, true],
    ['\u{3fffd}', 2, true],
    ['\u{3fffe}', 1, true],
    ['\u2600', 1, true], // a symbol shown as text
    ['\u231a', 2, true], // watch: emoji presentation
    ['\u0000', 1, false],
    ['\u001f', 1, false],
    [' ', 1, true],
    ['~', 1, true],
    ['\u007f', 1, false], // DEL
    ['\u0080', 1, false],
    ['\u009f', 1, false],
    ['\u00a0', 1, true],
  ];
  for (const [character, cells, shown] of cases) {
    const code = character.codePointAt(0);
    test(`U+${code.toString(16).toUpperCase()}`, () => {
      assert.strictEqual(widthOf(code), cells);
      assert.strictEqual(isPrintable(code), shown);
    });
  }

  test('every wide block, at its ends, and the characters beside it', () => {
    // The first and last wide character of each East Asian block: CJK
    // marks, kana, ideographs, Yi, Hangul, fullwidth forms, Tangut, Khitan,
    // Nushu, the kana supplements and the enclosed ideographs.
    const wide = [
      0x2329, 0x232a, 0x2e80, 0x303e, 0x3041, 0x33ff, 0x3400, 0x4dbf, 0x9fff,
      0xa000, 0xa4cf, 0xa960, 0xa97f, 0xac00, 0xd7a3, 0xf900, 0xfaff, 0xfe10,
      0xfe19, 0xfe30, 0xfe6f, 0xff00, 0xff60, 0x16fe0, 0x17000, 0x18cff,
      0x1b000, 0x1b2ff, 0x1f200, 0x1f2ff, 0x2fffd, 0x30000,
    ];
    const narrow = [0x2328, 0x232b, 0x2e7f, 0x4dc0, 0xa4d0, 0xfe1a, 0xff61];
    const hex = (codes) => codes.map((code) => code.toString(16));
    assert.deepStrictEqual(hex(wide.filter((code) => widthOf(code) !== 2)), []);
    assert.deepStrictEqual(
      hex(narrow.filter((code) => widthOf(code) !== 1)),
      [],
    );
  });
});
