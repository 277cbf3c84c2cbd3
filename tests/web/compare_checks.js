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
      // A frame started again has no view until its page has loaded.
      (text) =>
        window.tableView !== undefined &&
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
      // A height past any page's, told by a frame, is not believed; the
      // next one is.
      await page.evaluate(() => {
        window.heightsSet = [];
        for (const frame of window.hashdemoCompare.frames) {
          new MutationObserver(() =>
            window.heightsSet.push(parseFloat(frame.style.height)),
          ).observe(frame, { attributeFilter: ['style'] });
        }
      });
      await direct.evaluate(() => {
        parent.postMessage({ hashdemoHeight: 200000 }, '*');
        parent.postMessage({ hashdemoHeight: 345 }, '*');
      });
      await page.waitForFunction(
        () => window.heightsSet.some((h) => h >= 345 && h < 400),
        { timeout: 10000 },
      );
      const heights = await page.evaluate(() => window.heightsSet);
      expect(
        heights.every((h) => h < 100000),
        `a frame that told 200,000 px was made ${heights} px tall`,
      );
    },
  ]);

  checks.push([
    'side by side: the example runs in both, and Start starts both afresh',
    async (page, base) => {
      await page.goto(`${base}compare.html`);
      const direct = await frameOf(page, 'directhash');
      const probe = await frameOf(page, 'probehash');
      for (const frame of [direct, probe]) {
        await expectWrote(frame, 'Enter command: ', 'at the start');
      }
      await page.click('#run');
      // ab and ba share the byte sum 195: a CONFLIKT in directhash, a probe
      // to the next slot in probehash; ab is found in its slot in both.
      await expectWrote(
        direct,
        'CONFLIKT\r\nEnter string: Add canceled\r\nEnter command: ' +
          'Enter String: Element exsist and has key 5\r\nEnter command: ' +
          '0: Empty\r\n1: Empty\r\n2: Empty\r\n3: Empty\r\n4: Empty\r\n' +
          '5: ab\r\n6: Empty\r\n7: Empty\r\n8: Empty\r\n9: Empty\r\n' +
          'Enter command: ',
        'the example',
      );
      await expectWrote(
        probe,
        'Index is: 3\r\nComparies: 1\r\nEnter command: 0: \r\n1: \r\n' +
          '2: \r\n3: ab\r\n4: ba\r\n5: \r\n6: \r\n7: \r\n8: \r\n9: \r\n' +
          '10: \r\n11: \r\nEnter command: ',
        'the example',
      );
      // Another script, and Start: both programs run anew with it.
      await page.$eval('#script', (box) => {
        box.value = '0\nb';
      });
      await page.click('#start');
      // The menu ends the transcript once more, where the example's table
      // ended it.
      const restarted = [
        await frameOf(page, 'directhash'),
        await frameOf(page, 'probehash'),
      ];
      await expectWrote(restarted[0], '4: Exit\r\nEnter command: ', 'Start');
      await expectWrote(restarted[1], '4 - Exit\r\nEnter command: ', 'Start');
      await page.click('#step');
      await expectWrote(
        restarted[0],
        '4: Exit\r\nEnter command: Enter string: 8\r\nEnter command: ',
        'Step after Start',
      );
      await expectWrote(
        restarted[1],
        '4 - Exit\r\nEnter command: Enter Slovo: Comparies: 1\r\n2\r\n' +
          'Enter command: ',
        'Step after Start',
      );
    },
  ]);
};
