// The check of both programs side by side (compare.html), added to the
// browser test's: one script in the page's link, both programs started with
// it, Step and Run sent to both, each frame fitted to its page, next to each
// other on a wide screen and one above the other on a narrow one.
'use strict';

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// The frame of `program` in the side-by-side page.
async function frameOf(page, program) {
  const until = Date.now() + 10000;
  for (;;) {
    const frame = page
      .frames()
      .find((f) => f.url().includes(`index.html?program=${program}`));
    if (frame) return frame;
    if (Date.now() > until) throw new Error(`no frame of ${program}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Waits until what `frame`'s program wrote ends with `end`.
function expectWrote(frame, end, what) {
  return frame
    .waitForFunction(
      (text) =>
        new TextDecoder().decode(window.tableView.transcript()).endsWith(text),
      { timeout: 10000 },
      end,
    )
    .catch(async () => {
      const wrote = await frame.evaluate(() =>
        new TextDecoder().decode(window.tableView.transcript()).slice(-200),
      );
      throw new Error(`${what}: the program wrote ...${JSON.stringify(wrote)}`);
    });
}

// The frames' boxes in the page, and whether each fits its page.
function boxes(page) {
  return page.evaluate(() =>
    window.hashdemoCompare.frames.map((frame) => {
      const box = frame.getBoundingClientRect();
      const inner = frame.contentDocument.documentElement;
      return {
        left: Math.round(box.left),
        top: Math.round(box.top),
        fits:
          Math.abs(box.height - 2 - inner.getBoundingClientRect().height) <= 2,
      };
    }),
  );
}

module.exports = (checks) => {
  checks.push([
    'side by side: one script, Step and Run drive both programs',
    async (page, base) => {
      await page.setViewport({ width: 1600, height: 900 });
      // a and then m to both: in directhash m goes to slot 9, in probehash
      // it is a second word of home 1.
      const script = ['0', 'a', '0', 'm', '2', 'm'].join('\n');
      await page.goto(
        `${base}compare.html#script=${encodeURIComponent(script)}`,
      );
      const direct = await frameOf(page, 'directhash');
      const probe = await frameOf(page, 'probehash');
      for (const frame of [direct, probe]) {
        await expectWrote(frame, 'Enter command: ', 'at the start');
      }
      await page.click('#step');
      await expectWrote(direct, 'Enter string: 7\r\nEnter command: ', 'Step');
      await expectWrote(probe, 'Comparies: 1\r\n1\r\nEnter command: ', 'Step');
      await page.click('#run');
      await expectWrote(
        direct,
        'Enter String: Element exsist and has key 9\r\nEnter command: ',
        'Run',
      );
      await expectWrote(
        probe,
        'Enter Slovo: Eto slovo naideno\r\nIndex is: 2\r\nComparies: 3\r\n' +
          'Enter command: ',
        'Run',
      );
      const until = Date.now() + 10000;
      let wide;
      while (!(wide = await boxes(page)).every((b) => b.fits)) {
        if (Date.now() > until) {
          throw new Error(`at 1600 px: ${JSON.stringify(wide)}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      expect(
        wide[0].top === wide[1].top && wide[1].left > wide[0].left,
        `at 1600 px the frames are at ${JSON.stringify(wide)}`,
      );
      await page.setViewport({ width: 600, height: 900 });
      await page.waitForFunction(
        () => {
          const [a, b] = window.hashdemoCompare.frames.map((f) =>
            f.getBoundingClientRect(),
          );
          return a.left === b.left && b.top >= a.bottom;
        },
        { timeout: 10000 },
      );
    },
  ]);
};
