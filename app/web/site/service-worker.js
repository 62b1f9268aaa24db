// Keeps the game's build in the browser, so that once played it starts with no network: every
// file of the build is cached at install, in a cache named after the build, and served from
// there. A new build takes charge as soon as it is installed, but a page keeps the build it
// started on until it closes, so no page ever mixes files of two builds: the next start is
// the new build, whole, and the build before is dropped once no open page uses it.
"use strict";

// Written by the build (app/web/StampSite.cmake): a hash of every file of the site and of this
// script, and the files, relative to this script's folder.
const BUILD = "@DUNMERE_BUILD@";
const FILES = @DUNMERE_FILES@;

// Only caches of these names are the worker's: the saves (IndexedDB) and anything else the
// origin stores are never touched.
const PREFIX = "dunmere-build-";
const CACHE = PREFIX + BUILD;
// Which build each open page started on, where a worker started again finds it.
const PAGES = "dunmere-pages";
const scope = new URL(self.registration.scope);
const files = new Set(FILES);
const pageKey = (id) => new URL(`pages/${encodeURIComponent(id)}`, scope).href;
const buildOfPage = new Map();

self.addEventListener("install", (event) => {
  event.waitUntil(precache().then(() => self.skipWaiting()));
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
    const first = !(await caches.keys()).some((n) => n.startsWith(PREFIX) && n !== CACHE);
    // A first visit's page came from the network, as this build did; it is served from here on.
    await self.clients.claim();
    if (first) {
      for (const client of await self.clients.matchAll({ type: "window" })) await remember(client.id, CACHE);
    }
    await dropUnusedBuilds();
  })());
});

// A page that has started says so: a build no open page uses any more can go.
self.addEventListener("message", (event) => {
  if (event.data && event.data.type === "dunmere-started") event.waitUntil(dropUnusedBuilds());
});

self.addEventListener("fetch", (event) => {
  const file = buildFile(event.request);
  if (!file) return;
  if (event.request.mode === "navigate") {
    // A page starts on this build (the newest) and keeps it; a help page in a frame of the
    // game's is of the game's build.
    const served = event.request.destination === "iframe" && event.clientId ? buildOf(event.clientId)
                                                                            : Promise.resolve(CACHE);
    if (event.resultingClientId) event.waitUntil(served.then((name) => remember(event.resultingClientId, name)));
    event.respondWith(served.then((name) => fromCache(name, file, event.request)));
  } else {
    event.respondWith(buildOf(event.clientId).then((name) => fromCache(name, file, event.request)));
  }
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

async function fromCache(name, file, request) {
  const key = new URL(file, scope);
  const cached = (await (await caches.open(name)).match(key)) ||
                 (name !== CACHE && (await (await caches.open(CACHE)).match(key)));
  return cached || fetch(request);
}

async function remember(clientId, name) {
  buildOfPage.set(clientId, name);
  await (await caches.open(PAGES)).put(pageKey(clientId), new Response(name));
}

// The cache of the build a page started on while it is kept; this build's otherwise.
async function buildOf(clientId) {
  let name = clientId ? buildOfPage.get(clientId) : undefined;
  if (clientId && name === undefined) {
    const stored = await (await caches.open(PAGES)).match(pageKey(clientId));
    name = stored ? await stored.text() : CACHE;
    buildOfPage.set(clientId, name);
  }
  return name && (await caches.has(name)) ? name : CACHE;
}

// Drops what closed pages left: their records, and the builds no open page uses. Never while a
// newer build installs, whose cache this worker does not know.
async function dropUnusedBuilds() {
  const newerComing = () => self.registration.installing !== null || self.registration.waiting !== null;
  if (newerComing()) return;
  const open = new Set((await self.clients.matchAll({ type: "all", includeUncontrolled: true })).map((c) => c.id));
  const pages = await caches.open(PAGES);
  const used = new Set([CACHE]);
  for (const request of await pages.keys()) {
    const id = decodeURIComponent(new URL(request.url).pathname.split("/").pop());
    if (open.has(id)) {
      const stored = await pages.match(request);
      if (stored) used.add(await stored.text());
    } else {
      buildOfPage.delete(id);
      await pages.delete(request);
    }
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && !used.has(name) && !newerComing()) await caches.delete(name);
  }
}
