// Installs the service worker (sw.js) that keeps the page for offline use, where the page comes
// from a site (a page opened from disk has none), once the page has loaded.
'use strict';

if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => {
      // No offline copy (a browser that refuses it): the page works as before.
    });
  });
}
