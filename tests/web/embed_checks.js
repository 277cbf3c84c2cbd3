// The check of the page in another page's frame, added to the browser
// test's: the embed code that the page copies, put into a course page
// served from another origin (a server of its own, on another port); there
// the page takes its compact layout, runs the script its link carries and
// tells the course page its height as that changes; a copy that the
// clipboard refuses leaves the code to be copied by hand.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

// Clicks "Copy embed code" in `frame` (a page or a frame) with a clipboard
// that keeps what it is given, or that refuses it (`refused`): what the
// clipboard was given, what the page then says, and the box of the code
// (its text, and whether it is shown and selected for copying by hand).
async function copyEmbedCode(frame, refused = false) {
  await frame.evaluate((refuse) => {
    window.copied = [];
    navigator.clipboard.writeText = async (text) => {
      window.copied.push(text);
      if (refuse) throw new DOMException('not allowed', 'NotAllowedError');
    };
    // With the script box, whose script the frame then carries.
    const script = document.getElementById('embed-script');
    if (!script.checked) script.click();
    Array.from(document.querySelectorAll('button'))
      .find((button) => button.textContent === 'Copy embed code')
      .click();
  }, refused);
  await frame.waitForFunction(() => window.copied.length === 1, {
    timeout: 10000,
  });
  // The page says how it went once the clipboard has answered.
  return frame.evaluate(async () => {
    await new Promise((resolve) => setTimeout(resolve, 0));
    const box = document.querySelector('textarea[aria-label="Embed code"]');
    return {
      copied: window.copied[0],
      note: box.closest('section').querySelector('.note').textContent,
      box: box.value,
      shown: !box.hidden,
      selected:
        box.selectionStart === 0 && box.selectionEnd === box.value.length,
    };
  });
}

// The frame's height in the course page and the height of the page in it.
function heights(page, frame) {
  return Promise.all([
    page.evaluate(() =>
      Math.round(
        document.querySelector('iframe').getBoundingClientRect().height,
      ),
    ),
    frame.evaluate(() => ({
      page: Math.ceil(document.documentElement.getBoundingClientRect().height),
      window: innerHeight,
    })),
  ]).then(([outer, inner]) => ({
    outer,
    inner: inner.page,
    window: inner.window,
  }));
}

// Waits until the frame fits the page in it.
async function expectFitted(page, frame, what) {
  const until = Date.now() + 10000;
  let at;
  while (
    ((at = await heights(page, frame)), Math.abs(at.outer - at.inner) > 1)
  ) {
    if (Date.now() > until) {
      throw new Error(`${what}: the heights are ${JSON.stringify(at)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return at;
}

module.exports = (checks, { open, serve }) => {
  checks.push([
    'embed: in a frame of another origin the page runs, fits and copies',
    async (page, base) => {
      const script = '0\na\n0\nm\n';
      await open(
        page,
        `${base}?program=probehash#script=${encodeURIComponent(script)}`,
        'probehash',
      );
      const copy = await copyEmbedCode(page);
      const code = copy.copied;
      const src =
        `${base}?program=probehash#embed=script&amp;` + 'script=0%0Aa%0A0%0Am';
      expect(
        /^<iframe id="hashdemo-[0-9a-f]{12}" /.test(code) &&
          code.includes(` src="${src}"`),
        `the code is ${code}`,
      );
      expect(
        copy.note === 'Copied the embed code.' &&
          copy.box === code &&
          copy.shown,
        `after the copy: ${JSON.stringify(copy)}`,
      );
      const refused = await copyEmbedCode(page, true);
      expect(
        refused.box === refused.copied &&
          refused.shown &&
          refused.selected &&
          refused.note ===
            'The browser does not allow copying here: copy the code ' +
              'from the box.',
        `a copy refused: ${JSON.stringify(refused)}`,
      );
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hashdemo-course-'));
      fs.writeFileSync(
        path.join(dir, 'course.html'),
        '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">' +
          '<link rel="icon" href="data:,"><title>A course page</title>' +
          '</head><body>' +
          `<h1>Hash tables</h1>\n${code}</body></html>`,
      );
      const course = await serve(dir);
      try {
        await page.setViewport({ width: 1400, height: 900 });
        await page.goto(
          `http://127.0.0.1:${course.address().port}/course.html`,
        );
        let frame;
        const until = Date.now() + 10000;
        while (!(frame = page.frames().find((f) => f.url().startsWith(base)))) {
          if (Date.now() > until) throw new Error('no frame of the page');
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        await frame.waitForFunction(
          () =>
            document.getElementById('status').textContent ===
            'probehash is running',
          { timeout: 10000 },
        );
        const layout = await frame.evaluate(() => ({
          header: getComputedStyle(document.querySelector('header')).display,
          embedded: document.documentElement.classList.contains('embedded'),
        }));
        expect(
          layout.header === 'none' && layout.embedded,
          `the layout in the frame: ${JSON.stringify(layout)}`,
        );
        // It runs the script its link carried.
        await frame.evaluate(() => window.tableView.run());
        await frame.waitForFunction(
          () =>
            new TextDecoder()
              .decode(window.tableView.transcript())
              .endsWith('Comparies: 2\r\n1\r\nEnter command: '),
          { timeout: 10000 },
        );
        const wide = await expectFitted(page, frame, 'at 1400 px');
        expect(wide.outer > 300, `at 1400 px: ${JSON.stringify(wide)}`);
        // Narrower, the table goes below the terminal: the frame grows.
        await page.setViewport({ width: 700, height: 900 });
        const narrow = await expectFitted(page, frame, 'at 700 px');
        expect(
          narrow.outer > wide.outer + 100,
          `at 700 px: ${JSON.stringify(narrow)}, at 1400: ${JSON.stringify(wide)}`,
        );
      } finally {
        course.close();
        course.closeAllConnections();
        fs.rmSync(dir, { recursive: true, force: true });
      }
    },
  ]);
};
