// The page's pieces that need no browser, under Node: the address, the
// script's position, the timeline of the lines read, predictions judged,
// challenges, the transcript, the words said of an operation, the table as
// reported, its measures, the queue of the terminal's writes, and the cells
// a character takes.
//   node page_parts_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { PageAddress } from '../../web/page/address.js';
import { joinBytes } from '../../web/shared/bytes.js';
import { isPrintable, widthOf } from '../../web/terminal/characters.js';
import { embedCode } from '../../web/page/embed_code.js';
import { InputGate } from '../../web/program/input_gate.js';
import {
  countNote,
  countSentence,
  quoted,
  sentence,
  slotMarks,
  termsOf,
  textOf,
} from '../../web/program/operation.js';
import {
  Challenge,
  challengeOf,
  kChallenges,
  programOfChallenge,
  wordOf,
} from '../../web/practice/challenges.js';
import {
  judge,
  kQuestions,
  operationAsked,
  programAnswer,
  Score,
} from '../../web/practice/prediction.js';
import {
  kAverages,
  largeTableTheory,
  Measures,
} from '../../web/views/measures.js';
import { decodeFile, Script } from '../../web/practice/script.js';
import { TableReports } from '../../web/program/table_reports.js';
import { TerminalQueue } from '../../web/terminal/terminal_queue.js';
import { Timeline } from '../../web/practice/timeline.js';
import { Transcript } from '../../web/program/transcript.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('address', () => {
  // An address that history.replaceState would change.
  function addressAt(href) {
    const page = { href };
    const address = new PageAddress(
      () => page.href,
      (url) => {
        page.href = url;
      },
    );
    return { page, address };
  }

  // Addresses, and the script each carries.
  const scripts = [
    ['http://host/', null],
    ['http://host/?program=probehash#script=0%0Aa%20b', { text: '0\na b' }],
    ['http://host/?program=probehash&script=0%0Aa+b', { text: '0\na b' }],
    ['http://host/?script=old#script=new', { text: 'new' }],
    ['http://host/#script=%C3%A9%E6%97%A5', { text: 'é日' }],
    ['http://host/#script=%E9t%E9', { broken: true }],
    ['http://host/?script=%FF', { broken: true }],
    ['http://host/#script=100%', { text: '100%' }],
    // A field without "=" has no value, whatever its text.
    ['http://host/#scripts', null],
    ['http://host/#script', null],
  ];
  for (const [href, script] of scripts) {
    test(`the script of ${href}`, () => {
      assert.deepStrictEqual(addressAt(href).address.readScript(), script);
    });
  }

  test('reads the program of a link', () => {
    const { address } = addressAt('http://host/?program=probehash');
    assert.strictEqual(address.program, 'probehash');
    // A field without a value names no program.
    assert.strictEqual(
      addressAt('http://host/?programs').address.program,
      null,
    );
  });

  test('an address that stays the same is not written again', () => {
    const written = [];
    const page = { href: 'http://host/?program=probehash#script=0' };
    const address = new PageAddress(
      () => page.href,
      (url) => {
        written.push(url);
        page.href = url;
      },
    );
    address.showProgram('probehash');
    address.showProgram('directhash');
    address.showProgram('directhash');
    assert.deepStrictEqual(written, [
      'http://host/?program=directhash#script=0',
    ]);
  });

  test('shows the program, keeping the rest', () => {
    const { page, address } = addressAt('http://host/p/?script=x#top');
    address.showProgram('directhash');
    assert.strictEqual(
      page.href,
      'http://host/p/?script=x&program=directhash#top',
    );
  });

  test('a link carries the program in the query, the script in the fragment', () => {
    const { address } = addressAt('file:///page/index.html?script=old');
    const link = new URL(address.linkTo('probehash', '0\n&#日'));
    assert.strictEqual(link.search, '?program=probehash');
    assert.deepStrictEqual(addressAt(link.href).address.readScript(), {
      text: '0\n&#日',
    });
    assert.strictEqual(
      new URL(address.linkTo('', 'a')).searchParams.has('program'),
      false,
    );
  });

  test('an edited box takes the script out of the address', () => {
    for (const [href, after] of [
      ['http://host/?program=p#script=a', 'http://host/?program=p'],
      ['http://host/?script=a&program=p', 'http://host/?program=p'],
      ['http://host/?program=p#top', 'http://host/?program=p#top'],
      [
        'http://host/?program=p#script=a&embed=1',
        'http://host/?program=p#embed=1',
      ],
    ]) {
      const { page, address } = addressAt(href);
      address.forgetScript();
      assert.strictEqual(page.href, after);
    }
  });

  test('embed=1 in the fragment asks for the page in a frame', () => {
    for (const [href, embedded] of [
      ['http://host/#embed=1', true],
      ['http://host/?program=p#script=0%0Aa&embed=1', true],
      ['http://host/?embed=1', false],
      ['http://host/#embed=0', false],
      ['http://host/#script=embed%3D1', false],
    ]) {
      assert.strictEqual(addressAt(href).address.embedded, embedded, href);
    }
    const { address } = addressAt('http://host/?program=directhash');
    const link = address.embedLink('probehash', 'a&b');
    assert.strictEqual(
      link,
      'http://host/?program=probehash#script=a%26b&embed=1',
    );
    assert.strictEqual(addressAt(link).address.embedded, true);
    assert.deepStrictEqual(addressAt(link).address.readScript(), {
      text: 'a&b',
    });
  });

  test('an address that cannot be replaced is kept', () => {
    const address = new PageAddress(
      () => 'file:///index.html',
      () => {
        throw new Error('refused');
      },
    );
    assert.doesNotThrow(() => address.showProgram('probehash'));
  });
});

describe('script', () => {
  test('a run given its first lines again goes on after them', () => {
    const script = new Script();
    script.text = '0\nab\n3\n';
    script.takeRest();
    for (const [given, next] of [
      [['0', 'ab'], 2],
      [[], 0],
      [['0', 'cd'], 0], // not the script's lines: it starts from the top
      [['0', 'ab', '3', '4'], 0],
    ]) {
      script.resume(given);
      assert.strictEqual(script.next, next, JSON.stringify(given));
    }
  });

  test("the lines a run was given are not the script's to change", () => {
    const script = new Script();
    script.text = '0\nab\n3\n';
    const given = ['0'];
    script.resume(given);
    script.takeLine();
    script.takeRest();
    assert.deepStrictEqual(given, ['0']);
    assert.strictEqual(script.left, 0);
  });

  // Lines of a text, and where the script stands after taking some.
  const cases = [
    ['', 0, [], 'No lines yet.'],
    ['0\r\nab\n', 0, ['0', 'ab'], 'Next: line 1 of 2, "0".'],
    ['0\nab\n\n', 1, ['0', 'ab', ''], 'Next: line 2 of 3, "ab".'],
    ['0\nab', 2, ['0', 'ab'], 'All 2 lines sent.'],
    [
      'a text longer than sixteen',
      0,
      ['a text longer than sixteen'],
      'Next: line 1 of 1, "a text longer t…".',
    ],
  ];
  for (const [text, taken, lines, position] of cases) {
    test(`${JSON.stringify(text)} after ${taken} lines`, () => {
      const script = new Script();
      script.text = text;
      for (let i = 0; i < taken; ++i) script.takeLine();
      assert.deepStrictEqual(script.lines, lines);
      assert.strictEqual(script.position(), position);
      assert.strictEqual(script.left, lines.length - taken);
    });
  }

  test('the rest is taken at once; only a restart starts again', () => {
    assert.deepStrictEqual(new Script().lines, []);
    const script = new Script();
    script.text = 'a\nb\nc';
    script.takeLine();
    assert.deepStrictEqual(script.takeRest(), ['b', 'c']);
    assert.strictEqual(script.left, 0);
    script.text = 'a\nb\nc\nd';
    assert.strictEqual(script.next, 3);
    assert.strictEqual(script.position(), 'Next: line 4 of 4, "d".');
    script.restart();
    assert.strictEqual(script.next, 0);
  });

  // Edits after two lines were sent: whether they changed a sent line.
  const edits = [
    ['a line added at the end', '0\nab\n0\nba\nx', false],
    ['a line below the position changed', '0\nab\n1\nba', false],
    ['a sent line changed', '0\nxy\n0\nba', true],
    ['a line inserted above', 'x\n0\nab\n0\nba', true],
    ['the sent lines deleted', '', true],
  ];
  for (const [name, text, edited] of edits) {
    test(`after two lines sent, ${name}`, () => {
      const script = new Script();
      script.text = '0\nab\n0\nba';
      script.takeLine();
      script.takeLine();
      script.text = text;
      assert.strictEqual(script.editedSent, edited);
      assert.strictEqual(script.next, 2);
    });
  }

  test('a file is UTF-8, or else Latin-1, and says which', () => {
    assert.deepStrictEqual(decodeFile(bytesOf('é\n日')), {
      text: 'é\n日',
      utf8: true,
    });
    assert.deepStrictEqual(decodeFile(new Uint8Array([0xe9, 0x0a, 0xfc])), {
      text: 'é\nü',
      utf8: false,
    });
  });

  test('the position names the prompt the next line answers', () => {
    const script = new Script();
    script.text = '0\nab';
    assert.strictEqual(
      script.position('Enter command: '),
      'Next: line 1 of 2, "0", answering "Enter command:".',
    );
  });
});

