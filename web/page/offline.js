// The page kept for use without a network: served over http(s) (localhost
// included), it names its web app manifest and registers the service worker
// (service_worker.js) that keeps its files. From file:// it does neither:
// there the browser has the files already, and would refuse both.

export function keepForOffline() {
  if (!/^https?:$/.test(location.protocol)) return;
  if (!('serviceWorker' in navigator)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
  // After the page has loaded, so that the first prompt comes first. A
  // browser that refuses the worker (private windows of some) leaves the
  // page as it is: it only will not load without a network.
  addEventListener('load', () => {
    navigator.serviceWorker.register('service_worker.js').catch(() => {});
  });
}
