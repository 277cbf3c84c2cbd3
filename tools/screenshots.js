// Takes the README's screenshots of the web page: each program in the
// middle of a worked example, with its table, last operation and log
// beside the terminal, the measures of probehash's table after a few
// inserts and searches, both programs side by side after one script, and
// a prediction with its verdict, a trace with a wrong step, and the class
// table of the teacher's check of hand-ins, in headless Chromium (Debian's
// chromium).
//   node tools/screenshots.js PAGE_DIR OUT_DIR
// with puppeteer-core on NODE_PATH; `cmake --build --preset wasi --target
// screenshots` runs it with the build's own and writes into docs/.
//   node tools/screenshots.js PAGE_DIR OUT_DIR --sizes
// takes instead, for a look at the layout at the sizes a lesson meets
// (1280x800, 360x740, 740x360, 320x320), the page in a frame with its
// default sections, a prediction asked, the measures and a verdict, in
// the engine that HASHDEMO_BROWSER names (chromium or firefox, as the
// browser test's): OUT_DIR/ENGINE-WHAT-WxH.png.
'use strict';

const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { answerAll } = require('../tests/web/trace_answers.js');

const [pageDir, outDir] = process.argv.slice(2);

// Each example: its file, the program, a script, how many commands to step
// through, the colour scheme to show it in, and the window's height.
const examples = [
  {
    file: 'web-directhash',
    program: 'directhash',
    scheme: 'light',
    steps: 4,
    lines: [
      '0',
      'ab',
      '0',
      'ba',
      'No',
      '0',
      'cd',
      '2',
      'cd',
      '0',
      'dc',
      'No',
      '3',
      '4',
    ],
  },
  {
    file: 'web-probehash',
    program: 'probehash',
    scheme: 'dark',
    steps: 5,
    lines: ['0', 'a', '0', 'm', '0', 'y', '0', 'k', '2', 'y', '3', '4'],
  },
  {
    file: 'web-measures',
    program: 'probehash',
    scheme: 'light',
    steps: 8,
    height: 1900,
    lines: ['a', 'm', 'y', 'k', 'w']
      .flatMap((word) => ['0', word])
      .concat(['m', 'x', 'y'].flatMap((word) => ['2', word])),
  },
  {
    file: 'web-side-by-side',
    program: 'both',
    lines: ['a', 'm', 'y', 'b']
      .flatMap((word) => ['0', word])
      .concat(['2', 'b']),
  },
];

// Predictions of probehash's inserts of "a" (right) and "m" (forgetting
// the probe): the question's fields filled, then Check.
const kPredictions = [
  { home: '1', outcome: 'stored', slot: '1', count: '1' },
  { home: '1', outcome: 'stored', slot: '1', count: '2' },
];

async function practice(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1320 });
  await page.emulateMediaFeatures([
    { name: 'prefers-color-scheme', value: 'light' },
  ]);
  const script = encodeURIComponent(['0', 'a', '0', 'm', '3'].join('\n'));
  await page.goto(
    `file://${path.resolve(pageDir)}/index.html` +
      `?program=probehash#script=${script}`,
  );
  await page.waitForFunction(
    () =>
      document.getElementById('status').textContent === 'probehash is running',
  );
  await page.click('#predict-mode');
  for (const prediction of kPredictions) {
    const stepped = page.evaluate(() => window.tableView.step());
    await page.waitForSelector('.question:not([hidden])');
    await page.evaluate((p) => {
      const form = document.querySelector('.question');
      form.querySelector(`input[value="${p.outcome}"]`).click();
      for (const key of ['home', 'slot', 'count']) {
        form.querySelector(`#predict-${key}`).value = p[key];
      }
      form.requestSubmit();
    }, prediction);
    await stepped;
  }
  await page.evaluate(() => window.hashdemoDrawn());
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const file = path.join(outDir, 'web-practice.png');
  await shootWhole(page, file);
  console.log(`wrote ${file}`);
  await page.close();
}

// A region of the page from the top of the element `from` to the bottom of
// `to` into `file`.
async function shootRegion(page, from, to, file) {
  const box = await page.evaluate(
    (a, b) => {
      const top = document.querySelector(a).getBoundingClientRect();
      const bottom = document.querySelector(b).getBoundingClientRect();
      return {
        x: Math.min(top.left, bottom.left) - 8,
        y: top.top + window.scrollY - 8,
        width: Math.max(top.width, bottom.width) + 16,
        height: bottom.bottom - top.top + 16,
      };
    },
    from,
    to,
  );
  await page.screenshot({ path: file, clip: box });
  console.log(`wrote ${file}`);
}