describe('transcript', () => {
  test('keeps every byte, finds the menu and the prompt asked at', () => {
    const transcript = new Transcript();
    const pieces = ['0. Add\r\n1. Fi', 'nd\r\nEnter com', 'mand: '];
    transcript.add(bytesOf(pieces[0]));
    assert.strictEqual(transcript.menu, null);
    transcript.add(bytesOf(pieces[1]));
    assert.strictEqual(transcript.prompt(), null);
    transcript.add(bytesOf(pieces[2]));
    assert.strictEqual(transcript.menu, '0. Add\r\n1. Find');
    assert.strictEqual(transcript.prompt(), 'Enter command: ');
    transcript.add(bytesOf('3\r\nEnter String: '));
    assert.strictEqual(transcript.prompt(), 'Enter String: ');
    assert.strictEqual(transcript.menu, '0. Add\r\n1. Find');
    const all = pieces.join('') + '3\r\nEnter String: ';
    assert.deepStrictEqual(transcript.bytes(), bytesOf(all));
    assert.strictEqual(transcript.size, bytesOf(all).length);
  });

  test('a menu with a character split between two writes', () => {
    const transcript = new Transcript();
    const bytes = bytesOf('0. Añadir\r\nEnter command: ');
    // "ñ" is bytes 4 and 5: the first write ends after its first byte.
    transcript.add(bytes.subarray(0, 5));
    transcript.add(bytes.subarray(5));
    assert.strictEqual(transcript.menu, '0. Añadir');
  });

  test('a prompt first is an empty menu; a long write is no burden', () => {
    const transcript = new Transcript();
    transcript.add(bytesOf('Enter command: '));
    assert.strictEqual(transcript.menu, '');
    transcript.add(new Uint8Array(1 << 20).fill(0x61));
    transcript.add(bytesOf('Enter string: '));
    assert.strictEqual(transcript.prompt(), 'Enter string: ');
  });
});

describe('session', () => {
  test('each line read goes after the output before it, with CR LF', () => {
    const transcript = new Transcript();
    transcript.add(bytesOf('Enter command: '));
    transcript.addInput(bytesOf('0\n'));
    transcript.add(bytesOf('Enter string: '));
    transcript.addInput(bytesOf('a'));
    transcript.addInput(bytesOf('b\n'));
    transcript.add(bytesOf('5\r\nEnter command: '));
    transcript.addInput(bytesOf('\x1a\n'));
    assert.deepStrictEqual(
      transcript.session(),
      bytesOf(
        'Enter command: 0\r\nEnter string: ab\r\n5\r\nEnter command: \x1a\r\n',
      ),
    );
    assert.deepStrictEqual(
      transcript.bytes(),
      bytesOf('Enter command: Enter string: 5\r\nEnter command: '),
    );
  });

  test('an empty read adds nothing, a bare line feed a CR LF; a read is kept as it was', () => {
    const transcript = new Transcript();
    const buffer = bytesOf('ab');
    transcript.addInput(new Uint8Array(0));
    transcript.addInput(bytesOf('\n'));
    transcript.addInput(buffer);
    buffer.fill(0x7a); // the program's memory, used again
    assert.deepStrictEqual(transcript.session(), bytesOf('\r\nab'));
  });
});

describe('bytes', () => {
  test('arrays are joined in order, empty ones too', () => {
    assert.deepStrictEqual(
      joinBytes([bytesOf('ab'), new Uint8Array(0), bytesOf('日')]),
      bytesOf('ab日'),
    );
    assert.deepStrictEqual(joinBytes([]), new Uint8Array(0));
  });
});

