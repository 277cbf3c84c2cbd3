// The check of a link from hashgrade, added to the browser test's: the page
// opened with a shrunk session in its script box and what a student's
// program wrote for it; after Run, the student's output stands beside this
// program's as text (markup in it stays text, a byte that is no UTF-8 is
// made visible), with the first differing byte marked on both sides. A
// page whose link carries no output shows no such box.
'use strict';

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
};
