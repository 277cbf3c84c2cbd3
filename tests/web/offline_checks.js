// The check of the page without a network, added to the browser test's: the
// page served from a server of its own, visited once, then the server
// stopped (every engine can do that, where emulating a network that is off
// is Chromium's own), and the page loaded again and run.
'use strict';

module.exports = (
  checks,
  { open, typeLine, expectLastLine, serve, pageDir },
) => {
  checks.push([
    'offline: after one visit the page loads and runs without a server',
    async (page) => {
      const server = await serve(pageDir);
      const base = `http://127.0.0.1:${server.address().port}/`;
      try {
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
    },
  ]);
};
