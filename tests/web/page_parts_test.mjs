// The page's pieces that need no browser, under Node: the address, the
// script's position, the transcript, the words said of an operation, the
// table as reported, its measures, and the queue of the terminal's writes.
//   node page_parts_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { PageAddress } from '../../web/address.js';
import { joinBytes } from '../../web/bytes.js';
import { embedCode } from '../../web/embed_code.js';
import {
  countNote,
  countSentence,
  quoted,
  sentence,
  slotMarks,
  termsOf,
  textOf,
} from '../../web/operation.js';
import { largeTableTheory, Measures } from '../../web/measures.js';
import { decodeFile, Script } from '../../web/script.js';
import { TableReports } from '../../web/table_reports.js';
import { TerminalQueue } from '../../web/terminal_queue.js';
import { Transcript } from '../../web/transcript.js';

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
  ];
  for (const [href, script] of scripts) {
    test(`the script of ${href}`, () => {
      assert.deepStrictEqual(addressAt(href).address.readScript(), script);
    });
  }

  test('reads the program of a link', () => {
    const { address } = addressAt('http://host/?program=probehash');
    assert.strictEqual(address.program, 'probehash');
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

  test('a text is quoted, shortened to 16 characters', () => {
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
