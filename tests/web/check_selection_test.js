// The browser test run with filters that leave it no check to make
// (check_selection.js): it ends at once and says so, with no server or
// browser started and nothing left behind; exit status 2 when the filters
// match no check at all, 0 when they match checks of other shares only.
// Runs browser_test.js in Chromium with the same arguments:
//   node check_selection_test.js PAGE_DIR README AUDIT_NODE_MODULES
'use strict';

const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');

const kArguments = process.argv.slice(2);
const kBrowserTest = path.join(__dirname, 'browser_test.js');
// Far beyond the second or so that such a run takes; a run that has hung
// (the browser up, the server listening) is stopped then.
const kLimitMs = 20000;

// browser_test.js run with `nodeArguments` and `env`, in a temporary
// directory of its own: {status, stdout, stderr, leftBehind}, where
// leftBehind lists what it left in that directory.
function runBrowserTest(nodeArguments, env) {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'hashdemo-selection-'));
  const clean = Object.fromEntries(
    Object.entries(process.env).filter(([name]) => !/^HASHDEMO_/.test(name)),
  );
  return new Promise((resolve) => {
    const child = childProcess.spawn(
      process.execPath,
      [...nodeArguments, kBrowserTest, ...kArguments],
      {
        env: { ...clean, HASHDEMO_BROWSER: 'chromium', TMPDIR: tmp, ...env },
        stdio: ['ignore', 'pipe', 'pipe'],
      },
    );
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (data) => (stdout += data));
    child.stderr.on('data', (data) => (stderr += data));
    // SIGTERM first, on which puppeteer-core closes a browser it started.
    const timer = setTimeout(() => {
      child.kill('SIGTERM');
      setTimeout(() => child.kill('SIGKILL'), 2000);
    }, kLimitMs);
    child.on('close', (status, signal) => {
      clearTimeout(timer);
      const leftBehind = fs.readdirSync(tmp);
      fs.rmSync(tmp, { recursive: true, force: true });
      resolve({ status: signal ? signal : status, stdout, stderr, leftBehind });
    });
  });
}

// Each case: its name, Node's arguments, the environment, the exit status
// and what the run says on its standard error.
const kCases = [
  [
    'HASHDEMO_CHECKS matching no check',
    [],
    { HASHDEMO_CHECKS: 'nosuchcheck' },
    2,
    /^browser_test\.js: no check matching HASHDEMO_CHECKS=nosuchcheck: none of the \d+ checks in chromium was run\n$/,
  ],
  [
    "Node's --test-name-pattern matching no check",
    ['--test-name-pattern=nosuchcheck'],
    {},
    2,
    /^browser_test\.js: no check matching --test-name-pattern=nosuchcheck: none of the \d+ checks in chromium was run\n$/,
  ],
  [
    'a share that holds none of the checks matching',
    [],
    { HASHDEMO_CHECKS: '^directhash: README session', HASHDEMO_SHARD: '2/2' },
    0,
    /^browser_test\.js: the checks matching HASHDEMO_CHECKS=\^directhash: README session in chromium \(1\) are all in shares other than 2\/2: nothing to run here\n$/,
  ],
  [
    "a filter of Node's that lets none of the matching checks run",
    ['--test-only'],
    { HASHDEMO_CHECKS: 'README session' },
    2,
    /^browser_test\.js: Node's own filter let none of the 2 checks in chromium run\n$/,
  ],
];

for (const [name, nodeArguments, env, status, said] of kCases) {
  test(name, async () => {
    const run = await runBrowserTest(nodeArguments, env);
    const shown = `stdout:\n${run.stdout}\nstderr:\n${run.stderr}`;
    assert.strictEqual(run.status, status, shown);
    assert.match(run.stderr, said, shown);
    // The browser, once started, says its version.
    assert.doesNotMatch(run.stdout, /^# chromium: /m, shown);
    assert.deepStrictEqual(run.leftBehind, [], shown);
  });
}
