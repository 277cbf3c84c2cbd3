// The checks of the view beside the terminal, added to the browser test's:
// seeded random sessions of each program, typed and run from the script
// box, after every command of which the view's slots are the program's own
// listing and the operation it explains agrees with what the program wrote;
// Step, Run, a shared link, the downloaded transcript against the native
// program, and the narrow layout.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { insertText } = require('./browsers.js');
const { nativeOutput, setScript } = require('./script_input.js');
const { kCommandPrompt, kProgramNames, kPrograms, kPrompts } =
  require('./programs_record.js').programs();

const kTextPrompts = kPrompts.filter((prompt) => prompt !== kCommandPrompt);
// Pieces of texts: a small alphabet, so that texts collide and come back,
// with two- to four-byte UTF-8 characters among them.
const kPieces = ['a', 'b', 'm', 'y', 'ab', ' ', 'é', '日本', '😀', 'Empty'];

// A small generator of its own, so that a seed gives the same session on
// every machine.
function randomOf(seed) {
  let state = seed >>> 0;
  return (below) => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return Math.floor((state / 2 ** 32) * below);
  };
}

function randomText(random) {
  let text = '';
  for (let n = 1 + random(3); n > 0; --n)
    text += kPieces[random(kPieces.length)];
  return text;
}

// The lines of one random command of `program` (its text lines included).
function randomCommand(program, random) {
  const roll = random(10);
  if (program === 'directhash') {
    if (roll < 5) return ['0', randomText(random)];
    if (roll < 7) return ['1', randomText(random)];
    if (roll < 9) return ['2', randomText(random)];
    return ['5'];
  }
  if (roll < 5) return ['0', randomText(random)];
  if (roll < 9) return ['2', roll === 8 ? '' : randomText(random)];
  return ['1'];
}

function sumOf(text) {
  return Array.from(Buffer.from(text, 'utf8')).reduce((a, b) => a + b, 0);
}

// What the view shows, read from the page as a user's browser shows it.
function viewOf(page) {
  return page.evaluate(() => {
    const view = document.getElementById('view');
    const read = (selector) => view.querySelector(selector)?.textContent;
    return {
      slots: Array.from(
        view.querySelectorAll('tbody tr'),
        (row) => row.querySelector('td.text .whole')?.textContent ?? '',
      ),
      what: read('.what'),
      sum: read('.hash .sum'),
      terms: read('.hash .terms'),
      home: read('.hash .home'),
      path: Array.from(view.querySelectorAll('.path li'), (item) => {
        const tests = Array.from(item.querySelectorAll('.test'));
        return {
          slot: Number(item.dataset.slot),
          tests: tests.length,
          lastAnswer: tests.pop().textContent.endsWith('? yes'),
          counts: Array.from(item.querySelectorAll('.count'), (c) =>
            c.textContent.trim(),
          ),
        };
      }),
      // Each test the last operation made, as the program reported it.
      tests: (window.tableView.op?.tests ?? []).map((t) => ({
        slot: t.index,
        free: t.test === 'free',
        answer: t.passed,
      })),
      result: read('.outcome'),
      counted: read('.counted'),
      log: read('.log li'),
    };
  });
}

// What the program has written, as bytes; or, with `after` (a count of
// bytes), once it has written more than that and asks for the next line
// (or has ended), and the view has drawn it; null if it does not within
// ten seconds. The bytes cross as one string of codes 0 to 255, and the
// wait is the page's own: over WebDriver BiDi each call costs Firefox a
// moment, and each number of an array one more.
async function writtenBy(page, after = null) {
  const binary = await page.evaluate(
    async (from, prompts) => {
      const decoder = new TextDecoder();
      for (const until = performance.now() + 10000; ;) {
        const bytes = window.tableView.transcript();
        const output = decoder.decode(bytes);
        const answered =
          from === null ||
          (bytes.length > from &&
            (!window.tableView.running ||
              prompts.some((prompt) => output.endsWith(prompt))));
        if (answered) {
          // The view draws what the program reported once per frame.
          if (from !== null) await window.hashdemoDrawn();
          let text = '';
          for (let at = 0; at < bytes.length; at += 4096) {
            text += String.fromCharCode(...bytes.subarray(at, at + 4096));
          }
          return text;
        }
        if (performance.now() > until) return null;
        await new Promise((resolve) => setTimeout(resolve, 10));
      }
    },
    after,
    [kCommandPrompt, ...kTextPrompts],
  );
  return binary === null ? null : Buffer.from(binary, 'latin1');
}

