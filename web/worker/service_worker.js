// The page's files kept in the browser, so that after one visit the page
// loads and runs without a network. The worker answers only for the files
// the page ships, in its own folder: any other request, of another
// application on the same origin above all, goes to the network as if
// there were no worker, and nothing but the page's files is ever kept.
// Each of those is asked of the network first, as the browser asked for
// it, so that a page served anew is what the browser shows; only when the
// network fails does the copy kept at the install answer. The page
// registers this worker only when it is served over http(s) (offline.js):
// from file:// there is nothing to keep.
'use strict';

// The build writes here the files the page ships, as addresses relative to
// this worker's folder, and a digest of their contents: a page built anew
// is a new worker, which keeps its own files afresh.
const kFiles = [];
const kVersion = '';

// The files, and the page's folder for its index, as the addresses that
// the browser asks for, without query or fragment.
const kShipped = new Set(
  kFiles.map((file) => new URL(file, self.location).href),
);
// The caches of this folder's page, one a build; the cache that the page's
// workers before this one kept for every folder of the origin, with
// whatever else they took, goes too.
const kCachePrefix = `hashdemo ${new URL('./', self.location).href} `;
const kCache = `${kCachePrefix}${kVersion}`;
const kOldCache = 'hashdemo-page';

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(kCache);
      // From the server, not from the browser's cache of an older build.
      await cache.addAll(
        kFiles.map((file) => new Request(file, { cache: 'no-cache' })),
      );
      await self.skipWaiting();
    })(),
  );
});

// The page that registered the worker is served by it from now on, without
// a reload; what older workers of this folder kept goes.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        const older = name.startsWith(kCachePrefix) && name !== kCache;
        if (older || name === kOldCache) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  if (!kShipped.has(url.href)) return;
  event.respondWith(fromNetworkOrKept(request, url.href));
});

// The network's answer to `request` as it is; the file kept as `file`
// when the network fails. A file is the same whatever the query of its
// address (?program=...), which only the page reads.
async function fromNetworkOrKept(request, file) {
  try {
    return await fetch(request);
  } catch (error) {
    const kept = await caches.match(file, { cacheName: kCache });
    if (kept) return kept;
    throw error;
  }
}
