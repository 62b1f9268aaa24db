// Keeps one build of the game in the browser, so that once played it starts with no network:
// every file of the build is cached at install in a cache named after the build, and served
// from there. A new build installs beside the running one and takes over at the next start
// (the page asks it to, before the game loads), so a page never mixes files of two builds.
"use strict";

// Written by the build (app/web/StampSite.cmake): a hash of every file of the site and of this
// script, and the files, relative to this script's folder.
const BUILD = "@DUNMERE_BUILD@";
const FILES = @DUNMERE_FILES@;

// Only caches of this prefix are the worker's: the saves (IndexedDB) and anything else the
// origin stores are never touched.
const PREFIX = "dunmere-build-";
const CACHE = PREFIX + BUILD;
const scope = new URL(self.registration.scope);
const files = new Set(FILES);

self.addEventListener("install", (event) => {
  event.waitUntil(precache());
});

// "no-cache": the host's HTTP cache may still hold the last build's file under the same name,
// so each is asked for again (a 304 costs nothing when it is unchanged). One missing file fails
// the install, and the build before stays in charge whole.
async function precache() {
  const cache = await caches.open(CACHE);
  try {
    await cache.addAll(FILES.map((file) => new Request(new URL(file, scope), { cache: "no-cache" })));
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n)));
    // A first visit's page is served from here from now on: its later letters and help pages too.
    await self.clients.claim();
  })());
});

// A page that has not loaded the game yet asks a waiting build to take over. It does when that
// page is the only one open: another page still playing the build before would be left
// fetching files of this one.
self.addEventListener("message", (event) => {
  if (!event.data || event.data.type !== "dunmere-take-over" || !event.source) return;
  event.waitUntil((async () => {
    const windows = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
    const alone = windows.every((client) => client.id === event.source.id);
    if (alone) await self.skipWaiting();
    if (event.ports[0]) event.ports[0].postMessage({ takingOver: alone });
  })());
});

self.addEventListener("fetch", (event) => {
  const file = buildFile(event.request);
  if (file) event.respondWith(fromCache(file, event.request));
});

// The build's own file a request asks for, or null for everything the network serves as
// before: other origins, other methods, scenario files and anything fetched "no-store".
// A page opened (the game's, whatever its ?scene= or ?scenario=, or a help page in its frame)
// is the file whatever its query, as a static host serves it.
function buildFile(request) {
  if (request.method !== "GET" || request.cache === "no-store") return null;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const file = url.pathname.slice(scope.pathname.length) || "index.html";
  if (request.mode !== "navigate" && url.search) return null;
  return files.has(file) ? file : null;
}

async function fromCache(file, request) {
  const cache = await caches.open(CACHE);
  const cached = await cache.match(new URL(file, scope));
  return cached || fetch(request);
}