describe('operation', () => {
  test('the terms of a byte sum, all or the first and last', () => {
    assert.strictEqual(termsOf(bytesOf('')), 'no bytes');
    assert.strictEqual(termsOf(bytesOf('ab')), '97 + 98');
    assert.strictEqual(
      termsOf(bytesOf('abcdefghij')),
      '97 + 98 + 99 + 100 + … + 105 + 106',
    );
  });

  // Texts longer than the 4,096 bytes kept: cut between characters.
  const cuts = [
    ['a', 1, 4096],
    ['é', 2, 4096],
    ['日', 3, 4095],
    ['😀', 4, 4096],
  ];
  for (const [character, size, kept] of cuts) {
    for (const shift of [0, 1, 2, 3].slice(0, size)) {
      test(`a long text of ${character} cut after ${shift} bytes more`, () => {
        const text = 'x'.repeat(shift) + character.repeat(5101);
        const bytes = bytesOf(text);
        const shown = textOf(bytes, new TextDecoder()).shown;
        assert.ok(!shown.includes('\ufffd'), 'a character cut in two');
        assert.ok(text.startsWith(shown));
        assert.ok(bytesOf(shown).length > 4096 - size);
        assert.ok(bytesOf(shown).length <= 4096);
        if (shift === 0) assert.strictEqual(bytesOf(shown).length, kept);
      });
    }
  }

  test('a text is cut past 4,096 bytes, and only then', () => {
    const decoder = new TextDecoder();
    const of = (bytes) => textOf(bytes, decoder);
    const full = of(bytesOf('a'.repeat(4096)));
    assert.deepStrictEqual(
      [full.shown.length, full.cut, full.size],
      [4096, false, 4096],
    );
    const over = of(bytesOf('a'.repeat(4097)));
    assert.deepStrictEqual(
      [over.shown.length, over.cut, over.size],
      [4096, true, 4097],
    );
    // Bytes that are no UTF-8: the cut goes back three bytes at most.
    const stray = of(new Uint8Array(5000).fill(0x80));
    assert.deepStrictEqual([stray.shown.length, stray.cut], [4093, true]);
  });

  test('a text is quoted, shortened to 16 characters', () => {
    assert.strictEqual(
      quoted({ shown: 'x'.repeat(16) }),
      `"${'x'.repeat(16)}"`,
    );
    assert.strictEqual(
      termsOf(bytesOf('abcdefgh')),
      '97 + 98 + 99 + 100 + 101 + 102 + 103 + 104',
    );
    assert.strictEqual(quoted(undefined), '""');
    assert.strictEqual(
      quoted({ shown: '日本語のとても長いテキストです、はい' }),
      '"日本語のとても長いテキストです…"',
    );
  });

  // The program's reports of one operation, then the sentence and the
  // marks of each slot.
  const cases = [
    {
      name: 'a probehash search that walks on',
      slots: ['x', 'y', 'm'],
      reports: [
        ['operation', 4, 'm', 109, 1],
        ['test', 1, 0, false, 1],
        ['test', 1, 1, false, 1],
        ['test', 2, 0, false, 2],
        ['test', 2, 1, true, 3],
        ['outcome', 4, 2, 3],
      ],
      sentence: 'found in slot 2 after 3 comparisons (Comparies: 3).',
      counted:
        'Comparies: 3 for the 4 tests above: the program counts ' +
        'the 2 tests of slot 1 as one comparison.',
      notes: [
        'comparison 1',
        'still comparison 1',
        'comparison 2',
        'comparison 3',
      ],
      marks: [
        [],
        ['home slot', 'free? no', 'holds "m"? no'],
        ['free? no', 'holds "m"? yes', '← found here'],
      ],
    },
    {
      name: 'a directhash conflict names the holder',
      slots: ['Empty', 'ab'],
      reports: [
        ['operation', 0, 'ba', 195, 1],
        ['test', 1, 0, false, 0],
        ['outcome', 1, 1, 0],
      ],
      sentence: 'CONFLIKT: slot 1 holds "ab"; the program asks again.',
      counted: '',
      notes: [''],
      marks: [[], ['home slot', 'free? no', '← CONFLIKT']],
    },
    {
      name: 'a probehash insert that walks on to a free slot',
      slots: ['', 'a', ''],
      reports: [
        ['operation', 3, 'm', 109, 1],
        ['test', 1, 1, false, 1],
        ['test', 1, 0, false, 1],
        ['test', 2, 0, true, 2],
        ['outcome', 0, 2, 2],
      ],
      sentence: 'stored in slot 2 after 2 comparisons (Comparies: 2).',
      counted:
        'Comparies: 2 for the 3 tests above: the program counts ' +
        'the 2 tests of slot 1 as one comparison.',
      notes: ['comparison 1', 'still comparison 1', 'comparison 2'],
      marks: [
        [],
        ['home slot', 'holds "m"? no', 'free? no'],
        ['free? yes', '← stored here'],
      ],
    },
    {
      name: 'a probehash insert of a word already home',
      slots: ['', 'm'],
      reports: [
        ['operation', 3, 'm', 109, 1],
        ['test', 1, 1, true, 1],
        ['outcome', 6, 1, 1],
      ],
      sentence:
        'already in its home slot 1: nothing stored after 1 comparison (Comparies: 1).',
      counted: 'Comparies: 1 for the 1 test above.',
      notes: ['comparison 1'],
      marks: [[], ['home slot', 'holds "m"? yes', '← already here']],
    },
  ];
  for (const c of cases) {
    test(c.name, () => {
      const heard = [];
      const reports = new TableReports({
        slotChanged: (index) => heard.push(`slot ${index}`),
        operationStarted: () => heard.push('started'),
        operationEnded: () => heard.push('ended'),
      });
      c.slots.forEach((text, i) => reports.slot(i, bytesOf(text)));
      for (const [kind, ...args] of c.reports) {
        if (kind === 'operation') args[1] = bytesOf(args[1]);
        reports[kind](...args);
      }
      const op = reports.current;
      assert.strictEqual(sentence(op), c.sentence);
      assert.strictEqual(countSentence(op), c.counted);
      assert.deepStrictEqual(
        op.tests.map((t, i) => countNote(t, i ? op.tests[i - 1].count : 0)),
        c.notes,
      );
      assert.deepStrictEqual(
        c.slots.map((_, i) => slotMarks(op, i)),
        c.marks,
      );
      assert.deepStrictEqual(heard.slice(c.slots.length), ['started', 'ended']);
    });
  }

  // Every outcome in a sentence, with the count where the program wrote
  // one; and how the count covers the tests.
  const outcomes = [
    ['cancelled', 0, [], 'cancelled with No: the table is unchanged.', ''],
    ['deleted', 0, [], 'deleted: slot 3 is free again.', ''],
    ['not found', 0, [], 'not found.', ''],
    // No count written for the operation: its tests' counts say nothing.
    ['not found', 0, [[3, 1]], 'not found.', ''],
    [
      'not found',
      2,
      [
        [3, 1],
        [4, 2],
      ],
      'not found after 2 comparisons (Comparies: 2).',
      'Comparies: 2 for the 2 tests above, one comparison each.',
    ],
    [
      'full',
      3,
      [
        [3, 1],
        [3, 1],
        [4, 2],
        [5, 2],
        [5, 3],
      ],
      'no free slot: nothing stored after 3 comparisons (Comparies: 3).',
      'Comparies: 3 for the 5 tests above: the program counts the 2 tests ' +
        'of slot 3 and 2 tests at slots 4, 5 as one comparison.',
    ],
    [
      'full',
      1,
      [
        [3, 0],
        [3, 1],
        [4, 1],
        [5, 1],
      ],
      'no free slot: nothing stored after 1 comparison (Comparies: 1).',
      'Comparies: 1 for the 3 tests above: the program counts 3 tests at ' +
        'slots 3, 4, 5 as one comparison.',
    ],
    ['found', 0, [[3, 0]], 'found in slot 3.', ''],
    ['no words', 0, [], 'the table holds no words: nothing searched.', ''],
    [
      'stored',
      2,
      [],
      'stored in slot 3 after 2 comparisons (Comparies: 2).',
      '',
    ],
  ];
  for (const [outcome, count, tests, said, counted] of outcomes) {
    test(`${outcome}, ${count} counted over ${tests.length} tests`, () => {
      const op = {
        text: textOf(bytesOf('m'), new TextDecoder()),
        home: 3,
        tests: tests.map(([index, n]) => ({
          index,
          test: 'free',
          passed: false,
          count: n,
        })),
        outcome,
        slot: 3,
        count,
      };
      assert.strictEqual(sentence(op), said);
      assert.strictEqual(countSentence(op), counted);
      const marks = slotMarks(op, 3);
      assert.strictEqual(marks[0], 'home slot');
      if (outcome === 'deleted') assert.strictEqual(marks.at(-1), '← deleted');
    });
  }

  test('no operation, no marks', () => {
    assert.deepStrictEqual(slotMarks(null, 0), []);
  });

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

describe('measures', () => {
  // The reports of a run of `program` with `slotCount` free slots, then
  // `reports` ([kind, ...arguments], texts as strings), read as the page
  // reads them.
  function measured(program, slotCount, reports) {
    const measures = new Measures();
    const table = new TableReports({
      slotChanged: (index) => measures.slot(index, table.slots[index]),
      operationStarted() {},
      operationEnded: () => measures.operationEnded(table.current),
    });
    measures.start(program);
    const free = program === 'directhash' ? 'Empty' : '';
    for (let i = 0; i < slotCount; ++i) table.slot(i, bytesOf(free));
    for (const [kind, ...args] of reports) {
      if (kind === 'operation') args[1] = bytesOf(args[1]);
      if (kind === 'slot') args[1] = bytesOf(args[1]);
      table[kind](...args);
    }
    return measures;
  }
  // Operation numbers, tests (free, holds) and outcomes as reported.
  const [kAdd, kDelete, kInsert, kSearch] = [0, 1, 3, 4];
  const [kFree, kHolds] = [0, 1];
  const [kStored, kDeleted, kFound, kNotFound] = [0, 3, 4, 5];

  // a (home 1) and m (home 1, stored in 2); k (home 11) and w (home 11,
  // stored in 0): one cluster round the end, 11 to 2. Then a search that
  // finds m and one that misses x (home 0) at free slot 3.
  const probeRun = [
    ['operation', kInsert, 'a', 97, 1],
    ['test', 1, kHolds, false, 1],
    ['test', 1, kFree, true, 1],
    ['slot', 1, 'a'],
    ['outcome', kStored, 1, 1],
    ['operation', kInsert, 'm', 109, 1],
    ['test', 1, kHolds, false, 1],
    ['test', 1, kFree, false, 1],
    ['test', 2, kFree, true, 2],
    ['slot', 2, 'm'],
    ['outcome', kStored, 2, 2],
    ['operation', kInsert, 'k', 107, 11],
    ['test', 11, kHolds, false, 1],
    ['test', 11, kFree, true, 1],
    ['slot', 11, 'k'],
    ['outcome', kStored, 11, 1],
    ['operation', kInsert, 'w', 119, 11],
    ['test', 11, kHolds, false, 1],
    ['test', 11, kFree, false, 1],
    ['test', 0, kFree, true, 2],
    ['slot', 0, 'w'],
    ['outcome', kStored, 0, 2],
    ['operation', kSearch, 'm', 109, 1],
    ['test', 1, kFree, false, 1],
    ['test', 1, kHolds, false, 1],
    ['test', 2, kFree, false, 2],
    ['test', 2, kHolds, true, 3],
    ['outcome', kFound, 2, 3],
    ['operation', kSearch, 'x', 120, 0],
    ['test', 0, kFree, false, 1],
    ['test', 0, kHolds, false, 1],
    ['test', 1, kFree, false, 2],
    ['test', 1, kHolds, false, 3],
    ['test', 2, kFree, false, 4],
    ['test', 2, kHolds, false, 5],
    ['test', 3, kFree, true, 6],
    ['outcome', kNotFound, -1, 6],
  ];

  test('probehash: load, homes, distances, a cluster round the end', () => {
    const measures = measured('probehash', 12, probeRun);
    assert.strictEqual(measures.words, 4);
    assert.strictEqual(measures.loadFactor, 4 / 12);
    assert.deepStrictEqual(
      measures.stored.map(({ slot, text, home, distance }) => [
        slot,
        text.shown,
        home,
        distance,
      ]),
      [
        [0, 'w', 11, 1],
        [1, 'a', 1, 0],
        [2, 'm', 1, 1],
        [11, 'k', 11, 0],
      ],
    );
    assert.deepStrictEqual(measures.clusters, [
      { first: 11, slots: [11, 0, 1, 2] },
    ]);
  });

  test("probehash: slots examined and the program's counts averaged", () => {
    const measures = measured('probehash', 12, probeRun);
    assert.deepStrictEqual(measures.average('hit'), {
      operations: 1,
      slots: 2,
      comparisons: 3,
    });
    assert.deepStrictEqual(measures.average('miss'), {
      operations: 1,
      slots: 4,
      comparisons: 6,
    });
    assert.deepStrictEqual(measures.average('insert'), {
      operations: 4,
      slots: 1.5,
      comparisons: 1.5,
    });
    // A fresh run forgets them.
    measures.start('probehash');
    assert.strictEqual(measures.average('insert'), null);
  });

  test('directhash: a stored "Empty" is a free slot; no run round the end', () => {
    const measures = measured('directhash', 10, [
      ['operation', kAdd, 'y', 121, 1],
      ['test', 1, kFree, true, 0],
      ['slot', 1, 'y'],
      ['outcome', kStored, 1, 0],
      ['operation', kAdd, 'Empty', 527, 7],
      ['test', 7, kFree, true, 0],
      ['slot', 7, 'Empty'],
      ['outcome', kStored, 7, 0],
      ['operation', kAdd, 'c', 99, 9],
      ['test', 9, kFree, true, 0],
      ['slot', 9, 'c'],
      ['outcome', kStored, 9, 0],
      ['operation', kAdd, 'd', 100, 0],
      ['test', 0, kFree, true, 0],
      ['slot', 0, 'd'],
      ['outcome', kStored, 0, 0],
    ]);
    assert.strictEqual(measures.words, 3);
    assert.deepStrictEqual(measures.clusters, [{ first: 0, slots: [0, 1] }]);
    assert.deepStrictEqual(
      measures.stored.map(({ slot, home, distance }) => [slot, home, distance]),
      [
        [0, 0, 0],
        [1, 1, 0],
        [9, 9, 0],
      ],
    );
    assert.strictEqual(measures.average('hit'), null);
    // directhash writes no comparisons: its operations are not averaged.
    assert.strictEqual(measures.average('insert'), null);
  });

  test('a fresh page has measured nothing', () => {
    for (const measures of [new Measures(), measured('probehash', 0, [])]) {
      assert.strictEqual(measures.slotCount, 0);
      assert.strictEqual(measures.words, 0);
      assert.strictEqual(measures.loadFactor, 0);
      assert.deepStrictEqual(measures.stored, []);
      assert.deepStrictEqual(measures.clusters, []);
      for (const [kind] of kAverages) {
        assert.strictEqual(measures.average(kind), null);
      }
    }
  });

  test('a home is known only from a text seen stored in its slot', () => {
    const measures = measured('directhash', 10, [
      ['operation', kAdd, 'ab', 195, 5],
      ['test', 5, kFree, true, 0],
      ['slot', 5, 'ab'],
      ['outcome', kStored, 5, 0],
      // The slot reported again as it is.
      ['slot', 5, 'ab'],
      // "Empty" stored is no text; what later takes its slot unseen has
      // no home known.
      ['operation', kAdd, 'Empty', 527, 7],
      ['test', 7, kFree, true, 0],
      ['slot', 7, 'Empty'],
      ['outcome', kStored, 7, 0],
      ['slot', 7, 'q'],
    ]);
    assert.deepStrictEqual(
      measures.stored.map(({ slot, home, distance }) => [slot, home, distance]),
      [
        [5, 5, 0],
        [7, null, null],
      ],
    );
  });

  test('directhash: a deleted text leaves the measures', () => {
    const measures = measured('directhash', 10, [
      ['operation', kAdd, 'ab', 195, 5],
      ['test', 5, kFree, true, 0],
      ['slot', 5, 'ab'],
      ['outcome', kStored, 5, 0],
      ['operation', kDelete, 'ab', 195, 5],
      ['test', 5, kHolds, true, 0],
      ['slot', 5, 'Empty'],
      ['outcome', kDeleted, 5, 0],
      ['slot', 5, 'q'],
    ]);
    // The slot taken again without an operation seen: no home known.
    assert.deepStrictEqual(measures.stored, [
      { slot: 5, text: measures.stored[0].text, home: null, distance: null },
    ]);
  });

  // Taken slots of probehash's 12 (x taken), and the clusters they make.
  const runs = [
    ['no two side by side', 'x.x.x.x.x.x.', []],
    [
      'the longest first',
      'xx.xxx......',
      [
        [3, 4, 5],
        [0, 1],
      ],
    ],
    [
      'equals by their first slot',
      '.xx.xx......',
      [
        [1, 2],
        [4, 5],
      ],
    ],
    ['round the end', 'x.........xx', [[10, 11, 0]]],
    ['up to the end, not round it', '.x........xx', [[10, 11]]],
    ['no slot taken', '............', []],
    [
      'three of one length, by their first slot',
      'xx.xx.xx.x..',
      [
        [0, 1],
        [3, 4],
        [6, 7],
      ],
    ],
    ['a full table', 'xxxxxxxxxxxx', [[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]]],
  ];
  for (const [name, taken, expected] of runs) {
    test(`clusters: ${name}`, () => {
      const measures = measured(
        'probehash',
        12,
        [...taken].flatMap((t, i) => (t === 'x' ? [['slot', i, 'w']] : [])),
      );
      assert.deepStrictEqual(
        measures.clusters.map((run) => run.slots),
        expected,
      );
    });
  }

  // Load factor, and the textbook's slots for a hit and a miss.
  const theory = [
    [0, 1, 1],
    [0.5, 1.5, 2.5],
    [0.75, 2.5, 8.5],
    [1, null, null],
  ];
  for (const [alpha, hit, miss] of theory) {
    test(`large-table theory at ${alpha}`, () => {
      assert.strictEqual(largeTableTheory('hit', alpha), hit);
      assert.strictEqual(largeTableTheory('miss', alpha), miss);
      assert.strictEqual(largeTableTheory('insert', alpha), miss);
    });
  }
});

describe('embed code', () => {
  test('the link is an attribute value, whatever it holds', () => {
    const code = embedCode('http://h/?a=1&b="<x>"#script=0', 'probehash');
    assert.ok(
      code.startsWith(
        '<iframe src="http://h/?a=1&amp;b=&quot;&lt;x&gt;&quot;#script=0" ' +
          'title="hashdemo: probehash"',
      ),
      code,
    );
    // The script that fits the frame heeds only its own frame's window.
    assert.match(code, /frame\.contentWindow === event\.source/);
  });

  test('a frame of the full width, fitted to the height its page tells', () => {
    const code = embedCode('http://h/', 'directhash');
    const [frame, script, rest] = code.split(/<script>\n|<\/script>\n/);
    assert.strictEqual(
      frame,
      '<iframe src="http://h/" title="hashdemo: directhash" ' +
        'style="width: 100%; height: 40rem; border: 0" ' +
        'allow="clipboard-write"></iframe>\n',
    );
    assert.strictEqual(rest, '');
    // The script run in a page with two frames: each message is tried on
    // both, and heeded only from the window of the frame it fits.
    const frames = [0, 1].map((i) => ({
      contentWindow: { i },
      style: { height: '40rem' },
    }));
    let listener = null;
    new Function('addEventListener', 'document', script)(
      (type, handler) => {
        assert.strictEqual(type, 'message');
        listener = handler;
      },
      { querySelectorAll: (selector) => selector === 'iframe' && frames },
    );
    const heights = () => frames.map((f) => f.style.height).join(' ');
    for (const [data, source, expected] of [
      [{ hashdemoHeight: 300.2 }, frames[1].contentWindow, '40rem 301px'],
      [{ hashdemoHeight: 500 }, { i: 9 }, '40rem 301px'],
      [{ hashdemoHeight: 0 }, frames[0].contentWindow, '40rem 301px'],
      [{ hashdemoHeight: 'x' }, frames[0].contentWindow, '40rem 301px'],
      [null, frames[0].contentWindow, '40rem 301px'],
      [{ hashdemoHeight: '120' }, frames[0].contentWindow, '120px 301px'],
    ]) {
      listener({ data, source });
      assert.strictEqual(heights(), expected, JSON.stringify(data));
    }
  });
});

describe('terminal queue', () => {
  // A terminal that shows each write when told to.
  function fakeTerminal() {
    const terminal = { writes: [], pending: [] };
    terminal.queue = new TerminalQueue((bytes, done) => {
      terminal.writes.push(new TextDecoder().decode(bytes));
      terminal.pending.push(done);
    });
    terminal.show = () => terminal.pending.shift()();
    return terminal;
  }

  test('what comes while the terminal is busy goes in one write', async () => {
    const terminal = fakeTerminal();
    terminal.queue.write('a');
    terminal.queue.write(bytesOf('b'));
    terminal.queue.write('c');
    let idle = false;
    const whenIdle = terminal.queue.whenIdle().then(() => {
      idle = true;
    });
    terminal.show();
    assert.deepStrictEqual(terminal.writes, ['a', 'bc']);
    await Promise.resolve();
    assert.strictEqual(idle, false);
    terminal.show();
    await whenIdle;
    assert.strictEqual(idle, true);
  });

  test('an idle queue is idle at once, and writes again when written', async () => {
    const terminal = fakeTerminal();
    await terminal.queue.whenIdle();
    terminal.queue.write('a');
    terminal.show();
    await terminal.queue.whenIdle();
    terminal.queue.write('b');
    assert.deepStrictEqual(terminal.writes, ['a', 'b']);
  });

  // [sizes of the writes queued behind a first one, sizes handed over]:
  // a piece takes writes until it holds 64 KiB or more.
  const pieces = [
    [
      [40000, 40000, 40000],
      [80000, 40000],
    ],
    [
      [32768, 32768, 1],
      [65536, 1],
    ],
    [
      [32768, 32767, 1, 1],
      [65536, 1],
    ],
    [
      [70000, 1],
      [70000, 1],
    ],
  ];
  for (const [queued, handed] of pieces) {
    test(`the queue is handed over in pieces of about 64 KiB: ${queued}`, () => {
      const terminal = fakeTerminal();
      terminal.queue.write('a');
      for (const size of queued) terminal.queue.write('x'.repeat(size));
      for (let i = 0; i <= handed.length; ++i) terminal.show();
      assert.deepStrictEqual(
        terminal.writes.map((text) => text.length),
        [1, ...handed],
      );
    });
  }

  test('clear drops what is queued and resets the screen', () => {
    const terminal = fakeTerminal();
    terminal.queue.clear(); // nothing written yet: nothing to clear
    assert.deepStrictEqual(terminal.writes, []);
    terminal.queue.write('a');
    terminal.queue.write('b');
    terminal.queue.clear();
    terminal.show();
    terminal.show();
    assert.deepStrictEqual(terminal.writes, ['a', '\x1bc']);
  });
});

describe('timeline', () => {
  // A timeline of `program` that has read `reads`, each a string of bytes.
  function timelineAfter(program, reads) {
    const timeline = new Timeline();
    timeline.start(program);
    for (const read of reads) timeline.noteRead(bytesOf(read));
    return timeline;
  }

  test('lines end at line feeds, across reads, and keep their bytes', () => {
    const timeline = timelineAfter('directhash', ['0\n', 'a', 'b日\n2\n', '']);
    assert.deepStrictEqual(timeline.lines, ['0', 'ab日', '2']);
    assert.strictEqual(timeline.at, 3);
    assert.deepStrictEqual(timeline.linesTo(2), ['0', 'ab日']);
  });

  test('a read that ends a line and starts the next', () => {
    const timeline = timelineAfter('directhash', ['0\na', 'b\n']);
    assert.deepStrictEqual(timeline.lines, ['0', 'ab']);
  });

  test('a fresh timeline holds no line', () => {
    const timeline = new Timeline();
    assert.deepStrictEqual(timeline.lines, []);
    assert.strictEqual(timeline.at, 0);
    assert.strictEqual(timeline.takeChangedFrom(), 0);
  });

  test('the first line changed since it was last asked', () => {
    const timeline = timelineAfter('directhash', ['0\na\n2\n']);
    assert.strictEqual(timeline.takeChangedFrom(), 0);
    assert.strictEqual(timeline.takeChangedFrom(), 3); // none: the count
    timeline.start('directhash');
    timeline.noteRead(bytesOf('0\na\n'));
    assert.strictEqual(timeline.takeChangedFrom(), 3); // the same lines
    timeline.noteRead(bytesOf('c\n'));
    timeline.start('directhash');
    timeline.noteRead(bytesOf('0\nb\n'));
    assert.strictEqual(timeline.takeChangedFrom(), 1); // 2, then 1
    timeline.start('probehash');
    assert.strictEqual(timeline.takeChangedFrom(), 0);
  });

  test('a character split between two reads is one character', () => {
    const timeline = new Timeline();
    timeline.start('probehash');
    const bytes = bytesOf('é\n');
    timeline.noteRead(bytes.subarray(0, 1));
    timeline.noteRead(bytes.subarray(1));
    assert.deepStrictEqual(timeline.lines, ['é']);
  });

  const cases = [
    // [what, reads after the restart, lines kept, point]
    ['the same lines follow the timeline', ['0\n', 'a\n'], '0 a 2 b', 2],
    ['a line that differs starts a new one', ['0\n', 'c\n'], '0 c', 2],
    ['nothing read: all is kept', [], '0 a 2 b', 0],
  ];
  for (const [what, reads, kept, at] of cases) {
    test(`a run of the same program again: ${what}`, () => {
      const timeline = timelineAfter('directhash', ['0\na\n2\nb\n']);
      timeline.start('directhash');
      for (const read of reads) timeline.noteRead(bytesOf(read));
      assert.strictEqual(timeline.lines.join(' '), kept);
      assert.strictEqual(timeline.at, at);
    });
  }

  test('another program starts an empty timeline', () => {
    const timeline = timelineAfter('directhash', ['0\na\n']);
    timeline.start('probehash');
    assert.deepStrictEqual(timeline.lines, []);
    timeline.start('probehash');
    timeline.noteRead(bytesOf('half a line'));
    timeline.start('probehash');
    timeline.noteRead(bytesOf('3\n'));
    assert.deepStrictEqual(timeline.lines, ['3']);
  });
});

describe('prediction', () => {
  // The operation that `reports` make (as the program sends them) in a
  // table of `slots`: [op, slots].
  function reported(slots, reports) {
    const table = new TableReports({
      slotChanged() {},
      operationStarted() {},
      operationEnded() {},
    });
    slots.forEach((text, i) => table.slot(i, bytesOf(text)));
    for (const [kind, ...args] of reports) {
      if (kind === 'operation') args[1] = bytesOf(args[1]);
      table[kind](...args);
    }
    return [table.current, table.slots];
  }

  // The reports of directhash operations on "ab" (195, home 5).
  const addStored = [
    ['operation', 0, 'ab', 195, 5],
    ['test', 5, 0, true, 0],
    ['outcome', 0, 5, 0],
  ];
  const addConflict = [
    ['operation', 0, 'ab', 195, 5],
    ['test', 5, 0, false, 0],
    ['outcome', 1, 5, 0],
  ];
  const findMissing = [
    ['operation', 2, 'ab', 195, 5],
    ['test', 5, 1, false, 0],
    ['outcome', 5, -1, 0],
  ];
  // probehash: "m" (109, home 1) walks on from slot 1, which holds "a".
  const insertWalks = [
    ['operation', 3, 'm', 109, 1],
    ['test', 1, 1, false, 1],
    ['test', 1, 0, false, 1],
    ['test', 2, 0, true, 2],
    ['outcome', 0, 2, 2],
  ];
  const searchFound = [
    ['operation', 4, 'm', 109, 1],
    ['test', 1, 0, false, 1],
    ['test', 1, 1, false, 1],
    ['test', 2, 0, false, 2],
    ['test', 2, 1, true, 3],
    ['outcome', 4, 2, 3],
  ];
  const direct = ['Empty', 'Empty', 'Empty', 'Empty', 'Empty', 'ba'];
  const probe = ['', 'a', 'm'];
  const cases = [
    // [what, program, slots, reports, prediction, right, hint]
    [
      'add right',
      'directhash',
      direct,
      addStored,
      { outcome: 'stored', slot: 5 },
      true,
      null,
    ],
    [
      'add: the sum itself',
      'directhash',
      direct,
      addStored,
      { outcome: 'stored', slot: 195 },
      false,
      /^Wrong modulus: 195 is the byte sum itself/,
    ],
    [
      'add: mod 12',
      'directhash',
      direct,
      addStored,
      { outcome: 'stored', slot: 3 },
      false,
      /^Wrong modulus: 195 mod 12 = 3/,
    ],
    [
      'add: a different sum',
      'directhash',
      direct,
      addStored,
      { outcome: 'stored', slot: 4 },
      false,
      /^Wrong sum: .* 97 \+ 98 = 195, and 195 mod 10 = 5/,
    ],
    [
      'add: CONFLIKT missed',
      'directhash',
      direct,
      addConflict,
      { outcome: 'stored', slot: 5 },
      false,
      /^Slot 5 holds "ba": CONFLIKT/,
    ],
    [
      'add: CONFLIKT where the slot was free',
      'directhash',
      direct,
      addStored,
      { outcome: 'conflict', slot: 5 },
      false,
      /^Slot 5 was free/,
    ],
    [
      'find: not found, right',
      'directhash',
      direct,
      findMissing,
      { outcome: 'not found', slot: 5 },
      true,
      null,
    ],
    [
      'find: found where another text is',
      'directhash',
      direct,
      findMissing,
      { outcome: 'found', slot: 5 },
      false,
      /^Slot 5 holds "ba", not "ab"/,
    ],
    [
      'insert right',
      'probehash',
      probe,
      insertWalks,
      { home: 1, outcome: 'stored', slot: 2, count: 2 },
      true,
      null,
    ],
    [
      'insert: forgot a probe',
      'probehash',
      probe,
      insertWalks,
      { home: 1, outcome: 'stored', slot: 1, count: 2 },
      false,
      /^Forgot a probe: the home slot 1 was taken/,
    ],
    [
      'insert: home mod 10',
      'probehash',
      probe,
      insertWalks,
      { home: 9, outcome: 'stored', slot: 2, count: 2 },
      false,
      /^Wrong modulus: 109 mod 10 = 9/,
    ],
    [
      'insert: the home test counted twice',
      'probehash',
      probe,
      insertWalks,
      { home: 1, outcome: 'stored', slot: 2, count: 3 },
      false,
      /^Counted the home test twice/,
    ],
    [
      'insert: full where a slot was free',
      'probehash',
      probe,
      insertWalks,
      { home: 1, outcome: 'full', count: 2 },
      false,
      /probed slots 1, 2 and stored the word in the first free one, slot 2/,
    ],
    [
      'search right',
      'probehash',
      probe,
      searchFound,
      { outcome: 'found', slot: 2, count: 3 },
      true,
      null,
    ],
    [
      'search: the home test counted twice',
      'probehash',
      probe,
      searchFound,
      { outcome: 'found', slot: 2, count: 4 },
      false,
      /^Counted the home test twice/,
    ],
    [
      'search: the slots counted',
      'probehash',
      probe,
      searchFound,
      { outcome: 'found', slot: 2, count: 2 },
      false,
      /^Counted the slots \(2\), not the comparisons/,
    ],
    [
      'search: not found where it was',
      'probehash',
      probe,
      searchFound,
      { outcome: 'not found', count: 3 },
      false,
      /^Slot 2 holds "m": the program went from its home slot 1/,
    ],
    [
      'search of no words: not found, no count',
      'probehash',
      [''],
      [
        ['operation', 4, 'x', 0, -1],
        ['outcome', 8, -1, 0],
      ],
      { outcome: 'not found', count: 7 },
      true,
      /^The table holds no words/,
    ],
  ];
  for (const [
    what,
    program,
    slots,
    reports,
    prediction,
    right,
    hint,
  ] of cases) {
    test(what, () => {
      const [op, texts] = reported(slots, reports);
      const verdict = judge(prediction, op, program, texts);
      assert.strictEqual(verdict.right, right, JSON.stringify(verdict));
      if (hint) {
        assert.match(verdict.hints[0] ?? '', hint);
      } else {
        assert.deepStrictEqual(verdict.hints, []);
      }
    });
  }

  // Verdicts in full: the parts as the page shows them (name, the
  // student's answer / the program's) and every hint. Reports as above;
  // probehash's table holds "a" in slot 1 and "m" in slot 2.
  const searchStopsAtFree = [
    ['operation', 4, 'y', 121, 1],
    ['test', 1, 0, false, 1],
    ['test', 1, 1, false, 1],
    ['test', 2, 0, false, 2],
    ['test', 2, 1, false, 3],
    ['test', 3, 0, true, 4],
    ['outcome', 5, -1, 4],
  ];
  const searchNeverFree = [
    ['operation', 4, 'y', 121, 1],
    ['test', 1, 0, false, 1],
    ['test', 1, 1, false, 1],
    ['test', 2, 0, false, 2],
    ['test', 2, 1, false, 3],
    ['outcome', 5, -1, 3],
  ];
  const searchFreeHome = [
    ['operation', 4, 'c', 99, 3],
    ['test', 3, 0, true, 1],
    ['outcome', 5, -1, 1],
  ];
  const searchAtHome = [
    ['operation', 4, 'a', 97, 1],
    ['test', 1, 0, false, 1],
    ['test', 1, 1, true, 1],
    ['outcome', 4, 1, 1],
  ];
  const insertDuplicate = [
    ['operation', 3, 'a', 97, 1],
    ['test', 1, 1, true, 1],
    ['outcome', 6, 1, 1],
  ];
  const insertAtHome = [
    ['operation', 3, 'c', 99, 3],
    ['test', 3, 1, false, 1],
    ['test', 3, 0, true, 1],
    ['outcome', 0, 3, 1],
  ];
  const insertThreeSlots = [
    ['operation', 3, 'y', 121, 1],
    ['test', 1, 1, false, 1],
    ['test', 1, 0, false, 1],
    ['test', 2, 0, false, 2],
    ['test', 3, 0, true, 3],
    ['outcome', 0, 3, 3],
  ];
  const insertFull = [
    ['operation', 3, 'y', 121, 1],
    ['test', 1, 1, false, 1],
    ['test', 1, 0, false, 1],
    ['test', 2, 0, false, 2],
    ['test', 0, 0, false, 3],
    ['outcome', 7, -1, 3],
  ];
  const deleted = [
    ['operation', 1, 'ba', 195, 5],
    ['test', 5, 1, true, 0],
    ['outcome', 3, 5, 0],
  ];
  const deleteMissing = [
    ['operation', 1, 'ab', 195, 5],
    ['test', 5, 1, false, 0],
    ['outcome', 5, 5, 0],
  ];
  const findFound = [
    ['operation', 2, 'ba', 195, 5],
    ['test', 5, 1, true, 0],
    ['outcome', 4, 5, 0],
  ];
  const searchNoWords = [
    ['operation', 4, 'x', 0, -1],
    ['outcome', 8, -1, 0],
  ];
  const full = [
    // [what, program, reports, prediction, parts, hints]
    [
      'add: the sum itself',
      'directhash',
      addStored,
      { outcome: 'stored', slot: 195 },
      'result stored, slot 195/stored, slot 5',
      [
        'Wrong modulus: 195 is the byte sum itself; the slot is ' +
          '195 mod 10 = 5.',
      ],
    ],
    [
      'add: mod 12',
      'directhash',
      addStored,
      { outcome: 'stored', slot: 3 },
      'result stored, slot 3/stored, slot 5',
      [
        'Wrong modulus: 195 mod 12 = 3, but this table has 10 slots: ' +
          '195 mod 10 = 5.',
      ],
    ],
    [
      'add: CONFLIKT in another slot',
      'directhash',
      addConflict,
      { outcome: 'conflict', slot: 4 },
      'result CONFLIKT, slot 4/CONFLIKT, slot 5',
      [
        'Wrong sum: slot 4 would come from another byte sum; the bytes ' +
          'of "ab" add up to 97 + 98 = 195, and 195 mod 10 = 5.',
      ],
    ],
    [
      'delete: deleted from another slot',
      'directhash',
      deleted,
      { outcome: 'deleted', slot: 4 },
      'result deleted, slot 4/deleted, slot 5',
      [
        'Wrong sum: slot 4 would come from another byte sum; the bytes ' +
          'of "ba" add up to 98 + 97 = 195, and 195 mod 10 = 5.',
      ],
    ],
    [
      'delete: not found where the text was',
      'directhash',
      deleted,
      { outcome: 'not found', slot: 5 },
      'result not found, slot 5/deleted, slot 5',
      ['Slot 5 holds "ba".'],
    ],
    [
      'delete: not found, in another slot',
      'directhash',
      deleteMissing,
      { outcome: 'not found', slot: 0 },
      'result not found, slot 0/not found, slot 5',
      [
        'Wrong sum: slot 0 would come from another byte sum; the bytes ' +
          'of "ab" add up to 97 + 98 = 195, and 195 mod 10 = 5.',
      ],
    ],
    [
      'find: found, in another slot',
      'directhash',
      findFound,
      { outcome: 'found', slot: 6 },
      'result found, slot 6/found, slot 5',
      [
        'Wrong sum: slot 6 would come from another byte sum; the bytes ' +
          'of "ba" add up to 98 + 97 = 195, and 195 mod 10 = 5.',
      ],
    ],
    [
      'find: not found, in another slot',
      'directhash',
      findMissing,
      { outcome: 'not found', slot: 4 },
      'result not found, slot 4/not found, slot 5',
      [
        'Wrong sum: slot 4 would come from another byte sum; the bytes ' +
          'of "ab" add up to 97 + 98 = 195, and 195 mod 10 = 5.',
      ],
    ],
    [
      'insert: a home slot past the last',
      'probehash',
      insertWalks,
      { home: 12, outcome: 'stored', slot: 2, count: 2 },
      'home slot 12/1; result stored, slot 2/stored, slot 2; Comparies: 2/2',
      ['The table has slots 0 to 11: the slot is 109 mod 12 = 1.'],
    ],
    [
      'insert: a home slot below the first',
      'probehash',
      insertWalks,
      { home: -1, outcome: 'stored', slot: 2, count: 2 },
      'home slot -1/1; result stored, slot 2/stored, slot 2; Comparies: 2/2',
      ['The table has slots 0 to 11: the slot is 109 mod 12 = 1.'],
    ],
    [
      'insert: home slot 0, from another sum',
      'probehash',
      insertWalks,
      { home: 0, outcome: 'stored', slot: 2, count: 2 },
      'home slot 0/1; result stored, slot 2/stored, slot 2; Comparies: 2/2',
      [
        'Wrong sum: slot 0 would come from another byte sum; the bytes ' +
          'of "m" add up to 109 = 109, and 109 mod 12 = 1.',
      ],
    ],
    [
      'insert: stored where it was already',
      'probehash',
      insertDuplicate,
      { home: 1, outcome: 'stored', slot: 2, count: 1 },
      'home slot 1/1; result stored, slot 2/already in its home slot; ' +
        'Comparies: 1/1',
      ['The home slot 1 already holds "a": nothing is stored.'],
    ],
    [
      'insert: already there where it was not',
      'probehash',
      insertWalks,
      { home: 1, outcome: 'duplicate', count: 2 },
      'home slot 1/1; result already in its home slot/stored, slot 2; ' +
        'Comparies: 2/2',
      [
        'The home slot 1 was taken; the program probed slots 1, 2 and ' +
          'stored the word in the first free one, slot 2.',
        'The program looks for the word only in its home slot 1, which ' +
          'does not hold it.',
      ],
    ],
    [
      'insert: full where the home slot was free',
      'probehash',
      insertAtHome,
      { home: 3, outcome: 'full', count: 1 },
      'home slot 3/3; result table full/stored, slot 3; Comparies: 1/1',
      ['Slot 3 was free, so the text went there.'],
    ],
    [
      'insert: stored where every slot was taken',
      'probehash',
      insertFull,
      { home: 1, outcome: 'stored', slot: 3, count: 3 },
      'home slot 1/1; result stored, slot 3/table full; Comparies: 3/3',
      ['Every slot the program tried (1, 2, 0) was taken.'],
    ],
    [
      'insert: a slot never reached',
      'probehash',
      insertWalks,
      { home: 1, outcome: 'stored', slot: 5, count: 2 },
      'home slot 1/1; result stored, slot 5/stored, slot 2; Comparies: 2/2',
      [
        'The program never reached slot 5: it went from the home slot 1 ' +
          'along slots 1, 2.',
      ],
    ],
    [
      'insert: a slot passed on the way',
      'probehash',
      insertThreeSlots,
      { home: 1, outcome: 'stored', slot: 2, count: 3 },
      'home slot 1/1; result stored, slot 2/stored, slot 3; Comparies: 3/3',
      [
        'The program stopped at slot 3, along slots 1, 2, 3 from the home ' +
          'slot 1.',
      ],
    ],
    [
      'search: forgot a probe',
      'probehash',
      searchFound,
      { outcome: 'found', slot: 1, count: 3 },
      'result found, slot 1/found, slot 2; Comparies: 3/3',
      [
        'Forgot a probe: the home slot 1 holds another word; the program ' +
          'went on along slots 1, 2 to slot 2.',
      ],
    ],
    [
      'search: the home test counted twice',
      'probehash',
      searchFound,
      { outcome: 'found', slot: 2, count: 4 },
      'result found, slot 2/found, slot 2; Comparies: 4/3',
      [
        'Counted the home test twice: the program asks the home slot two ' +
          'things but counts them as one comparison.',
      ],
    ],
    [
      'search: the slots counted',
      'probehash',
      searchFound,
      { outcome: 'found', slot: 2, count: 2 },
      'result found, slot 2/found, slot 2; Comparies: 2/3',
      [
        'Counted the slots (2), not the comparisons: after the home slot, ' +
          'the program makes two comparisons at each slot (free? then ' +
          'holds?).',
      ],
    ],
    [
      'search: not found where it was, past its home',
      'probehash',
      searchFound,
      { outcome: 'not found', count: 3 },
      'result not found/found, slot 2; Comparies: 3/3',
      [
        'Slot 2 holds "m": the program went from its home slot 1 along ' +
          'slots 1, 2.',
      ],
    ],
    [
      'search: a count far off, one test after the home slot',
      'probehash',
      [
        ['operation', 4, 'y', 121, 1],
        ['test', 1, 0, false, 1],
        ['test', 1, 1, false, 1],
        ['test', 2, 0, true, 2],
        ['outcome', 5, -1, 2],
      ],
      { outcome: 'not found', count: 5 },
      'result not found/not found; Comparies: 5/2',
      [
        'The program counted 2: one for the home slot, then one for each ' +
          'of the 1 test after it.',
      ],
    ],
    [
      'search: not found where it was, at home',
      'probehash',
      searchAtHome,
      { outcome: 'not found', count: 1 },
      'result not found/found, slot 1; Comparies: 1/1',
      ['Slot 1 holds "a".'],
    ],
    [
      'search: found where it stopped at a free slot',
      'probehash',
      searchStopsAtFree,
      { outcome: 'found', slot: 2, count: 4 },
      'result found, slot 2/not found; Comparies: 4/4',
      [
        'The program stopped at the free slot 3: no slot before it, from ' +
          'the home slot 1 on, holds "y".',
      ],
    ],
    [
      'search: found where no slot was free, and a count far off',
      'probehash',
      searchNeverFree,
      { outcome: 'found', slot: 2, count: 9 },
      'result found, slot 2/not found; Comparies: 9/3',
      [
        'None of slots 1, 2 holds "y".',
        'The program counted 3: one for the home slot, then one for each ' +
          'of the 2 tests after it.',
      ],
    ],
    [
      'search: not found, the slot it stopped at is not asked',
      'probehash',
      searchNeverFree,
      { outcome: 'not found', slot: 7, count: 3 },
      'result not found/not found; Comparies: 3/3',
      [],
    ],
    [
      'search: a free home slot counted twice is one test more',
      'probehash',
      searchFreeHome,
      { outcome: 'not found', count: 2 },
      'result not found/not found; Comparies: 2/1',
      [
        'The program counted 1: one for the home slot, then one for each ' +
          'of the 0 tests after it.',
      ],
    ],
    [
      'search of no words: found',
      'probehash',
      searchNoWords,
      { outcome: 'found', slot: 0, count: 0 },
      'result found, slot 0/not found',
      [
        'The table holds no words: the program searched nothing and ' +
          'wrote "Hash is empty", with no count.',
      ],
    ],
  ];
  for (const [what, program, reports, prediction, parts, hints] of full) {
    test(`in full: ${what}`, () => {
      const slots = program === 'directhash' ? direct : probe;
      const [op, texts] = reported(slots, reports);
      const verdict = judge(prediction, op, program, texts);
      assert.strictEqual(
        verdict.parts
          .map((p) => `${p.name} ${p.student}/${p.program}`)
          .join('; '),
        parts,
      );
      assert.strictEqual(verdict.right, hints.length === 0);
      assert.deepStrictEqual(verdict.hints, hints);
      // What the program did is among the answers the student is offered.
      assert.ok(
        kQuestions[op.kind].outcomes.includes(programAnswer(op).outcome),
        op.outcome,
      );
    });
  }

  test('the lines that start an operation on a text', () => {
    const rows = [
      ['directhash', '0', 'Enter string: ', 'ab', 'add'],
      ['directhash', '0', 'Enter string: ', 'No', null],
      ['directhash', '1', 'Enter String: ', 'No', 'delete'],
      ['directhash', '2', 'Enter String: ', '', 'find'],
      ['directhash', '3', 'Enter command: ', '0', null],
      ['probehash', '0', 'Enter Slovo: ', 'a', 'insert'],
      ['probehash', '0', 'Enter Slovo: ', '', null],
      ['probehash', '2', 'Enter Slovo: ', '', 'search'],
      // A prompt of another program, or after another command.
      ['directhash', '2', 'Enter command: ', '2', null],
      ['directhash', '2', 'Enter Slovo: ', 'a', null],
      ['probehash', '0', 'Enter string: ', 'a', null],
      ['probehash', '2', 'Enter String: ', 'a', null],
      ['probehash', '2', 'Enter command: ', '1', null],
      ['probehash', '1', 'Enter Slovo: ', 'a', null],
    ];
    for (const [program, command, prompt, line, kind] of rows) {
      assert.strictEqual(operationAsked(program, command, prompt, line), kind);
    }
  });

  test('the score counts the right, the wrong and the skipped', () => {
    const score = new Score();
    assert.strictEqual(String(score), 'No predictions yet.');
    score.judged(true);
    score.judged(false);
    assert.strictEqual(String(score), 'Score: 1 of 2 right.');
    score.skipped();
    assert.strictEqual(String(score), 'Score: 1 of 2 right, 1 skipped.');
    // As many skipped as judged is no fresh score.
    const even = new Score();
    even.judged(false);
    even.skipped();
    assert.strictEqual(String(even), 'Score: 0 of 1 right, 1 skipped.');
  });
});

describe('challenges', () => {
  test('a link names a challenge and a seed, or is refused', () => {
    assert.deepStrictEqual(challengeOf('refuse', '42'), {
      name: 'refuse',
      seed: 42,
    });
    for (const [name, seed] of [
      ['refuse', null],
      ['refuse', '-1'],
      ['refuse', '1e3'],
      ['refuse', '1234567890'],
      ['toString', '1'],
      ['none', '1'],
    ]) {
      assert.strictEqual(challengeOf(name, seed), null, `${name} ${seed}`);
    }
  });

  test('a seed chooses the same word every time, and seeds differ', () => {
    assert.strictEqual(wordOf('conflict', 7), wordOf('conflict', 7));
    const words = new Set();
    for (let seed = 0; seed < 20; ++seed) words.add(wordOf('conflict', seed));
    assert.ok(words.size > 5, [...words].join(' '));
    assert.ok(Object.keys(kChallenges).length >= 8);
  });

  test('a link chooses the word it chose before, from 32 words', () => {
    // A class handed these links must keep getting these words.
    for (const [name, seed, word] of [
      ['conflict', 0, 'guava'],
      ['refuse', 42, 'mango'],
      ['cluster', 7, 'hazel'],
      ['same-home', 123456789, 'plum'],
      ['duplicate', 999999999, 'birch'],
      ['three-away', 1, 'cherry'],
    ]) {
      assert.strictEqual(wordOf(name, seed), word, `${name} ${seed}`);
    }
    const words = new Set();
    for (let seed = 0; seed < 100; ++seed) {
      for (const name of Object.keys(kChallenges)) {
        words.add(wordOf(name, seed));
      }
    }
    assert.strictEqual(words.size, 32);
    for (const word of words) assert.match(word, /^[a-z]+$/);
  });

  test('each challenge names its program, and its goal its word', () => {
    const programs = {
      conflict: 'directhash',
      'same-home': 'directhash',
      'delete-find': 'directhash',
      'three-away': 'probehash',
      refuse: 'probehash',
      'costly-search': 'probehash',
      cluster: 'probehash',
      duplicate: 'probehash',
    };
    assert.deepStrictEqual(Object.keys(kChallenges), Object.keys(programs));
    for (const [name, program] of Object.entries(programs)) {
      const challenge = new Challenge(name, 3);
      assert.strictEqual(challenge.program, program);
      assert.strictEqual(
        programOfChallenge({ name, seed: '3' }),
        program,
        name,
      );
      assert.ok(challenge.goal.includes(program), challenge.goal);
      if (name !== 'cluster') {
        assert.ok(
          challenge.goal.includes(`"${challenge.word}"`),
          challenge.goal,
        );
      }
    }
    for (const carried of [null, { name: 'refuse', seed: 'x' }]) {
      assert.strictEqual(programOfChallenge(carried), null);
    }
  });

  test('each goal in full', () => {
    const goals = Object.keys(kChallenges).map((name) =>
      kChallenges[name].goal('fig'),
    );
    assert.deepStrictEqual(goals, [
      'Make directhash answer CONFLIKT to "fig".',
      'Find another text with the same home slot as "fig" in directhash ' +
        '(hash both: add, find or delete each).',
      'Delete "fig" from directhash, then show that finding it fails.',
      'Make probehash store "fig" three slots past its home slot.',
      'Make probehash refuse "fig": no free slot for it.',
      'Make a probehash search for "fig" cost more than ten comparisons.',
      'Fill probehash with the fewest inserts that make one cluster of six ' +
        'words in a row: six inserts, no more.',
      'Make probehash say that "fig" is in the table already.',
    ]);
  });

  test('a goal is met once; a fresh run starts its operations again', () => {
    const challenge = new Challenge('delete-find', 1);
    const op = (kind, outcome) => ({
      kind,
      text: { shown: challenge.word, cut: false },
      home: 3,
      outcome,
      slot: 3,
      count: 0,
    });
    challenge.operationEnded(op('delete', 'deleted'), []);
    challenge.start();
    assert.strictEqual(
      challenge.operationEnded(op('find', 'not found')),
      false,
    );
    assert.strictEqual(challenge.met, false);
    challenge.operationEnded(op('delete', 'deleted'), []);
    assert.strictEqual(challenge.operationEnded(op('find', 'not found')), true);
    assert.strictEqual(
      challenge.operationEnded(op('find', 'not found')),
      false,
    );
    assert.strictEqual(challenge.met, true);
    // A fresh run's first operation is the only one known.
    const fresh = new Challenge('same-home', 1);
    fresh.start();
    assert.strictEqual(fresh.operationEnded(op('find', 'not found')), false);
  });

  // Operations as the reports give them: [kind, text, home, outcome, slot,
  // count]; a probehash table of 12 slots, `held` of them taken.
  function run(name, ops, held = []) {
    const challenge = new Challenge(name, 1);
    const word = challenge.word;
    const slots = Array.from({ length: 12 }, (_, i) => ({
      shown: held.includes(i) ? 'x' : '',
    }));
    let met = false;
    for (const [kind, text, home, outcome, slot, count] of ops) {
      const op = {
        kind,
        text: { shown: text === 'W' ? word : text, cut: false },
        home,
        outcome,
        slot,
        count,
      };
      met = challenge.operationEnded(op, slots) || met;
    }
    return met && challenge.met;
  }

  const rows = [
    // [what, challenge, ops, held slots, met]
    [
      'CONFLIKT on the word',
      'conflict',
      [['add', 'W', 3, 'conflict', 3, 0]],
      [],
      true,
    ],
    [
      'CONFLIKT on another text',
      'conflict',
      [['add', 'v', 3, 'conflict', 3, 0]],
      [],
      false,
    ],
    [
      'two texts, one home',
      'same-home',
      [
        ['find', 'W', 3, 'not found', -1, 0],
        ['add', 'v', 3, 'stored', 3, 0],
      ],
      [],
      true,
    ],
    [
      'the word twice',
      'same-home',
      [
        ['find', 'W', 3, 'not found', -1, 0],
        ['add', 'W', 3, 'stored', 3, 0],
      ],
      [],
      false,
    ],
    [
      'a find before the delete',
      'delete-find',
      [
        ['find', 'W', 3, 'not found', -1, 0],
        ['delete', 'W', 3, 'deleted', 3, 0],
      ],
      [],
      false,
    ],
    [
      'three past home, wrapping',
      'three-away',
      [['insert', 'W', 10, 'stored', 1, 4]],
      [],
      true,
    ],
    [
      'two past home',
      'three-away',
      [['insert', 'W', 10, 'stored', 0, 3]],
      [],
      false,
    ],
    [
      'ten comparisons are not more than ten',
      'costly-search',
      [['search', 'W', 1, 'not found', -1, 10]],
      [],
      false,
    ],
    [
      'six inserts, one cluster round the end',
      'cluster',
      Array(6).fill(['insert', 'v', 0, 'stored', 0, 1]),
      [10, 11, 0, 1, 2, 3],
      true,
    ],
    [
      'CONFLIKT on the word after a store',
      'conflict',
      [
        ['add', 'v', 3, 'stored', 3, 0],
        ['add', 'W', 3, 'conflict', 3, 0],
      ],
      [],
      true,
    ],
    [
      'the word stored',
      'conflict',
      [['add', 'W', 3, 'stored', 3, 0]],
      [],
      false,
    ],
    [
      'two texts, home slot 0',
      'same-home',
      [
        ['add', 'W', 0, 'stored', 0, 0],
        ['find', 'v', 0, 'not found', 0, 0],
      ],
      [],
      true,
    ],
    [
      'two other texts share a home',
      'same-home',
      [
        ['find', 'W', 4, 'not found', 4, 0],
        ['add', 'v', 3, 'stored', 3, 0],
        ['add', 'u', 3, 'stored', 3, 0],
      ],
      [],
      false,
    ],
    [
      'deleted, then not found',
      'delete-find',
      [
        ['delete', 'W', 3, 'deleted', 3, 0],
        ['find', 'W', 3, 'not found', 3, 0],
      ],
      [],
      true,
    ],
    [
      'not found twice, nothing deleted',
      'delete-find',
      [
        ['find', 'W', 3, 'not found', 3, 0],
        ['find', 'W', 3, 'not found', 3, 0],
      ],
      [],
      false,
    ],
    [
      'another text deleted',
      'delete-find',
      [
        ['delete', 'v', 3, 'deleted', 3, 0],
        ['find', 'W', 3, 'not found', 3, 0],
      ],
      [],
      false,
    ],
    [
      'a delete that found nothing',
      'delete-find',
      [
        ['delete', 'W', 3, 'not found', 3, 0],
        ['find', 'W', 3, 'not found', 3, 0],
      ],
      [],
      false,
    ],
    [
      'deleted, then no failing find of the word',
      'delete-find',
      [
        ['delete', 'W', 3, 'deleted', 3, 0],
        ['find', 'v', 3, 'not found', 3, 0],
        ['delete', 'W', 3, 'not found', 3, 0],
        ['add', 'W', 3, 'stored', 3, 0],
        ['find', 'W', 3, 'found', 3, 0],
      ],
      [],
      false,
    ],
    [
      'three past home after another insert',
      'three-away',
      [
        ['insert', 'v', 1, 'stored', 1, 1],
        ['insert', 'W', 10, 'stored', 1, 4],
      ],
      [],
      true,
    ],
    [
      'another word stored three past its home',
      'three-away',
      [['insert', 'v', 10, 'stored', 1, 4]],
      [],
      false,
    ],
    [
      'found three past home',
      'three-away',
      [['search', 'W', 10, 'found', 1, 7]],
      [],
      false,
    ],
    ['refused', 'refuse', [['insert', 'W', 1, 'full', -1, 12]], [], true],
    [
      'refused after a store',
      'refuse',
      [
        ['insert', 'W', 1, 'stored', 1, 1],
        ['insert', 'W', 1, 'full', -1, 12],
      ],
      [],
      true,
    ],
    [
      'another word refused',
      'refuse',
      [['insert', 'v', 1, 'full', -1, 12]],
      [],
      false,
    ],
    [
      'the word stored, not refused',
      'refuse',
      [['insert', 'W', 1, 'stored', 1, 1]],
      [],
      false,
    ],
    [
      'eleven comparisons after a cheap search',
      'costly-search',
      [
        ['search', 'W', 1, 'found', 1, 1],
        ['search', 'W', 1, 'not found', -1, 11],
      ],
      [],
      true,
    ],
    [
      'eleven comparisons of another word',
      'costly-search',
      [['search', 'v', 1, 'not found', -1, 11]],
      [],
      false,
    ],
    [
      'an insert of eleven comparisons',
      'costly-search',
      [['insert', 'W', 1, 'stored', 11, 11]],
      [],
      false,
    ],
    [
      'six inserts and a search and a duplicate',
      'cluster',
      [
        ...Array(6).fill(['insert', 'v', 0, 'stored', 0, 1]),
        ['search', 'v', 0, 'found', 0, 1],
        ['insert', 'v', 0, 'duplicate', 0, 1],
      ],
      [0, 1, 2, 3, 4, 5],
      true,
    ],
    [
      'five stored and a duplicate are not six inserts',
      'cluster',
      [
        ...Array(5).fill(['insert', 'v', 0, 'stored', 0, 1]),
        ['insert', 'v', 0, 'duplicate', 0, 1],
      ],
      [0, 1, 2, 3, 4, 5],
      false,
    ],
    [
      'five inserts: the inserts count, not the slots taken',
      'cluster',
      Array(5).fill(['insert', 'v', 0, 'stored', 0, 1]),
      [0, 1, 2, 3, 4, 5, 6],
      false,
    ],
    [
      'the word already there',
      'duplicate',
      [['insert', 'W', 1, 'duplicate', 1, 1]],
      [],
      true,
    ],
    [
      'already there after a store',
      'duplicate',
      [
        ['insert', 'W', 1, 'stored', 1, 1],
        ['insert', 'W', 1, 'duplicate', 1, 1],
      ],
      [],
      true,
    ],
    [
      'another word already there',
      'duplicate',
      [['insert', 'v', 1, 'duplicate', 1, 1]],
      [],
      false,
    ],
    [
      'the word stored, not already there',
      'duplicate',
      [['insert', 'W', 1, 'stored', 1, 1]],
      [],
      false,
    ],
    [
      'six inserts, two clusters',
      'cluster',
      Array(6).fill(['insert', 'v', 0, 'stored', 0, 1]),
      [0, 1, 2, 4, 5, 6],
      false,
    ],
  ];
  for (const [what, name, ops, held, met] of rows) {
    test(`${name}: ${what}`, () => {
      assert.strictEqual(run(name, ops, held), met);
    });
  }
});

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