// probehash's insert of "m" traced after "a": the byte sum, the home slot
// and its test right, then the walk stopped too early, judged wrong.
async function tracing(browser) {
  const page = await browser.newPage();
  // Nothing kept of the shots before: no score of their predictions.
  await page.evaluateOnNewDocument(() => localStorage.clear());
  await page.setViewport({ width: 1280, height: 2400 });
  await page.emulateMediaFeatures([
    { name: 'prefers-color-scheme', value: 'light' },
  ]);
  const script = encodeURIComponent(['0', 'a', '0', 'm'].join('\n'));
  await page.goto(
    `file://${path.resolve(pageDir)}/index.html` +
      `?program=probehash#script=${script}&trace=1`,
  );
  await page.waitForFunction(
    () =>
      document.getElementById('status').textContent === 'probehash is running',
  );
  page.evaluate(() => window.tableView.run());
  for (const steps of [
    [97, 1, 'free', -1, 'stored', 1],
    [109, 1, 'other', [-1]],
  ]) {
    await page.waitForFunction(() =>
      document
        .querySelector('#trace-form:not([hidden]) .trace-prompt')
        ?.textContent.startsWith('Step 1:'),
    );
    await page.evaluate(answerAll, steps);
  }
  await page.evaluate(() => window.hashdemoDrawn());
  await new Promise((resolve) => setTimeout(resolve, 500));
  await shootRegion(
    page,
    '#view table',
    '[aria-labelledby="trace-heading"]',
    path.join(outDir, 'web-trace.png'),
  );
  await page.close();
}

// The teacher's check of three hand-ins: one honest, one that claims a
// goal it did not meet, and one that is no hand-in.
async function handIns(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 560 });
  await page.emulateMediaFeatures([
    { name: 'prefers-color-scheme', value: 'light' },
  ]);
  await page.goto(
    `file://${path.resolve(pageDir)}/index.html?program=probehash`,
  );
  await page.waitForFunction(
    () =>
      document.getElementById('status').textContent === 'probehash is running',
  );
  const handIn = (student, lines, answers, challenges) =>
    JSON.stringify({
      format: 'hashdemo hand-in',
      version: 1,
      page: '1.0.0',
      saved: '2027-01-03T12:00:00.000Z',
      program: 'probehash',
      student,
      runs: [{ program: 'probehash', lines, answers }],
      challenges,
      score: { predict: null, trace: null },
    });
  const predicted = (line, prediction, right) => ({
    line,
    mode: 'predict',
    kind: 'insert',
    prediction,
    right,
  });
  const files = [
    {
      name: 'ada.json',
      text: handIn(
        'Ada',
        ['0', 'a', '0', 'm', '0', 'a'],
        [
          predicted(1, { home: 1, outcome: 'stored', slot: 1, count: 1 }, true),
          predicted(
            3,
            { home: 1, outcome: 'stored', slot: 1, count: 1 },
            false,
          ),
          predicted(5, { home: 1, outcome: 'duplicate', count: 1 }, true),
        ],
        [{ name: 'duplicate', seed: 7, shown: 'not met' }],
      ),
    },
    {
      name: 'bo.json',
      text: handIn(
        'Bo',
        ['0', 'k', '0', 'w'],
        [
          predicted(
            3,
            { home: 1, outcome: 'stored', slot: 0, count: 2 },
            false,
          ),
        ],
        [{ name: 'refuse', seed: 3, shown: 'met' }],
      ),
    },
    { name: 'notes.txt', text: 'my answers: 1, 2, 3' },
  ];
  await page.evaluate((all) => {
    const transfer = new DataTransfer();
    for (const { name, text } of all) {
      transfer.items.add(new File([text], name));
    }
    document.body.dispatchEvent(
      new DragEvent('drop', { dataTransfer: transfer, bubbles: true }),
    );
  }, files);
  await page.waitForFunction(() =>
    document.querySelector('.check-status').textContent.startsWith('Checked'),
  );
  await new Promise((resolve) => setTimeout(resolve, 300));
  const file = path.join(outDir, 'web-hand-ins.png');
  await page.screenshot({ path: file });
  console.log(`wrote ${file}`);
  await page.close();
}

// Both programs side by side (compare.html), after a Run of `lines`.
async function sideBySide(page, lines, file) {
  await page.setViewport({ width: 1600, height: 900 });
  await page.goto(
    `file://${path.resolve(pageDir)}/compare.html` +
      `#script=${encodeURIComponent(lines.join('\n'))}`,
  );
  const ready = () =>
    page.frames().filter((frame) => frame.url().includes('embed=1'));
  while (ready().length < 2) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  for (const frame of ready()) {
    await frame.waitForFunction(() =>
      /is running$/.test(document.getElementById('status').textContent),
    );
  }
  await page.click('#run');
  for (const frame of ready()) {
    await frame.waitForFunction(() =>
      /(Comparies: \d+|key \d)\r\nEnter command: $/.test(
        new TextDecoder().decode(window.tableView.transcript()),
      ),
    );
  }
  for (const frame of ready())
    await frame.evaluate(() => window.hashdemoDrawn());
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await shootWhole(page, file);
  console.log(`wrote ${file}`);
  await page.close();
}

// The whole page into `file`. The window is made as tall as the page
// first, and the terminals are given time to draw again at that size: a
// full-page capture resizes the window in the middle of the capture, and
// the terminal would show a half-drawn row.
async function shootWhole(page, file) {
  const { width } = page.viewport();
  const height = await page.evaluate(
    () => document.documentElement.scrollHeight,
  );
  await page.setViewport({ width, height });
  await new Promise((resolve) => setTimeout(resolve, 1500));
  await page.screenshot({ path: file });
}