function transcriptOf(page) {
  return writtenBy(page);
}

// The listing that ends `output` ("3" was the last command), as texts.
function lastListing(output, count) {
  const lines = output.split('\r\n');
  const listing = lines.slice(lines.length - 1 - count, lines.length - 1);
  // The first line follows the prompt of "3" (and of any line that was no
  // command) on the same line.
  while (listing[0].startsWith(kCommandPrompt)) {
    listing[0] = listing[0].slice(kCommandPrompt.length);
  }
  return listing.map((line, i) => {
    const prefix = `${i}: `;
    if (!line.startsWith(prefix)) throw new Error(`no listing: ${line}`);
    return line.slice(prefix.length);
  });
}

function fail(what, view, output) {
  throw new Error(
    `${what}\nview: ${JSON.stringify(view)}\n` +
      `program wrote: ${JSON.stringify(output.slice(-300))}`,
  );
}

// Checks the view after one command whose output is `wrote`, with the
// table as the program listed it before (`before`) and the text of the
// command's operation (`text`, or null).
function checkOperation(program, view, wrote, before, text) {
  const count = kPrograms[program].slots;
  if (text === null || view.what === undefined) return;
  // Each test asked what the slot held before the operation, and the path
  // shows each slot's last answer.
  const empty = kPrograms[program].freeText;
  for (const { slot, free, answer } of view.tests) {
    if (answer !== (free ? before[slot] === empty : before[slot] === text)) {
      fail(`the answer at slot ${slot}`, view, wrote);
    }
  }
  view.path.forEach(({ slot, lastAnswer }) => {
    const last = view.tests.filter((t) => t.slot === slot).pop();
    if (last && lastAnswer !== last.answer) {
      fail(`the answer shown at slot ${slot}`, view, wrote);
    }
  });
  if (view.sum !== undefined) {
    if (Number(view.sum) !== sumOf(text)) fail('the byte sum', view, wrote);
    const bytes = Array.from(Buffer.from(text, 'utf8'));
    const terms = bytes.length === 0 ? 'no bytes' : bytes.join(' + ');
    if (bytes.length <= 8 && view.terms !== terms) {
      fail('the bytes added up', view, wrote);
    }
    if (Number(view.home) !== sumOf(text) % count)
      fail('the home', view, wrote);
  }
  const comparies = /Comparies: (\d+)\r\n/.exec(wrote);
  if (program === 'probehash' && view.home !== undefined) {
    if (!comparies) fail('no count written', view, wrote);
    if (!view.result.includes(`(Comparies: ${comparies[1]})`)) {
      fail('the count', view, wrote);
    }
    const slots = view.path.map((p) => p.slot);
    slots.forEach((slot, i) => {
      if (slot !== (Number(view.home) + i) % count)
        fail('the path', view, wrote);
    });
    // A search counts one comparison at the home slot and one per test
    // after it; an insert one per slot.
    const counted = view.what.startsWith('search')
      ? 1 + view.path.slice(1).reduce((n, p) => n + p.tests, 0)
      : view.path.length;
    if (counted !== Number(comparies[1]))
      fail('the tests counted', view, wrote);
    // The count beside the last test, and the sentence, are the count
    // written.
    const notes = view.path.flatMap((p) => p.counts);
    if (
      !/^\((still )?comparison \d+\)$/.test(notes[notes.length - 1] ?? '') ||
      !notes[notes.length - 1].endsWith(` ${comparies[1]})`) ||
      !view.counted.startsWith(`Comparies: ${comparies[1]} for the `)
    ) {
      fail('the count beside the tests', view, wrote);
    }
    const index = /Index is: (\d+)\r\n/.exec(wrote);
    if (index && slots[slots.length - 1] !== Number(index[1])) {
      fail('the slot found', view, wrote);
    }
    const changed = view.slots.findIndex((slot, i) => slot !== before[i]);
    if (changed >= 0 && slots[slots.length - 1] !== changed) {
      fail('the slot used', view, wrote);
    }
  }
}

