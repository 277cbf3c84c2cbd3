// The check of a link from hashgrade, added to the browser test's: the page
// opened with a shrunk session in its script box and what a student's
// program wrote for it; after Run, the student's output stands beside this
// program's as text (markup in it stays text, a byte that is no UTF-8 is
// made visible), with the first differing byte marked on both sides. A
// page whose link carries no output shows no such box. And links that
// hashgrade itself writes for students of the grader's zoo that fail on
// the input's odd bytes (a lone CR, a byte 26, a last line without a line
// feed): the page's program reads exactly the graded session's bytes, also
// when it starts again along the timeline, and a course page's frame of it
// and a challenge's link are given them.
'use strict';

const { spawnSync } = require('node:child_process');
const path = require('node:path');
const { programs } = require('./programs_record.js');
const { setScript } = require('./script_input.js');

const { kCommandPrompt } = programs();

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// `bytes` percent-encoded byte by byte, as hashgrade writes the field.
function percentEncoded(bytes) {
  return Array.from(bytes, (byte) =>
    /[A-Za-z0-9\-_.!~*'()]/.test(String.fromCharCode(byte))
      ? String.fromCharCode(byte)
      : `%${byte.toString(16).toUpperCase().padStart(2, '0')}`,
  ).join('');
}

// The fields of `link`'s fragment, each percent-decoded to a Buffer.
function fieldsOf(link) {
  const fields = {};
  for (const field of link.slice(link.indexOf('#') + 1).split('&')) {
    const [name, value] = field.split('=');
    fields[name] = Buffer.from(
      value.replace(/%([0-9A-F]{2})/g, (_, hex) =>
        String.fromCharCode(parseInt(hex, 16)),
      ),
      'latin1',
    );
  }
  return fields;
}

// `command` (a file of the native build) run on `input`: {stdout, status}.
function run(command, input) {
  const result = spawnSync(command[0], command.slice(1), { input });
  if (result.error) throw result.error;
  return result;
}

// The sessions whose input the script's lines alone cannot say, each with
// the student of the zoo (tests/grader/zoo, built beside the native
// programs) that fails on it, and whether the page's program reads on to
// the end of the input.
const kOddSessions = [
  ['a lone carriage return', 'lone_cr_ends_line', false],
  ['a byte 26', 'byte_26_in_text', false],
  ['a last line without a line feed', 'last_line_lost', true],
];

module.exports = function addStudentOutputChecks(checks, helpers) {
  const { open, expectStatus } = helpers;

  checks.push([
    "hashgrade's link: the student's output beside the program's, marked",
    async (page, base) => {
      await open(page, `${base}?program=probehash#script=3`, 'probehash');
      expect(
        (await page.$('#student-output-heading')) === null,
        'a box of a student output where the link carries none',
      );

      // The student's program stored ab in slot 6, and wrote markup and a
      // byte that is no UTF-8 after it.
      const menu =
        '0: Add to hash table\r\n1: Del from hash table\r\n' +
        '2: Find in hash table\r\n3: Print hash table\r\n4: Exit\r\n';
      const markup = '<img src=x onerror=window.ran=1>';
      const student = Buffer.concat([
        Buffer.from(`${menu}Enter command: Enter string: 6${markup}`),
        Buffer.from([0xff, 13, 10]),
      ]);
      await open(
        page,
        `${base}?program=directhash#script=0%0Aab%0A4` +
          `&output=${percentEncoded(student)}`,
        'directhash',
      );
      // A link without the session's input opens as it always did: no word
      // of a session beside the box.
      const words = await page.evaluate(() =>
        ['.script-session', '.script-notice'].map((selector) => {
          const element = document.querySelector(selector);
          return element.hidden ? '' : element.textContent;
        }),
      );
      expect(words.join('') === '', `the box says ${JSON.stringify(words)}`);
      await page.evaluate(() =>
        Array.from(document.querySelectorAll('button'))
          .find((button) => button.textContent === 'Run')
          .click(),
      );
      await expectStatus(page, 'directhash has ended with exit status 0.');
      const sentence =
        'The outputs differ first at byte 128 (line 6, column 30): this ' +
        'program wrote "5", yours "6".';
      const box = await page
        .waitForFunction(
          (text) => {
            const heading = document.getElementById('student-output-heading');
            const section = heading?.closest('section');
            if (section?.querySelector('.note').textContent !== text) {
              return null;
            }
            const [real, yours] = section.querySelectorAll('pre');
            return {
              elements: Array.from(section.querySelectorAll('*'), (e) =>
                e.tagName.toLowerCase(),
              ),
              marks: [real, yours].map((pre) =>
                Array.from(pre.querySelectorAll('mark'), (m) => m.textContent),
              ),
              yours: yours.textContent,
              ran: window.ran === 1,
            };
          },
          { timeout: 10000 },
          sentence,
        )
        .then((handle) => handle.jsonValue())
        .catch(async () => {
          const note = await page.evaluate(
            () =>
              document
                .getElementById('student-output-heading')
                ?.closest('section')
                .querySelector('.note').textContent,
          );
          throw new Error(`the box says ${JSON.stringify(note)}`);
        });
      expect(
        JSON.stringify(box.marks) === JSON.stringify([['5'], ['6']]),
        `the marks ${JSON.stringify(box.marks)}`,
      );
      expect(
        box.yours.endsWith(`Enter string: 6${markup}\\xFF\\r\\n\n`),
        `the student's output shows as ${JSON.stringify(box.yours)}`,
      );
      expect(
        !box.ran && !box.elements.includes('img'),
        `the student's markup became elements: ${box.elements}`,
      );
    },
  ]);

  for (const [name, student, readsTheEnd] of kOddSessions) {
    checks.push([
      `hashgrade's link replays its session byte for byte: ${name}`,
      async (page, base) => {
        const bin = process.env.HASHDEMO_NATIVE_BIN;
        const real = path.join(bin, 'directhash');
        const zoo = path.join(bin, '..', 'tests', 'grader', 'zoo', student);
        const graded = run([
          path.join(bin, 'hashgrade'),
          'directhash',
          '--seed',
          '1',
          '--format',
          'json',
          '--page',
          base,
          zoo,
        ]);
        const { failure } = JSON.parse(graded.stdout);
        const fields = fieldsOf(failure.shrunk.link);
        const input = fields.input;
        // The link's input is the session the student was graded on: fed
        // it again, the student writes what the link says it wrote.
        expect(
          run([zoo], input).stdout.equals(fields.output),
          `the link's input ${JSON.stringify(input.toString('latin1'))} ` +
            "is not the session the student's output is of",
        );
        await open(page, failure.shrunk.link, 'directhash');
        // What the box says of the session, where it shows it, and the
        // input its link to the script carries.
        const said = () =>
          page.evaluate(() => {
            const note = document.querySelector('.script-session');
            return {
              note: note.hidden ? '' : note.textContent,
              shown: !note.hidden,
              notice: document.querySelector('.script-notice').textContent,
              share: document.querySelector('#view a.share').href,
            };
          });
        const held = await said();
        expect(
          held.note.startsWith('The box holds the session that hashgrade') &&
            held.notice === '',
          `the box says ${JSON.stringify(held)}`,
        );
        expect(
          fieldsOf(held.share).input?.equals(input),
          `the link to the script is ${held.share}`,
        );
        await page.evaluate(() => {
          // Every read of the page's program, an empty one where it meets
          // the end of its input.
          window.reads = [];
          const read = window.LineDiscipline.prototype.read;
          window.LineDiscipline.prototype.read = function (size) {
            const bytes = read.call(this, size);
            window.reads.push(Array.from(bytes));
            return bytes;
          };
        });
        await page.evaluate(() => window.tableView.run());
        const native = run([real], input);
        await expectStatus(
          page,
          `directhash has ended with exit status ${native.status}.`,
        );
        const { reads, transcript } = await page.evaluate(() => ({
          reads: window.reads,
          transcript: Array.from(window.tableView.transcript()),
        }));
        const read = Buffer.from(reads.flat());
        expect(
          read.equals(input),
          `the page's program read ${JSON.stringify(read.toString('latin1'))}` +
            `, the graded session ${JSON.stringify(input.toString('latin1'))}`,
        );
        const metTheEnd = reads.length > 0 && reads.at(-1).length === 0;
        expect(
          metTheEnd === readsTheEnd,
          `the page's program ${metTheEnd ? 'met' : 'did not meet'} the ` +
            'end of its input',
        );
        expect(
          Buffer.from(transcript).equals(native.stdout),
          `the page's program wrote ${JSON.stringify(
            Buffer.from(transcript).toString('latin1'),
          )}, the native one ${JSON.stringify(native.stdout.toString('latin1'))}`,
        );
        // The timeline lists the lines read with their odd bytes visible.
        const points = await page.$$eval('#timeline-point option', (options) =>
          options.map((option) => option.textContent),
        );
        expect(
          points.every((point) =>
            Array.from(point).every((c) => c >= ' ' && c !== '\x7F'),
          ),
          `the timeline lists ${JSON.stringify(points)}`,
        );
        // Back along the timeline to the last point before the end where
        // the program asks for a command, and Run: the program started
        // again reads the lines kept as they were read, and the script goes
        // on after them, so that the run reads the session again exactly.
        const ends = [];
        input.forEach((byte, i) => byte === 10 && ends.push(i + 1));
        let back = Math.min(ends.length, points.length - 1) - 1;
        while (
          back > 0 &&
          !run([real], input.subarray(0, ends[back - 1]))
            .stdout.toString('latin1')
            .endsWith(kCommandPrompt)
        ) {
          back -= 1;
        }
        await page.evaluate((k) => {
          window.reads = [];
          window.tableView.rewindTo(k);
        }, back);
        await page.waitForFunction(
          (k) =>
            window.tableView.timeline.at === k &&
            window.tableView.transcript().length > 0,
          { timeout: 10000 },
          back,
        );
        await page.evaluate(() => window.tableView.run());
        await expectStatus(
          page,
          `directhash has ended with exit status ${native.status}.`,
        );
        const again = await page.evaluate(() => ({
          reads: window.reads,
          transcript: Array.from(window.tableView.transcript()),
        }));
        const readAgain = Buffer.from(again.reads.flat());
        expect(
          readAgain.equals(input) &&
            Buffer.from(again.transcript).equals(native.stdout),
          `back to line ${back} and Run, the page's program read ` +
            `${JSON.stringify(readAgain.toString('latin1'))} and wrote ` +
            JSON.stringify(Buffer.from(again.transcript).toString('latin1')),
        );
        // A course page's frame with the script box holds the session too.
        const code = await page.evaluate(() => {
          const script = document.getElementById('embed-script');
          if (!script.checked) script.click();
          Array.from(document.querySelectorAll('button'))
            .find((button) => button.textContent === 'Copy embed code')
            .click();
          return document.querySelector('textarea[aria-label="Embed code"]')
            .value;
        });
        const src = code.match(/ src="([^"]*)"/)[1].replaceAll('&amp;', '&');
        expect(
          fieldsOf(src).input?.equals(input),
          `the embed code's frame opens ${src}`,
        );
        // And so does a challenge's link with the script box's lines.
        const challenge = await page.evaluate(() => {
          document.getElementById('challenge-name').value = 'duplicate';
          document.getElementById('challenge-seed').value = '4';
          document.getElementById('challenge-script').click();
          Array.from(document.querySelectorAll('button'))
            .find((b) => b.textContent === 'Make link')
            .click();
          return document.querySelector('.challenge-link').href;
        });
        expect(
          fieldsOf(challenge).input?.equals(input),
          `the challenge's link is ${challenge}`,
        );
        // Edited, the box sends its lines as typed, and says so.
        await setScript(page, ['3']);
        const edited = await said();
        expect(
          !edited.shown &&
            edited.notice.startsWith("The box no longer holds hashgrade's") &&
            fieldsOf(edited.share).input === undefined,
          `after an edit, the box says ${JSON.stringify(edited)}`,
        );
      },
    ]);
  }
};
