// The checks of the page as a teacher sets it into a lesson, added to the
// browser test's: the embed that shows only what a class should see, fitted
// by markup that trusts only its own frame; the prediction asked beside the
// terminal; tables that fit a phone; one link for a whole exercise; both
// programs side by side, each keeping its own, and the main page's kept
// settings left alone; challenges whose judging says what their words
// say; the sentences a student reads; and the rows the terminal keeps.
// Only puppeteer calls that every browser engine serves.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  inserts,
  setPredictMode,
  setScript,
  sumOf,
  textsWithHome,
} = require('./script_input.js');

const kPatienceMs = 10000;

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, test) {
  const end = Date.now() + kPatienceMs;
  let last;
  while (!(last = await test())) {
    if (Date.now() > end) throw new Error(what());
    await pause(50);
  }
  return last;
}

// The embed code that "Copy embed code" gives with the further sections
// `sections` ticked.
async function embedCodeOf(page, sections = []) {
  return page.evaluate(async (wanted) => {
    let copied = null;
    navigator.clipboard.writeText = async (text) => {
      copied = text;
    };
    for (const box of document.querySelectorAll('[name="embed-section"]')) {
      if (box.checked !== wanted.includes(box.value)) box.click();
    }
    Array.from(document.querySelectorAll('button'))
      .find((button) => button.textContent === 'Copy embed code')
      .click();
    while (copied === null) await new Promise((r) => setTimeout(r, 10));
    return copied;
  }, sections);
}

