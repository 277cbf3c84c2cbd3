// The page's address (web/page/address.js), under Node:
//   node address_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import { PageAddress } from '../../web/page/address.js';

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

  test("a student's output is read first in the fragment too", () => {
    const { address } = addressAt(
      'http://host/?program=probehash#output=ab%FF&cut=1',
    );
    assert.deepStrictEqual(address.readOutput(), {
      bytes: new Uint8Array([97, 98, 255]),
      cut: true,
    });
  });

  test("a graded session's input is read in the fragment, byte for byte", () => {
    for (const [href, input] of [
      ['http://host/#script=a&input=a%0D%1A%FF+b%', 'a\r\x1A\xFF b%'],
      ['http://host/?input=a', null],
      ['http://host/#script=a', null],
    ]) {
      assert.deepStrictEqual(
        addressAt(href).address.readInput(),
        input === null
          ? null
          : { bytes: new Uint8Array(Buffer.from(input, 'latin1')) },
        href,
      );
    }
  });

  test("a link carries a session's input byte for byte, before the script", () => {
    const { address } = addressAt('http://host/?program=p#input=old');
    const bytes = new Uint8Array(
      Buffer.from("\r\x1A\xFFAz09-_.!~*'() %", 'latin1'),
    );
    const link = address.linkTo('directhash', 'a␍', bytes);
    assert.strictEqual(
      link,
      "http://host/?program=directhash#input=%0D%1A%FFAz09-_.!~*'()%20%25" +
        '&script=a%E2%90%8D',
    );
    assert.deepStrictEqual(addressAt(link).address.readInput(), { bytes });
    assert.strictEqual(
      address.linkTo('directhash', 'a'),
      'http://host/?program=directhash#script=a',
    );
  });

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
      [
        'http://host/?program=p#script=a&input=a%0D&output=b',
        'http://host/?program=p#output=b',
      ],
    ]) {
      const { page, address } = addressAt(href);
      address.forgetScript();
      assert.strictEqual(page.href, after);
    }
  });

  test('embed= in the fragment asks for the page in a frame, and names its sections', () => {
    for (const [href, sections] of [
      ['http://host/#embed=1', []],
      ['http://host/?program=p#script=0%0Aa&embed=1', []],
      ['http://host/#embed=measures,script,nothing', ['measures', 'script']],
      ['http://host/?embed=1', null],
      ['http://host/#embed=0', null],
      ['http://host/#script=embed%3D1', null],
      ['http://host/#embed=%FF', []],
    ]) {
      const { address } = addressAt(href);
      const got = address.embedSections;
      assert.deepStrictEqual(got && [...got], sections, href);
      assert.strictEqual(address.embedded, sections !== null, href);
    }
  });

  test('one link carries a whole exercise, the script last', () => {
    const { address } = addressAt('http://host/?program=d&seed=9&x=1#top');
    const link = address.link({
      script: 'a&b',
      program: 'probehash',
      embed: 'measures,script',
      predict: '1',
      seed: '4',
      challenge: 'refuse',
      trace: '1',
    });
    assert.strictEqual(
      link,
      'http://host/?x=1&program=probehash#challenge=refuse&seed=4' +
        '&predict=1&trace=1&embed=measures,script&script=a%26b',
    );
    const carried = addressAt(link).address;
    assert.deepStrictEqual(
      [
        carried.program,
        carried.readChallenge(),
        carried.predict,
        [...carried.embedSections],
        carried.readScript(),
        carried.field('trace'),
      ],
      [
        'probehash',
        { name: 'refuse', seed: '4' },
        true,
        ['measures', 'script'],
        { text: 'a&b' },
        '1',
      ],
    );
    // Fields of other names come after the page's own, before the script;
    // a link that names no program names none.
    assert.strictEqual(
      address.link({ script: 's', note: 'n', embed: '1' }),
      'http://host/?x=1#embed=1&note=n&script=s',
    );
    // Fields of no value are left out, but for an empty script.
    assert.strictEqual(
      address.link({ program: '', challenge: null, seed: '', script: '' }),
      'http://host/?x=1#script=',
    );
  });

  test('a field is read from the fragment, else from the query', () => {
    const { address } = addressAt(
      'http://host/?challenge=refuse&seed=1&predict=0&program=q#program=p',
    );
    assert.deepStrictEqual(
      [address.program, address.readChallenge(), address.predict],
      ['p', { name: 'refuse', seed: '1' }, false],
    );
    assert.strictEqual(
      addressAt('http://host/#predict=yes').address.predict,
      null,
    );
    assert.strictEqual(
      addressAt('http://host/?seed=1#seed=2').address.readChallenge(),
      null,
    );
  });

  test('an edit takes its field out of the address, and keeps the rest', () => {
    for (const [href, name, after] of [
      [
        'http://host/?program=p#challenge=c&seed=1&script=a',
        'script',
        'http://host/?program=p#challenge=c&seed=1',
      ],
      [
        'http://host/?predict=1#predict=1&embed=1',
        'predict',
        'http://host/#embed=1',
      ],
      // Empty fields go; a field of no value is no field of that name.
      ['http://host/#&script=a&&embed=1', 'script', 'http://host/#embed=1'],
      ['http://host/#scripts&script=a', 'script', 'http://host/#scripts'],
    ]) {
      const { page, address } = addressAt(href);
      address.forget(name);
      assert.strictEqual(page.href, after);
    }
  });

  test('the program is shown where the address names it', () => {
    const { page, address } = addressAt('http://host/#program=a&seed=1');
    address.showProgram('b');
    assert.strictEqual(page.href, 'http://host/#program=b&seed=1');
    // A field named twice is named once, where it was first.
    const twice = addressAt('http://host/#program=a&seed=1&program=c');
    twice.address.showProgram('b');
    assert.strictEqual(twice.page.href, 'http://host/#program=b&seed=1');
    // An empty fragment is no fragment.
    const empty = addressAt('http://host/#');
    empty.address.showProgram('b');
    assert.strictEqual(empty.page.href, 'http://host/?program=b');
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
