// The browser edition's service worker: keeps the whole site in a cache of its own version, so
// that the page opens with the network off. Online, every file comes from the site, so that a
// site published anew is the one shown at the next visit; its service worker (this file with
// another version) then caches the new site whole and removes the old one. Offline, or where the
// site does not answer, the files come from the cache: all of one version.
// scripts/build-web-sw writes the version and the list of files in.
'use strict';

const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
// One cache per site and version: another copy of the site on the same host keeps its own.
const PREFIX = 'uc3842 ' + self.registration.scope + ' ';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // Every file from the site itself, past the browser's HTTP cache, so that none is of an older
  // version; a file missing fails the install, and the older version stays.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((key) => key.startsWith(PREFIX) && key !== CACHE).map((key) => caches.delete(key)))));
});

async function cached(request) {
  const cache = await caches.open(CACHE);
  const response = await cache.match(request, { ignoreSearch: true });
  // The site's folder itself is its index.html.
  if (!response && request.mode === 'navigate') return cache.match('index.html');
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    try {
      const response = await fetch(request, { cache: 'no-cache' });
      // A redirect of the page's address is the browser's to follow.
      if (response.ok || response.type === 'opaqueredirect') return response;
      return (await cached(request)) || response;
    } catch (offline) {
      return (await cached(request)) || Response.error();
    }
  })());
});