async function main() {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Chromium will not start as root with its sandbox on; for any other
    // user the sandbox stays on.
    args: [
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      '--disable-gpu',
      '--no-first-run',
    ],
  });
  try {
    for (const example of examples) {
      const { file: name, program, scheme, steps, lines } = example;
      const page = await browser.newPage();
      if (program === 'both') {
        await sideBySide(page, lines, path.join(outDir, `${name}.png`));
        continue;
      }
      await page.setViewport({ width: 1280, height: example.height ?? 1320 });
      await page.emulateMediaFeatures([
        { name: 'prefers-color-scheme', value: scheme },
      ]);
      const script = encodeURIComponent(lines.join('\n'));
      await page.goto(
        `file://${path.resolve(pageDir)}/index.html` +
          `?program=${program}#script=${script}`,
      );
      await page.waitForFunction(
        (name) =>
          document.getElementById('status').textContent ===
          `${name} is running`,
        {},
        program,
      );
      for (let i = 0; i < steps; ++i) {
        await page.evaluate(() => window.tableView.step());
      }
      await page.evaluate(() => window.hashdemoDrawn());
      // The terminal's renderer may take some frames more on a busy machine.
      await new Promise((resolve) => setTimeout(resolve, 1500));
      const file = path.join(outDir, `${name}.png`);
      await shootWhole(page, file);
      console.log(`wrote ${file}`);
      await page.close();
    }
    await practice(browser);
    await tracing(browser);
    await handIns(browser);
  } finally {
    await browser.close();
  }
}

// The layout at the sizes a lesson meets, in one engine.
const kSizes = [
  [1280, 800],
  [360, 740],
  [740, 360],
  [320, 320],
];

async function sizes() {
  const { launchBrowser } = require('../tests/web/browsers.js');
  const fs = require('node:fs');
  const os = require('node:os');
  const engine = process.env.HASHDEMO_BROWSER || 'chromium';
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'hashdemo-shots-'));
  const browser = await launchBrowser(engine, {
    profile: path.join(work, 'profile'),
    downloads: work,
  });
  const at = `file://${path.resolve(pageDir)}/index.html?program=probehash`;
  const session = ['a', 'm', 'k', 'w']
    .flatMap((word) => ['0', word])
    .concat(['2', 'm', '2', 'x']);
  const running = (page) =>
    page.waitForFunction(() =>
      /is running$/.test(document.getElementById('status').textContent),
    );
  // Each: what it shows, and how to get there on a fresh page.
  const shots = [
    [
      'embed',
      async (page) => {
        await page.goto(
          `${at}#embed=1&script=${encodeURIComponent(session.join('\n'))}`,
        );
        await running(page);
        await page.evaluate(() => window.tableView.run());
      },
    ],
    [
      'prediction',
      async (page) => {
        await page.goto(`${at}#predict=1&script=0%0Aa%0A0%0Am`);
        await running(page);
        page.evaluate(() => window.tableView.run());
        await page.waitForSelector('.question:not([hidden])');
      },
    ],
    [
      'measures',
      async (page) => {
        await page.goto(
          `${at}#script=${encodeURIComponent(session.join('\n'))}`,
        );
        await running(page);
        await page.evaluate(() => window.tableView.run());
        await page.evaluate(() => window.hashdemoDrawn());
        await page.evaluate(() =>
          document.getElementById('measures-heading').scrollIntoView(),
        );
      },
    ],
    [
      'verdict',
      async (page) => {
        await page.goto(`${at}#predict=1&script=0%0Aa%0A0%0Am`);
        await running(page);
        page.evaluate(() => window.tableView.run());
        for (const count of ['1', '1']) {
          await page.waitForSelector('.question:not([hidden])');
          await page.evaluate((c) => {
            const form = document.querySelector('.question');
            form.querySelector('input[value="stored"]').click();
            for (const key of ['home', 'slot']) {
              form.querySelector(`#predict-${key}`).value = '1';
            }
            form.querySelector('#predict-count').value = c;
            form.requestSubmit();
          }, count);
          await new Promise((resolve) => setTimeout(resolve, 300));
        }
        await page.evaluate(() =>
          document.querySelector('#view .verdict').scrollIntoView(),
        );
      },
    ],
  ];
  try {
    for (const [what, show] of shots) {
      for (const [width, height] of kSizes) {
        const page = await browser.newPage();
        await page.setViewport({ width, height });
        await show(page);
        await page.evaluate(() => window.hashdemoDrawn());
        await new Promise((resolve) => setTimeout(resolve, 700));
        const file = path.join(
          outDir,
          `${engine}-${what}-${width}x${height}.png`,
        );
        // The page in a frame is as tall as what it shows.
        await page.screenshot({ path: file, fullPage: what === 'embed' });
        console.log(`wrote ${file}`);
        await page.close();
      }
    }
  } finally {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

(process.argv.includes('--sizes') ? sizes() : main()).catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