// Serves `files` ({name: html}) from a server of its own, another origin;
// returns its base address and a way to stop it.
async function serveFiles(serve, files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hashdemo-lesson-'));
  for (const [name, html] of Object.entries(files)) {
    fs.writeFileSync(path.join(dir, name), html);
  }
  const server = await serve(dir);
  return {
    base: `http://127.0.0.1:${server.address().port}/`,
    close() {
      server.close();
      server.closeAllConnections();
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

const htmlPage = (body) =>
  '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">' +
  '<link rel="icon" href="data:,"><title>A course page</title></head>' +
  `<body style="margin: 0">${body}</body></html>`;

// The frame of the page (at `base`) in `page`, once its program runs.
async function pageFrame(page, base, program) {
  const frame = await until(
    () => 'no frame of the page',
    () => page.frames().find((f) => f.url().startsWith(base)),
  );
  await frame.waitForFunction(
    (name) =>
      document.getElementById('status')?.textContent === `${name} is running`,
    { timeout: kPatienceMs },
    program,
  );
  await frame.evaluate(() => window.hashdemoDrawn());
  return frame;
}

// Whether the elements that `selector` finds in `frame` are drawn: [bool].
function drawn(frame, selectors) {
  return frame.evaluate(
    (all) =>
      Object.fromEntries(
        all.map((selector) => [
          selector,
          Array.from(document.querySelectorAll(selector)).some(
            (e) => e.getClientRects().length > 0,
          ),
        ]),
      ),
    selectors,
  );
}

// What a class must not see in an embed, and what a teacher may add.
const kTeacherControls = [
  '[data-program]',
  '[aria-labelledby="teacher-heading"]',
  '#challenge-name',
];
const kSections = {
  measures: '[aria-labelledby="measures-heading"]',
  practice: '#predict-mode',
  script: '#script-text',
  timeline: '#timeline-back',
};

// The frame's height in `page` and that of the page in it.
async function frameHeights(page, frame, selector = 'iframe') {
  const outer = await page.$eval(selector, (f) =>
    Math.round(f.getBoundingClientRect().height),
  );
  const inner = await frame.evaluate(() =>
    Math.ceil(document.documentElement.getBoundingClientRect().height),
  );
  return { outer, inner };
}

// Runs `lines` from the script box and waits until they are all read.
async function runToEnd(page, lines) {
  await setScript(page, lines);
  await page.evaluate(() => window.tableView.run());
  await page.waitForFunction(
    (k) => window.tableView.timeline.at === k,
    { timeout: kPatienceMs },
    lines.length,
  );
  await page.evaluate(() => window.hashdemoDrawn());
}

function challengeStatus(page) {
  return page.$eval('#view .challenge-status', (p) => p.textContent);
}

// Answers the open question: the outcome `outcome` and the numbers `fields`
// ({home, slot, count}), or Skip when `outcome` is null.
async function answerQuestion(page, outcome, fields = {}) {
  await page.waitForSelector('.question:not([hidden])', {
    timeout: kPatienceMs,
  });
  const before = await page.evaluate(() => window.tableView.timeline.at);
  await page.evaluate(
    (chosen, numbers) => {
      const form = document.querySelector('.question');
      if (chosen === null) {
        Array.from(form.querySelectorAll('button'))
          .find((b) => b.textContent === 'Skip')
          .click();
        return;
      }
      form.querySelector(`input[value="${chosen}"]`).click();
      for (const [key, value] of Object.entries(numbers)) {
        form.querySelector(`#predict-${key}`).value = String(value);
      }
      form.requestSubmit();
    },
    outcome,
    fields,
  );
  // The line asked about goes to the program.
  await page.waitForFunction(
    (at) => window.tableView.timeline.at > at,
    { timeout: kPatienceMs },
    before,
  );
}

function hintsOf(page) {
  return page.$$eval('#view .verdict .hint', (hints) =>
    hints.map((h) => h.textContent),
  );
}

module.exports = (checks, helpers) => {
  const { serve, expectStatus } = helpers;
  // Loads `url` afresh, even where it differs from the address before
  // only in its fragment (which would not load the page again).
  const open = async (page, url, program) => {
    await page.goto('about:blank');
    return helpers.open(page, url, program);
  };

  checks.push([
    'lesson: the embed shows the terminal and the table, and the sections chosen',
    async (page, base) => {
      await open(page, `${base}?program=probehash`, 'probehash');
      const plain = await embedCodeOf(page);
      const more = await embedCodeOf(page, ['measures', 'script']);
      expect(
        /#embed=1"/.test(plain) && /#embed=measures,script"/.test(more),
        `the codes are\n${plain}\n${more}`,
      );
      const course = await serveFiles(serve, {
        'course.html': htmlPage(plain),
        'more.html': htmlPage(more),
        // A course page that allows no script: the frame's own height.
        'still.html': htmlPage(plain.slice(0, plain.indexOf('<script>'))),
      });
      try {
        const heights = {};
        await page.setViewport({ width: 1280, height: 800 });
        await page.goto(`${course.base}course.html`);
        const framed = await pageFrame(page, base, 'probehash');
        // The course page narrowed: the frame fits its page again.
        for (const width of [1280, 360, 320]) {
          await page.setViewport({ width, height: 800 });
          const frame = framed;
          const shown = await drawn(frame, [
            ...kTeacherControls,
            ...Object.values(kSections),
            '#terminal',
            '#view tbody tr',
          ]);
          expect(
            shown['#terminal'] &&
              shown['#view tbody tr'] &&
              [...kTeacherControls, ...Object.values(kSections)].every(
                (s) => !shown[s],
              ),
            `at ${width} px the embed draws ${JSON.stringify(shown)}`,
          );
          const fitted = await until(
            () => `at ${width} px the frame does not fit its page`,
            async () => {
              const at = await frameHeights(page, frame);
              return Math.abs(at.outer - at.inner) <= 1 && at;
            },
          );
          heights[width] = fitted.outer;
          const wide = await frame.evaluate(() => ({
            scroll: document.documentElement.scrollWidth,
            width: innerWidth,
          }));
          expect(
            wide.scroll <= wide.width,
            `at ${width} px the embed scrolls sideways: ${JSON.stringify(wide)}`,
          );
        }
        console.log(
          `# embed, default sections: ${heights[1280]} px tall at 1,280 px ` +
            `wide, ${heights[360]} px at 360 px`,
        );
        expect(heights[1280] <= 720, `at 1,280 px: ${heights[1280]} px`);
        // The sections chosen are shown, and still no teacher's control.
        await page.setViewport({ width: 1280, height: 800 });
        await page.goto(`${course.base}more.html`);
        let frame = await pageFrame(page, base, 'probehash');
        const chosen = await drawn(frame, [
          ...kTeacherControls,
          ...Object.values(kSections),
        ]);
        expect(
          chosen[kSections.measures] &&
            chosen[kSections.script] &&
            !chosen[kSections.practice] &&
            !chosen[kSections.timeline] &&
            kTeacherControls.every((s) => !chosen[s]),
          `with measures and script the embed draws ${JSON.stringify(chosen)}`,
        );
        // Without the script, the frame's own height holds the terminal
        // and the table.
        await page.goto(`${course.base}still.html`);
        frame = await pageFrame(page, base, 'probehash');
        const still = await frameHeights(page, frame);
        expect(
          still.outer >= still.inner && still.outer <= still.inner + 200,
          `a frame without the script: ${JSON.stringify(still)}`,
        );
      } finally {
        course.close();
      }
    },
  ]);

  checks.push([
    'lesson: the embed code fits only its own frame, told by its own page',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      const code = await embedCodeOf(page);
      const src = code.match(/src="([^"]*)"/)[1].replaceAll('&amp;', '&');
      // Another origin's page that asks any page around it for 3,000 px.
      const foreign = await serveFiles(serve, {
        'foreign.html': htmlPage(
          '<script>setInterval(() => parent.postMessage(' +
            "{ hashdemoHeight: 3000 }, '*'), 50);</script>",
        ),
      });
      const course = await serveFiles(serve, {
        'course.html': htmlPage(
          `${code}<iframe id="foreign" title="foreign" ` +
            `src="${foreign.base}foreign.html" style="height: 100px">` +
            '</iframe>',
        ),
        // A page around it that was never told where the page comes from
        // and runs no embed code: it is told nothing.
        'silent.html': htmlPage(
          `<iframe referrerpolicy="no-referrer" src="${src}" title="x">` +
            '</iframe><script>window.told = 0; addEventListener(' +
            "'message', (e) => { if (e.data?.hashdemoHeight) ++window.told; });" +
            '</script>',
        ),
      });
      try {
        await page.setViewport({ width: 1280, height: 800 });
        await page.goto(`${course.base}course.html`);
        const frame = await pageFrame(page, base, 'directhash');
        await until(
          () => 'the frame does not fit its page',
          async () => {
            const at = await frameHeights(page, frame);
            return Math.abs(at.outer - at.inner) <= 1;
          },
        );
        await pause(300);
        const sizes = () =>
          page.$$eval('iframe', (frames) =>
            frames.map((f) => Math.round(f.clientHeight)),
          );
        let [own, other] = await sizes();
        expect(
          own < 3000 && other === 100,
          `with a foreign frame asking: the frames are ${own} and ${other} px`,
        );
        // The frame taken to another origin's page: not the page's own,
        // which the embed code's question on that load cannot reach.
        page.hashdemoExpectedFailure =
          /does not match the recipient window.s origin/;
        await frame.evaluate((url) => {
          location.href = url;
        }, `${foreign.base}foreign.html`);
        await pause(600);
        [own, other] = await sizes();
        expect(
          own < 3000 && other === 100,
          `the frame at a foreign page: the frames are ${own} and ${other} px`,
        );
        await page.goto(`${course.base}silent.html`);
        await pageFrame(page, base, 'directhash');
        await pause(500);
        const told = await page.evaluate(() => window.told);
        expect(told === 0, `a page that asked nothing was told ${told} times`);
      } finally {
        course.close();
        foreign.close();
      }
    },
  ]);

  checks.push([
    'lesson: the question is asked beside the terminal, in view at every size',
    async (page, base) => {
      await open(
        page,
        `${base}?program=probehash#script=0%0Aa%0A0%0Am`,
        'probehash',
      );
      await setPredictMode(page, true);
      await page.evaluate(() => {
        window.stepped = window.tableView.step();
      });
      await page.waitForSelector('.question:not([hidden])', {
        timeout: kPatienceMs,
      });
      await expectStatus(
        page,
        'probehash waits for your prediction: insert "a"',
      );
      // The window of each size while the question is open.
      for (const [width, height] of [
        [1280, 800],
        [360, 740],
        [740, 360],
        [320, 320],
      ]) {
        await page.setViewport({ width, height });
        await page.evaluate(() => window.hashdemoDrawn());
        const at = await page.evaluate(() => {
          const check = Array.from(
            document.querySelectorAll('.question button'),
          ).find((b) => b.textContent === 'Check');
          const box = check.getBoundingClientRect();
          const form = document.querySelector('.question');
          return {
            check: [box.left, box.top, box.right, box.bottom].map(Math.round),
            width: innerWidth,
            height: innerHeight,
            beside: document.getElementById('terminal-panel').contains(form),
            focused: form.contains(document.activeElement),
          };
        });
        const [left, top, right, bottom] = at.check;
        expect(
          at.beside &&
            at.focused &&
            left >= 0 &&
            top >= 0 &&
            right <= at.width &&
            bottom <= at.height,
          `at ${width}x${height}: ${JSON.stringify(at)}`,
        );
      }
      await answerQuestion(page, 'stored', { home: 1, slot: 1, count: 1 });
      await page.evaluate(() => window.stepped);
      await expectStatus(page, 'probehash is running');
      await page.waitForFunction(
        () =>
          document.getElementById('terminal').contains(document.activeElement),
        { timeout: kPatienceMs },
      );
    },
  ]);

  checks.push([
    'lesson: every table fits a phone, and the terminal has 40 columns',
    async (page, base) => {
      await page.setViewport({ width: 320, height: 320 });
      await open(page, `${base}?program=directhash`, 'directhash');
      const columns = await page.evaluate(() => window.terminal.cols);
      expect(columns >= 40, `at 320x320 the terminal has ${columns} columns`);
      await page.setViewport({ width: 320, height: 640 });
      const lines = inserts(['a', 'm', 'k', 'w']).concat(['2', 'm', '2', 'x']);
      await open(
        page,
        `${base}?program=probehash#script=${encodeURIComponent(lines.join('\n'))}`,
        'probehash',
      );
      await page.evaluate(() => window.tableView.run());
      await page.waitForFunction(
        (k) => window.tableView.timeline.at === k,
        { timeout: kPatienceMs },
        lines.length,
      );
      await setPredictMode(page, true);
      await setScript(page, [...lines, '0', 'y']);
      await page.evaluate(() => window.tableView.run());
      await answerQuestion(page, 'stored', { home: 1, slot: 3, count: 2 });
      await page.waitForSelector('#view .verdict table', {
        timeout: kPatienceMs,
      });
      await page.evaluate(() => window.hashdemoDrawn());
      const faults = await page.evaluate(() => {
        const found = [];
        const width = innerWidth;
        if (document.documentElement.scrollWidth > width) {
          found.push(
            `the page is ${document.documentElement.scrollWidth} wide`,
          );
        }
        for (const table of document.querySelectorAll('#view table')) {
          if (table.getClientRects().length === 0) continue;
          const name = table.querySelector('caption, th')?.textContent;
          const box = table.getBoundingClientRect();
          const holder = table.parentElement;
          const scrolls = ['auto', 'scroll'].includes(
            getComputedStyle(holder).overflowX,
          );
          const room = holder.getBoundingClientRect();
          if (box.right > width + 0.5 && !(scrolls && room.right <= width)) {
            found.push(`table "${name}" is cut at ${Math.round(box.right)}`);
          }
          // No word broken in the middle, but in the texts of the table.
          for (const cell of table.querySelectorAll('th, td:not(.text)')) {
            const walker = document.createTreeWalker(
              cell,
              NodeFilter.SHOW_TEXT,
            );
            for (let node; (node = walker.nextNode());) {
              // A word of parts (Large-table) may break after a dash.
              for (const word of node.data.matchAll(/[^\s-]+/g)) {
                const range = document.createRange();
                range.setStart(node, word.index);
                range.setEnd(node, word.index + word[0].length);
                const tops = new Set(
                  Array.from(range.getClientRects(), (r) => Math.round(r.top)),
                );
                if (tops.size > 1) found.push(`"${word[0]}" is broken`);
              }
            }
          }
        }
        return found;
      });
      expect(faults.length === 0, `at 320 px: ${faults.join('; ')}`);
    },
  ]);

  checks.push([
    'lesson: one link carries program, script, challenge, seed and predict mode',
    async (page, base) => {
      await open(
        page,
        `${base}?program=probehash#challenge=refuse&seed=1&predict=1` +
          '&script=0%0Aa',
        'probehash',
      );
      const state = () =>
        page.evaluate(() => ({
          goal: document.querySelector('#view .goal').textContent,
          predict: document.getElementById('predict-mode').checked,
          script: document.getElementById('script-text').value,
          hash: location.hash,
        }));
      let at = await state();
      expect(
        at.goal.startsWith('Make probehash refuse') &&
          at.predict &&
          at.script === '0\na',
        `the link's page: ${JSON.stringify(at)}`,
      );
      // An edit of the box keeps the challenge in the address.
      await setScript(page, ['0', 'b']);
      at = await state();
      expect(
        /challenge=refuse&seed=1/.test(at.hash),
        `after an edit the address is ${at.hash}`,
      );
      // A challenge in the query is heeded too.
      await open(page, `${base}?challenge=refuse&seed=1`, 'probehash');
      at = await state();
      expect(
        at.goal.startsWith('Make probehash refuse'),
        `a challenge in the query: ${JSON.stringify(at)}`,
      );
      // The teacher's form makes a link with predict mode and the script.
      await setScript(page, ['0', 'c']);
      const made = await page.evaluate(() => {
        document.getElementById('challenge-name').value = 'duplicate';
        document.getElementById('challenge-seed').value = '4';
        document.getElementById('challenge-predict').click();
        document.getElementById('challenge-script').click();
        Array.from(document.querySelectorAll('button'))
          .find((b) => b.textContent === 'Make link')
          .click();
        return document.querySelector('.challenge-link').href;
      });
      const hash = new URL(made).hash;
      expect(
        /challenge=duplicate&seed=4/.test(hash) &&
          /predict=1/.test(hash) &&
          /script=0%0Ac/.test(hash),
        `the teacher's link is ${made}`,
      );
      // The side-by-side page links to its script.
      await page.goto(`${base}compare.html#script=0%0Az`);
      await page.$eval('#script', (box) => {
        box.value = '0\ny';
        box.dispatchEvent(new Event('input'));
      });
      const link = await page.$eval('#script-link', (a) => a.href);
      expect(
        new URL(link).hash === '#script=0%0Ay',
        `the side-by-side page's link is ${link}`,
      );
      // The embed code of a page in trace mode switches it on in the frame.
      await open(page, `${base}?program=probehash#trace=1`, 'probehash');
      const code = await embedCodeOf(page);
      expect(
        /[#&]trace=1[&"]/.test(code),
        `in trace mode the embed code is\n${code}`,
      );
    },
  ]);

  checks.push([
    'lesson: side by side, each frame keeps its program and shows its table',
    async (page, base) => {
      await open(page, `${base}?program=probehash`, 'probehash');
      await setScript(page, ['3']);
      await page.setViewport({ width: 1280, height: 800 });
      await page.goto(`${base}compare.html`);
      const frames = {};
      for (const program of ['directhash', 'probehash']) {
        frames[program] = await until(
          () => `no frame of ${program}`,
          () =>
            page
              .frames()
              .find((f) => f.url().includes(`index.html?program=${program}`)),
        );
        await frames[program].waitForFunction(
          (name) =>
            document.getElementById('status')?.textContent ===
            `${name} is running`,
          { timeout: kPatienceMs },
          program,
        );
      }
      await page.click('#run');
      await pause(300);
      for (const [program, frame] of Object.entries(frames)) {
        const at = await frame.evaluate(() => {
          const buttons = Array.from(
            document.querySelectorAll('[data-program]'),
          ).filter((b) => b.getClientRects().length > 0);
          const rows = document.querySelectorAll('#view tbody tr');
          const last = rows[rows.length - 1]?.getBoundingClientRect();
          const terminal = document
            .getElementById('terminal')
            .getBoundingClientRect();
          return {
            buttons: buttons.length,
            status: document.getElementById('status').textContent,
            rows: rows.length,
            tableBottom: last?.bottom,
            terminalBottom: terminal.bottom,
          };
        });
        const top = await page.$eval(
          `#${program}`,
          (f) => f.getBoundingClientRect().top,
        );
        expect(
          at.buttons === 0 &&
            at.status === `${program} is running` &&
            at.rows > 0 &&
            top + at.tableBottom <= 800 &&
            top + at.terminalBottom <= 800,
          `${program} at 1280x800 (frame top ${top}): ${JSON.stringify(at)}`,
        );
      }
      // The main page's kept box and program are as they were.
      await open(page, base, 'probehash');
      const box = await page.$eval('#script-text', (b) => b.value);
      expect(box === '3', `after the side-by-side page the box holds ${box}`);
    },
  ]);

  checks.push([
    'lesson: challenges judge what their words say',
    async (page, base) => {
      // conflict: another text must hold the word's slot.
      await open(
        page,
        `${base}?program=directhash#challenge=conflict&seed=3`,
        'directhash',
      );
      let word = await page.evaluate(() => window.tableView.challenge.word);
      await runToEnd(page, ['0', word, '0', word, 'No']);
      let said = await challengeStatus(page);
      expect(said === 'Not met yet.', `conflict by adding twice: ${said}`);
      // three-away: the word stored again does not count.
      await open(
        page,
        `${base}?program=probehash#challenge=three-away&seed=3`,
        'probehash',
      );
      word = await page.evaluate(() => window.tableView.challenge.word);
      const other = textsWithHome(12, sumOf(word) % 12, 1, [word])[0];
      await runToEnd(page, inserts([other, word, word, word]));
      said = await challengeStatus(page);
      expect(said === 'Not met yet.', `three-away by repeats: ${said}`);
      // The view says that the word is in the table twice now.
      const again = await page.$eval(
        '[aria-labelledby="last-heading"]',
        (s) => s.textContent,
      );
      const home = sumOf(word) % 12;
      const slots = [1, 2, 3].map((k) => (home + k) % 12);
      expect(
        again.includes(
          `"${word}" is now in slots ${slots[0]}, ${slots[1]} and ${slots[2]}`,
        ),
        `after the repeats the last operation says ${again}`,
      );
      // cluster: the seed chooses where, and six different words it takes.
      const goals = [];
      for (const seed of [1, 5]) {
        await open(
          page,
          `${base}?program=probehash#challenge=cluster&seed=${seed}`,
          'probehash',
        );
        goals.push(await page.evaluate(() => window.tableView.challenge.goal));
      }
      expect(new Set(goals).size > 1, `the cluster goals: ${goals}`);
      const start = Number(goals[1].match(/slots (\d+) to/)?.[1]);
      expect(start >= 0, `the goal ${goals[1]} names no slot`);
      const first = textsWithHome(12, start, 6);
      await runToEnd(page, inserts([first[0], ...Array(5).fill(first[1])]));
      said = await challengeStatus(page);
      expect(said === 'Not met yet.', `a cluster of repeats: ${said}`);
      await page.click('[data-program="probehash"]');
      await page.waitForFunction(
        () => window.tableView.timeline.at === 0 && window.tableView.running,
        { timeout: kPatienceMs },
      );
      await runToEnd(page, inserts(first));
      said = await challengeStatus(page);
      expect(said.startsWith('Goal met'), `six words from ${start}: ${said}`);
    },
  ]);

  checks.push([
    'lesson: the sentences a student reads',
    async (page, base) => {
      await open(
        page,
        `${base}?program=directhash#script=0%0Aab%0A0%0Aba%0ANo%0A2%0Axy`,
        'directhash',
      );
      await setPredictMode(page, true);
      await page.evaluate(() => {
        window.ran = window.tableView.run();
      });
      await answerQuestion(page, null);
      await answerQuestion(page, null);
      await page.waitForFunction(
        () => document.querySelector('#view .log li') !== null,
        { timeout: kPatienceMs },
      );
      await answerQuestion(page, 'found', { slot: 1 });
      await page.evaluate(() => window.hashdemoDrawn());
      const said = await page.evaluate(() => ({
        log: Array.from(
          document.querySelectorAll('#view .log li'),
          (li) => li.textContent,
        ),
        score: document.querySelector('#view .score').textContent,
      }));
      const hints = await hintsOf(page);
      expect(
        said.log.includes('add cancelled with No: the table is unchanged.') &&
          !said.log.some((entry) => entry.includes('"No"')),
        `the log says ${JSON.stringify(said.log)}`,
      );
      expect(
        hints.includes('Slot 1 is free, so "xy" is not in the table.') &&
          !hints.some((h) => h.includes('"Empty"')),
        `the hints are ${JSON.stringify(hints)}`,
      );
      expect(
        said.score === 'Score: 0 of 1 right, 2 skipped.',
        `the score says ${said.score}`,
      );
      // Skips alone; one slot tried; no test after the home slot. The work
      // and its score, kept as the page went, are forgotten first, from a
      // page of the origin that keeps nothing.
      await page.goto(`${base}compare.html`);
      await page.evaluate(() => localStorage.clear());
      await open(
        page,
        `${base}?program=probehash#script=0%0Aa%0A0%0Ad`,
        'probehash',
      );
      await setPredictMode(page, true);
      await page.evaluate(() => {
        window.ran = window.tableView.run();
      });
      await answerQuestion(page, null);
      const score = await page.$eval('#view .score', (p) => p.textContent);
      expect(
        score === 'No prediction checked yet, 1 skipped.',
        `after a skip the score says ${score}`,
      );
      await answerQuestion(page, 'stored', { home: 4, slot: 7, count: 5 });
      await page.waitForSelector('#view .verdict .hint', {
        timeout: kPatienceMs,
      });
      const more = await hintsOf(page);
      expect(
        more.includes(
          'The program never reached slot 7: it tried only the home slot 4.',
        ) &&
          more.includes(
            'The program counted 1: one for the home slot, and it tested ' +
              'no slot after it.',
          ),
        `the hints are ${JSON.stringify(more)}`,
      );
      // A link to no challenge.
      await open(
        page,
        `${base}?program=probehash#challenge=none&seed=1`,
        'probehash',
      );
      const status = await challengeStatus(page);
      expect(
        !/below/.test(status) && /Ask for the link again/.test(status),
        `a broken challenge link says ${status}`,
      );
    },
  ]);

  checks.push([
    'lesson: the terminal keeps the rows of a 2,000-line Run',
    async (page, base) => {
      await open(page, `${base}?program=directhash`, 'directhash');
      await setScript(page, Array(2000).fill('3'));
      const at = await page.evaluate(async () => {
        const started = performance.now();
        await window.tableView.run();
        await new Promise((resolve) => setTimeout(resolve, 0));
        await window.hashdemoDrawn();
        const buffer = window.terminal.buffer.active;
        return {
          ms: Math.round(performance.now() - started),
          rows: buffer.length,
          first: buffer.getLine(0).translateToString(true),
          heap: performance.memory?.usedJSHeapSize,
        };
      });
      console.log(
        `# directhash: a 2,000-line Run of listings in ${at.ms} ms; the ` +
          `terminal keeps ${at.rows} rows` +
          (at.heap
            ? `, ${Math.round(at.heap / 2 ** 20)} MiB of script heap`
            : ''),
      );
      expect(
        at.first === '0: Add to hash table' && at.rows >= 2000 * 11 + 5,
        `after the Run the terminal keeps ${at.rows} rows from "${at.first}"`,
      );
    },
  ]);
};
