// The page's files kept in the browser, so that after one visit the page
// loads and runs without a network. Each file is asked of the network
// first, so that a page served anew is what the browser shows and keeps;
// only when the network fails does the copy kept from an earlier visit
// answer. The page registers this worker only when it is served over
// http(s) (offline.js): from file:// there is nothing to keep.
'use strict';

const kCache = 'hashdemo-page';
// What the page needs to start either program, kept at the first visit.
const kFiles = [
  './',
  'index.html',
  'xterm.css',
  'table_view.css',
  'embed.css',
  'xterm.js',
  'addon-fit.js',
  'wasi_program.js',
  'page.js',
  'directhash.wasm',
  'probehash.wasm',
  'compare.html',
  'compare.js',
  'manifest.webmanifest',
  'icon.svg',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(kFiles))
      .then(() => self.skipWaiting()),
  );
});

// The page that registered the worker is served by it from now on, without
// a reload.
self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(fromNetworkOrKept(request, url));
});

// The network's answer, kept for later; the kept one when the network
// fails. A file is kept once, whatever the query of its address
// (?program=...).
async function fromNetworkOrKept(request, url) {
  url.search = '';
  url.hash = '';
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(url.href, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(url.href);
    if (kept) return kept;
    throw error;
  }
}
