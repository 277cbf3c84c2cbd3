// The checks of the page without a network, added to the browser test's:
// the page served from a server of its own, visited once, then the server
// stopped (every engine can do that, where emulating a network that is off
// is Chromium's own), and the page loaded again and run; and the page
// served at the root of an origin beside another application, whose pages
// and answers its worker must neither keep nor give.
'use strict';

const http = require('node:http');

// One origin of two applications: at its root the page's files, passed on
// from the page's own server at `pageBase`, and under /other/ another
// application: a page, and an API whose answers belong to the user that the
// query names and must never be stored. Resolves to the server.
function twoApplications(pageBase) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, pageBase);
    const own = { 'Cache-Control': 'no-store' };
    if (url.pathname === '/other/') {
      response
        .writeHead(200, { ...own, 'Content-Type': 'text/html' })
        .end(
          '<!doctype html><title>Other</title>' +
            '<link rel="icon" href="data:,"><p id="other">other</p>',
        );
    } else if (url.pathname === '/other/api') {
      const user = url.searchParams.get('user');
      response
        .writeHead(200, { ...own, 'Content-Type': 'application/json' })
        .end(JSON.stringify({ user }));
    } else {
      const headers = { ...request.headers, host: url.host };
      http
        .get(url, { headers }, (answer) => {
          response.writeHead(answer.statusCode, answer.headers);
          answer.pipe(response);
        })
        .on('error', () => response.writeHead(502).end());
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// Every address the origin's caches keep.
function keptAddresses(page) {
  return page.evaluate(async () => {
    const kept = [];
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) kept.push(request.url);
    }
    return kept;
  });
}

// What the other application's API answers `user`, as the page would ask.
function askApi(page, user) {
  return page.evaluate(async (name) => {
    try {
      const answer = await fetch(`/other/api?user=${name}`);
      return (await answer.json()).user;
    } catch {
      return 'no answer';
    }
  }, user);
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

module.exports = (
  checks,
  { open, typeLine, expectLastLine, serve, pageDir },
) => {
  // Inserts "a" into `program`, run without a server, and sees its answer.
  async function expectInsert(page, program) {
    await typeLine(page, '0');
    await typeLine(page, 'a');
    await expectLastLine(
      page,
      program === 'probehash'
        ? 'Comparies: 1\n1\nEnter command: '
        : '7\nEnter command: ',
      `${program} without a server`,
    );
  }

  checks.push([
    'offline: after one visit the page loads and runs without a server',
    async (page) => {
      const server = await serve(pageDir);
      const base = `http://127.0.0.1:${server.address().port}/`;
      try {
        // Another application of the origin keeps a page.js of its own, in
        // a cache older than the worker's: it is never the page's. (Put
        // from a tab of its own, whose request of an icon fails.)
        const other = await page.browser().newPage();
        await other.goto(`${base}icon.svg`);
        await other.evaluate(async () => {
          const cache = await caches.open('another application');
          await cache.put(
            new URL('page.js', location.href).href,
            new Response('document.title = "another application";'),
          );
        });
        await other.close();
        await open(page, `${base}?program=probehash`, 'probehash');
        // The worker has kept the files once it is active, and serves the
        // page that registered it.
        await page.waitForFunction(
          async () =>
            (await navigator.serviceWorker.ready) &&
            navigator.serviceWorker.controller !== null,
          { timeout: 10000 },
        );
        const manifest = await page.$eval(
          'link[rel="manifest"]',
          (link) => link.href,
        );
        if (manifest !== `${base}manifest.webmanifest`) {
          throw new Error(`the manifest is ${manifest}`);
        }
      } finally {
        server.close();
        server.closeAllConnections();
      }
      // A reload with the server gone, and the other program too.
      for (const program of ['probehash', 'directhash']) {
        await open(page, `${base}?program=${program}`, program);
        await expectInsert(page, program);
      }
    },
  ]);

  checks.push([
    "offline: the worker keeps and gives the page's files only, not another application's",
    async (page, base) => {
      const server = await twoApplications(base);
      const origin = `http://127.0.0.1:${server.address().port}/`;
      // Without a server the other application's requests fail, as they
      // must (Chromium's console names no address).
      page.hashdemoExpectedFailure =
        /\/other\/|Failed to load resource: net::ERR_CONNECTION_REFUSED/;
      try {
        await open(page, `${origin}?program=directhash`, 'directhash');
        await page.waitForFunction(
          async () =>
            (await navigator.serviceWorker.ready) &&
            navigator.serviceWorker.controller !== null,
          { timeout: 10000 },
        );
        for (const user of ['bob', 'alice']) {
          const answer = await askApi(page, user);
          expect(answer === user, `online, ${user} was answered ${answer}`);
        }
        await page.goto(`${origin}other/`);
        await page.waitForSelector('#other', { timeout: 10000 });
        const kept = await keptAddresses(page);
        expect(
          kept.includes(origin) && kept.includes(`${origin}page.js`),
          `the page is not kept: ${kept.join(' ')}`,
        );
        const foreign = kept.filter((url) => url.includes('/other/'));
        expect(foreign.length === 0, `kept: ${foreign.join(' ')}`);
      } finally {
        server.close();
        server.closeAllConnections();
      }
      // Offline: no page of the other application, no answer of its API,
      // and the page's own files still.
      const shown = await page.goto(`${origin}other/`).then(
        () => page.evaluate(() => document.body?.innerText.slice(0, 80)),
        () => null,
      );
      expect(shown === null, `offline, ${origin}other/ showed "${shown}"`);
      await open(page, `${origin}?program=probehash`, 'probehash');
      await expectInsert(page, 'probehash');
      const answer = await askApi(page, 'alice');
      expect(answer === 'no answer', `offline, alice was answered ${answer}`);
    },
  ]);
};