// Waits until the program has written more than `from` bytes and asks for
// the next line (or has ended), and the view has drawn it; returns all it
// wrote.
async function settled(page, from) {
  const bytes = await writtenBy(page, from);
  if (bytes === null) throw new Error('the program did not answer');
  return bytes.toString('utf8');
}

// Waits until the script box has sent all its `count` lines and the
// program has answered the last.
async function allSent(page, count) {
  await page.waitForFunction(
    (shown) => document.querySelector('#view .position').textContent === shown,
    {},
    `All ${count} lines sent.`,
  );
  return settled(page, 0);
}

// Keeps in window.typedKeys every key the terminal hands to the program's
// line discipline.
function recordTypedKeys(page) {
  return page.evaluate(() => {
    window.typedKeys = '';
    const type = LineDiscipline.prototype.type;
    LineDiscipline.prototype.type = function (data) {
      window.typedKeys += data;
      return type.call(this, data);
    };
  });
}

// Types `line` key by key and Enter, and waits for the program's answer.
// Each key waits until the terminal has handed it on: a character that no
// key of the keyboard types arrives as an input event, which the terminal
// takes a moment later. The waits are the page's own: after puppeteer's
// waitForFunction, Firefox takes some 40 ms longer over the next key, and
// so does puppeteer's sendCharacter, which insertText does without.
async function typeAndWait(page, line) {
  const from = (await transcriptOf(page)).length;
  for (const character of [...line, '\r']) {
    const before = await page.evaluate(() => window.typedKeys.length);
    if (character === '\r') {
      await page.keyboard.press('Enter');
    } else if (character.charCodeAt(0) < 0x80) {
      await page.keyboard.type(character);
    } else {
      await insertText(page, character);
    }
    await page.evaluate(async (length) => {
      for (const until = performance.now() + 10000; ;) {
        if (window.typedKeys.length > length) return;
        if (performance.now() > until) throw new Error('a key not handed on');
        await new Promise((resolve) => setTimeout(resolve, 1));
      }
    }, before);
  }
  return settled(page, from);
}

// One random session typed key by key: each command, then "3", whose
// listing the view must show; the operation checked against the output.
async function typedSession(page, program, seed, commands) {
  const random = randomOf(seed);
  let before = Array(kPrograms[program].slots).fill(
    kPrograms[program].freeText,
  );
  for (let i = 0; i < commands; ++i) {
    const lines = randomCommand(program, random);
    let from = Buffer.from(await transcriptOf(page)).toString('utf8').length;
    let output = await typeAndWait(page, lines[0]);
    let text = null;
    // Texts as long as the program asks for them: a CONFLIKT asks again,
    // answered with the cancel word or another text.
    for (let k = 1; kTextPrompts.some((p) => output.endsWith(p)); ++k) {
      text =
        k < lines.length
          ? lines[k]
          : random(2) === 0
            ? 'No'
            : randomText(random);
      output = await typeAndWait(page, text);
    }
    const view = await viewOf(page);
    checkOperation(program, view, output.slice(from), before, text);
    from = output.length;
    output = await typeAndWait(page, '3');
    const listing = lastListing(output, kPrograms[program].slots);
    const shown = (await viewOf(page)).slots;
    if (JSON.stringify(shown) !== JSON.stringify(listing)) {
      fail(
        `seed ${seed}, command ${i}: the slots ${JSON.stringify(listing)}`,
        view,
        output,
      );
    }
    before = listing;
  }
}

// A random script of `commands` commands, each followed by "3"; a "0" of
// directhash is followed by "No", which ends a CONFLIKT and is no command
// when the text was stored. It ends with the exit command.
function randomScript(program, seed, commands) {
  const random = randomOf(seed);
  const lines = [];
  for (let i = 0; i < commands; ++i) {
    const command = randomCommand(program, random);
    if (program === 'probehash' && command[0] === '0' && command[1] === '') {
      command[1] = 'a';
    }
    lines.push(...command);
    if (program === 'directhash' && command[0] === '0') {
      lines.push(kPrograms.directhash.cancelWord);
    }
    lines.push('3');
  }
  lines.push('4');
  return lines;
}

