// The service worker: keeps one build of the site (scripts/build-web.sh fills in BUILD: its
// version and files) for starts without a network.
// - install: every file of the build into a cache of its own ("frostfire-<version>"); the page
//   and the small files asked for again, the content-hashed ones from the browser's cache.
// - a new build waits until the page, before loading anything, tells it to take over
//   ("take-over", see index.html); then the old caches go. So one page load reads one build.
// - fetch: the build's files from its cache; a page load gets the build's index.html. Anything
//   else (the network clock's request for the site's date) goes to the network, and fails
//   offline as it would without this worker.
"use strict";
const BUILD = /*@BUILD@*/null;
const CACHE = "frostfire-" + BUILD.version;
const scope = new URL(self.registration.scope);
const url = (file) => new URL(file, scope).href;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(BUILD.files.map(async (file) => {
      const request = new Request(url(file), { cache: BUILD.hashed.includes(file) ? "default" : "no-cache" });
      const response = await fetch(request);
      if (!response.ok) throw new Error(file + ": " + response.status);
      await cache.put(url(file), response);
    }));
    // The first build takes the site at once; a later one waits for the page's word.
    if (!(await self.registration.active)) await self.skipWaiting();
  })());
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("frostfire-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const target = request.mode === "navigate" && new URL(request.url).origin === scope.origin ? url("index.html")
               : request.url.split("?")[0].split("#")[0];
  if (request.mode !== "navigate" && !BUILD.files.some((file) => url(file) === target)) return;
  event.respondWith((async () => {
    const cached = await caches.open(CACHE).then((cache) => cache.match(target));
    return cached || fetch(request);
  })());
});