// Downloads the transcript through the page's button into the browser's
// folder for downloads; returns its bytes.
async function downloaded(page, program, downloads) {
  const file = path.join(downloads, `${program}-transcript.txt`);
  fs.rmSync(file, { force: true });
  try {
    const [button] = await page.$$(
      'xpath/.//button[text()="Download transcript"]',
    );
    await button.click();
    for (const until = Date.now() + 10000; !fs.existsSync(file);) {
      if (Date.now() > until) throw new Error('no download');
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
    return fs.readFileSync(file);
  } finally {
    fs.rmSync(file, { force: true });
  }
}

async function click(page, name) {
  const [button] = await page.$$(`xpath/.//button[text()="${name}"]`);
  await button.click();
}

// The violations axe-core finds on the page as it stands.
async function axeViolations(page, auditModules) {
  await page.addScriptTag({
    path: path.join(auditModules, 'axe-core', 'axe.min.js'),
  });
  return page.evaluate(async () => {
    const results = await window.axe.run();
    return results.violations.map(
      (v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`,
    );
  });
}

module.exports = function addTableViewChecks(checks, helpers) {
  for (const program of kProgramNames) {
    checks.push([
      `${program}: the view through a random session typed key by key`,
      async (page, base) => {
        // With the page's default settings: in screen reader mode, which an
        // earlier check leaves on, characters that no key types (sent as
        // text input) did not reach the program in headless Chromium.
        await helpers.open(page, `${base}?program=${program}`, program);
        await page.evaluate(() => localStorage.clear());
        await helpers.open(page, `${base}?program=${program}`, program);
        await recordTypedKeys(page);
        await typedSession(page, program, 19, 150);
      },
    ]);

    checks.push([
      `${program}: the view through a random script, Step then Run; ` +
        "the downloaded transcript is the native program's",
      async (page, base) => {
        await helpers.open(page, `${base}?program=${program}`, program);
        const lines = randomScript(program, 1919, 300);
        await setScript(page, lines);
        // Step: one command (with its texts) at a time; after each
        // listing the view must show the slots listed.
        for (let step = 0; step < 150; ++step) {
          const from = (await transcriptOf(page)).length;
          await click(page, 'Step');
          const output = await settled(page, from);
          const last = await page.evaluate(
            () =>
              window.tableView.script.lines[window.tableView.script.next - 1],
          );
          if (last === '3') {
            const listing = lastListing(output, kPrograms[program].slots);
            const view = await viewOf(page);
            if (JSON.stringify(view.slots) !== JSON.stringify(listing)) {
              fail(
                `step ${step}: the slots ${JSON.stringify(listing)}`,
                view,
                output,
              );
            }
          }
        }
        await click(page, 'Run');
        await helpers.expectStatus(
          page,
          `${program} has ended with exit status 0.`,
        );
        const native = nativeOutput(program, lines);
        const output = native.toString('utf8');
        const view = await viewOf(page);
        // The output ends with the last listing, the prompt, and nothing
        // more: the exit command writes nothing.
        const listing = lastListing(output, kPrograms[program].slots);
        if (JSON.stringify(view.slots) !== JSON.stringify(listing)) {
          fail('after Run: the slots', view, output);
        }
        const transcript = await downloaded(page, program, helpers.downloads);
        if (!transcript.equals(native)) {
          throw new Error(
            `the downloaded transcript (${transcript.length} bytes) ` +
              `differs from the native program's (${native.length})`,
          );
        }
      },
    ]);
  }

  checks.push([
    'a shared link opens with its script, also from the files',
    async (page, base) => {
      const script = ['0', 'a', '0', 'm', '2', 'm'];
      const query = `?program=probehash&script=${encodeURIComponent(script.join('\n'))}`;
      for (const url of [
        `${base}${query}`,
        `file://${path.resolve(helpers.pageDir)}/index.html${query}`,
      ]) {
        await helpers.open(page, url, 'probehash');
        const shown = await page.$eval('#script-text', (area) => area.value);
        if (shown !== script.join('\n'))
          throw new Error(`script box: ${shown}`);
        const link = await page.$eval('#view .share', (a) => a.href);
        const fields = new URLSearchParams(new URL(link).hash.slice(1));
        if (fields.get('script') !== script.join('\n')) {
          throw new Error(`the link to the script: ${link}`);
        }
        for (let i = 0; i < 3; ++i) await click(page, 'Step');
        await allSent(page, 6);
        const view = await viewOf(page);
        if (
          view.what !== 'search "m"' ||
          !view.result.includes('found in slot 2') ||
          !view.result.includes('(Comparies: 3)') ||
          JSON.stringify(view.path.map((p) => p.slot)) !== '[1,2]'
        ) {
          throw new Error(`after three steps: ${JSON.stringify(view)}`);
        }
      }
    },
  ]);

  for (const scheme of ['light', 'dark']) {
    checks.push([
      `axe-core finds no violation with the view shown, ${scheme} scheme`,
      async (page, base) => {
        await page.emulateMediaFeatures([
          { name: 'prefers-color-scheme', value: scheme },
        ]);
        const script = [
          '0',
          'a',
          '0',
          'm',
          '0',
          'a text long enough to be shortened',
          '2',
          'm',
          '3',
        ];
        await helpers.open(
          page,
          `${base}?program=probehash&script=` +
            encodeURIComponent(script.join('\n')),
          'probehash',
        );
        await click(page, 'Run');
        await allSent(page, 9);
        const violations = await axeViolations(page, helpers.auditModules);
        if (violations.length > 0) throw new Error(violations.join('\n'));
      },
    ]);
  }

  checks.push([
    'the script box and a long text by keyboard alone',
    async (page, base) => {
      // Each check starts with nothing kept: the script box is empty.
      await helpers.open(page, `${base}?program=directhash`, 'directhash');
      const long = 'a text long enough to be shortened in its cell';
      await page.focus('#script-text');
      await page.keyboard.type(`0\n${long}\n2\n${long}`);
      // Tab to Step and Enter, twice: one command each.
      const focusedText = () =>
        page.evaluate(() => document.activeElement.textContent);
      for (let tabs = 0; (await focusedText()) !== 'Step'; ++tabs) {
        if (tabs > 5) throw new Error('Tab never reaches Step');
        await page.keyboard.press('Tab');
      }
      await page.keyboard.press('Enter');
      await page.keyboard.press('Enter');
      await allSent(page, 4);
      const view = await viewOf(page);
      if (!view.result.startsWith('found in slot')) {
        throw new Error(`after two steps: ${JSON.stringify(view)}`);
      }
      // Focus shows the whole of a shortened text in its cell.
      const shown = await page.evaluate(() => {
        const cell = document.querySelector('#view .long-text');
        cell.focus();
        const whole = cell.querySelector('.whole');
        return getComputedStyle(cell.querySelector('.short')).display ===
          'none' && getComputedStyle(whole).position === 'static'
          ? whole.textContent
          : '';
      });
      if (shown !== long) throw new Error(`the focused cell shows "${shown}"`);
    },
  ]);

  checks.push([
    'the view at 320 px: nothing but the terminal wider than the page',
    async (page, base) => {
      await page.setViewport({ width: 320, height: 640 });
      await helpers.open(page, `${base}?program=directhash`, 'directhash');
      await helpers.typeLine(page, '0');
      await helpers.typeLine(page, 'a long text that the view must shorten');
      await settled(page, 0);
      const wide = await page.evaluate(() => {
        const terminal = document.getElementById('terminal');
        return Array.from(document.querySelectorAll('body *'))
          .filter(
            (e) =>
              !terminal.contains(e) &&
              e !== terminal &&
              e.getBoundingClientRect().right > innerWidth + 0.5,
          )
          .map((e) => `${e.tagName}.${e.className}`);
      });
      if (wide.length > 0)
        throw new Error(`wider than 320 px: ${wide.join(', ')}`);
      const cell = await page.$eval('#view .long-text', (e) => [
        e.getAttribute('title'),
        e.querySelector('.short').textContent,
      ]);
      if (
        cell[0] !== 'a long text that the view must shorten' ||
        cell[1].length > 16
      ) {
        throw new Error(`the long text's cell: ${cell}`);
      }
    },
  ]);
};
