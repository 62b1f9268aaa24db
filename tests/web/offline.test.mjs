// The web build as an installed app: the manifest and icons an installing browser reads, the
// service worker that keeps the build, a start and a level played with the server gone, and a
// new build on the same address taken whole at the next start, with the saves still there.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { launchBrowser, objectActive, openPage, phones, root, site, startServer, stopServer, tapGame,
         waitForActive, waitForScene } from "./harness.mjs";

let browser;

before(async () => {
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
});

// A fresh profile for each test: no worker, no cache, no saves, as on a first visit. Chromium
// offers no install in its private contexts, so the test of that takes the browser's own
// profile, which no other test here uses.
async function freshPage(phone = phones.android, { private: inPrivate = true } = {}) {
  const context = inPrivate ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await openPage(context, phone);
  return { ...page, close: () => (inPrivate ? context.close() : page.page.close()) };
}

// The files a site's worker keeps, and its build, as the build wrote them into it.
function workerOf(folder) {
  const text = fs.readFileSync(path.join(folder, "service-worker.js"), "utf8");
  const build = /const BUILD = "([0-9a-f]+)";/.exec(text);
  const files = /const FILES = (\[[^\]]*\]);/.exec(text);
  assert.ok(build && files, `${folder}/service-worker.js names its build and its files`);
  return { cache: `dunmere-build-${build[1]}`, files: JSON.parse(files[1]) };
}

// The first start, played to the title, installs the worker; it is in charge once activated.
async function install(page, origin) {
  await page.goto(`${origin}/`);
  await waitForScene(page, "Title");
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active.state === "activated" && navigator.serviceWorker.controller !== null;
  }, { timeout: 30000, polling: 100 });
}

// The caches of builds; beside them the worker keeps only its record of which page plays which.
async function cacheNames(page) {
  const names = await page.evaluate(() => caches.keys());
  assert.deepEqual(names.filter((n) => !n.startsWith("dunmere-build-")), ["dunmere-pages"]);
  return names.filter((n) => n.startsWith("dunmere-build-"));
}

// A tap on a menu that may still be coming in, again until it has done what it does (given the
// time its closing animation takes, so a tap that worked is not repeated).
async function tapUntil(page, x, y, done, tries = 6) {
  for (let i = 0; i < tries; ++i) {
    await tapGame(page, x, y);
    try {
      await page.waitForFunction(done, { timeout: 2500, polling: 50 });
      return;
    } catch (e) {
      // not yet: the menu was still moving in
    }
  }
  assert.fail(`a tap at ${x}, ${y} did not do what it should: ${done}`);
}

describe("installed", () => {
  test("the worker keeps every file of the build and the manifest makes an installable app", async () => {
    const { server, origin } = await startServer();
    const { page, record, close } = await freshPage(phones.android, { private: false });
    try {
      await install(page, origin);
      await page.reload();
      await waitForScene(page, "Title");
      const controller = await page.evaluate(() => ({
        url: navigator.serviceWorker.controller?.scriptURL,
        state: navigator.serviceWorker.controller?.state }));
      assert.deepEqual(controller, { url: `${origin}/service-worker.js`, state: "activated" });

      // Everything the site holds but the worker itself, under the build's name, and nothing else.
      const built = workerOf(site);
      const onDisk = fs.readdirSync(site, { recursive: true })
        .filter((f) => fs.statSync(path.join(site, f)).isFile() && f !== "service-worker.js").sort();
      assert.deepEqual([...built.files].sort(), onDisk);
      assert.deepEqual(await cacheNames(page), [built.cache]);
      const kept = await page.evaluate(async (name) => {
        const cache = await caches.open(name);
        return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
      }, built.cache);
      assert.deepEqual(kept, onDisk);

      // What Chromium itself reads from the page to offer the install.
      const cdp = await page.createCDPSession();
      const manifest = await cdp.send("Page.getAppManifest");
      assert.equal(manifest.url, `${origin}/manifest.webmanifest`);
      assert.deepEqual(manifest.errors, []);
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
      const data = JSON.parse(manifest.data);
      const themeColour = await page.$eval('meta[name="theme-color"]', (m) => m.content);
      assert.deepEqual(
        { name: data.name, short: data.short_name, start: data.start_url, scope: data.scope,
          display: data.display, orientation: data.orientation, background: data.background_color },
        { name: "Dunmere", short: "Dunmere", start: ".", scope: ".", display: "fullscreen",
          orientation: "portrait", background: themeColour });
      assert.equal(data.theme_color, themeColour);
      assert.equal(data.display_override.at(-1), "standalone", "a browser without full screen gets an app window");

      // Each icon the manifest and the page name is a PNG of its stated size; the ones a launcher
      // cuts to its own shape are opaque to the corners, the plain ones are the round emblem.
      const links = await page.$$eval('link[rel="icon"], link[rel="apple-touch-icon"]', (all) =>
        all.map((l) => ({ src: new URL(l.href).pathname.slice(1), sizes: l.getAttribute("sizes"),
                          purpose: l.rel === "apple-touch-icon" ? "maskable" : "any" })));
      const icons = [...data.icons, ...links];
      assert.ok(data.icons.some((i) => i.sizes === "192x192" && i.purpose === "any"));
      assert.ok(data.icons.some((i) => i.sizes === "512x512" && i.purpose === "any"));
      assert.ok(data.icons.some((i) => i.sizes === "512x512" && i.purpose === "maskable"));
      assert.ok(links.some((l) => l.src === "icons/apple-touch-icon.png" && l.sizes === "180x180"));
      for (const icon of icons) {
        const seen = await page.evaluate(async (src) => {
          const response = await fetch(src);
          const bytes = new Uint8Array(await response.clone().arrayBuffer());
          const bitmap = await createImageBitmap(await response.blob());
          const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
          const g = canvas.getContext("2d");
          g.drawImage(bitmap, 0, 0);
          const alpha = (x, y) => g.getImageData(x, y, 1, 1).data[3];
          const last = bitmap.width - 1;
          return { type: response.headers.get("content-type"),
                   signature: Array.from(bytes.slice(0, 8)), size: `${bitmap.width}x${bitmap.height}`,
                   corners: [alpha(0, 0), alpha(last, 0), alpha(0, last), alpha(last, last)],
                   centre: alpha(bitmap.width >> 1, bitmap.height >> 1) };
        }, icon.src);
        assert.equal(seen.type, "image/png", icon.src);
        assert.deepEqual(seen.signature, [137, 80, 78, 71, 13, 10, 26, 10], `${icon.src} is a PNG`);
        assert.equal(seen.size, icon.sizes, icon.src);
        assert.equal(seen.centre, 255, `${icon.src} shows the emblem`);
        assert.deepEqual(seen.corners, icon.purpose === "maskable" ? [255, 255, 255, 255] : [0, 0, 0, 0],
                         `${icon.src} (${icon.purpose})`);
      }
      assert.deepEqual(record.errors, []);
    } finally {
      await close();
      await stopServer(server);
    }
  });
});

describe("offline", () => {
  test("with the server gone the game starts, plays a level and draws a CJK language", async () => {
    let { server, origin } = await startServer();
    const { page, record, close } = await freshPage();
    const scenario = `${origin}/scenarios/L01S01_ToTheGoal.json`;
    try {
      await install(page, origin);
      // Fetched online, as the page fetches a scenario and plainly: neither is kept.
      const online = await page.evaluate((url) => Promise.all([fetch(url, { cache: "no-store" }), fetch(url)].map(
        (f) => f.then((r) => r.status))), scenario);
      assert.deepEqual(online, [200, 200]);
      await stopServer(server);
      server = null;

      await page.reload();
      await waitForScene(page, "Title");
      await page.waitForFunction("window.dunmereFirstFrame !== undefined");
      // The letters of a language never chosen online come from what the worker keeps too.
      await waitForActive(page, "LanguageSettings");
      await tapUntil(page, 540, 540, () => FS.readdir("/fonts").includes("face1.otf"));  // 한국어

      // Any start of the page is the page: ?scene= is a start of its own.
      await page.goto(`${origin}/?scene=L01S01`);
      await waitForScene(page, "L01S01");
      await waitForActive(page, "Player");
      await waitForActive(page, "PauseButton");
      const frames = await page.evaluate(() => Module.dunmereFrameWork.frames);
      await tapGame(page, 540, 900);
      await page.waitForFunction((n) => Module.dunmereFrameWork.frames > n + 30, {}, frames);
      assert.equal(await objectActive(page, "Player"), 1);
      assert.deepEqual(record.errors, []);

      // A scenario is the network's, never the cache's: with no server it cannot be had, and
      // that fetch is the only one that fails.
      const failed = [];
      page.on("console", (m) => { if (/^Failed to load resource/.test(m.text())) failed.push(m.location().url); });
      await page.goto(`${origin}/?scenario=scenarios/L01S01_ToTheGoal.json`);
      await waitForScene(page, "Title");
      const said = /The scenario scenarios\/L01S01_ToTheGoal\.json could not be loaded/;
      assert.match((await page.evaluate("window.dunmereReport")).error, said);
      assert.deepEqual(failed, [scenario]);
      assert.equal(await page.evaluate((url) => caches.match(url).then((r) => r === undefined), scenario), true);
      const provoked = (e) => said.test(e) || /^Failed to load resource/.test(e) ||
                              e === `request failed: ${scenario} (net::ERR_CONNECTION_REFUSED)`;
      assert.deepEqual(record.errors.filter((e) => !provoked(e)), []);
    } finally {
      await close();
      if (server) await stopServer(server);
    }
  });
});

describe("an update", () => {
  test("a new build on the same address plays whole from the next start and the saves stay", async () => {
    // The next build: this one with its page changed, stamped again as the build stamps it.
    const next = fs.mkdtempSync(path.join(os.tmpdir(), "dunmere-next-build-"));
    fs.cpSync(site, next, { recursive: true });
    fs.appendFileSync(path.join(next, "dunmere-page.js"), "\nwindow.dunmereNextBuild = true;\n");
    execFileSync("cmake", [`-DSITE=${next}`, `-DSOURCE=${path.join(root, "app/web/site/service-worker.js")}`,
                           "-P", path.join(root, "app/web/StampSite.cmake")], { stdio: "pipe" });
    const before = workerOf(site), after = workerOf(next);
    assert.notEqual(after.cache, before.cache, "a changed file is a new build");

    let { server, origin } = await startServer();
    const port = Number(new URL(origin).port);
    const { page, record, close } = await freshPage();
    const marker = `kept across updates ${Date.now()}`;
    try {
      // Progress to keep: a language chosen at the title, a level played, and a file of our own
      // beside the game's database, all stored in IndexedDB.
      await install(page, origin);
      await waitForActive(page, "LanguageSettings");
      await tapUntil(page, 540, 1090, () =>  // English
        Module.ccall("dunmere_object_active", "number", ["string"], ["LanguageSettings"]) === 0);
      await page.goto(`${origin}/?scene=L01S01`);
      await waitForScene(page, "L01S01");
      await waitForActive(page, "Player");
      await page.evaluate((text) => new Promise((resolve, reject) => {
        FS.writeFile("/saves/kept.txt", text);
        FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
      }), marker);
      assert.deepEqual(await cacheNames(page), [before.cache]);

      await stopServer(server);
      ({ server, origin } = await startServer(next, port));

      // The start that finds the update plays the build it started with, whole: once the new
      // worker is in charge, this page still gets its own build's files.
      await page.goto(`${origin}/`);
      await waitForScene(page, "Title");
      await page.waitForFunction(async (name) => {
        const r = await navigator.serviceWorker.getRegistration();
        return !r.installing && !r.waiting && (await caches.keys()).includes(name);
      }, { timeout: 60000, polling: 100 }, after.cache);
      assert.equal(await page.evaluate("window.dunmereNextBuild"), undefined);
      assert.deepEqual((await cacheNames(page)).sort(), [before.cache, after.cache].sort());
      const served = await page.evaluate(() => fetch("dunmere-page.js").then((r) => r.text()));
      assert.equal(served, fs.readFileSync(path.join(site, "dunmere-page.js"), "utf8"));

      // The next start is the new build, and the old one's cache goes.
      await page.reload();
      await waitForScene(page, "Title");
      assert.equal(await page.evaluate("window.dunmereNextBuild"), true);
      await page.waitForFunction(async (name) => {
        const names = (await caches.keys()).filter((n) => n.startsWith("dunmere-build-"));
        return names.length === 1 && names[0] === name;
      }, { timeout: 10000, polling: 100 }, after.cache);
      assert.deepEqual(await cacheNames(page), [after.cache]);
      const pages = await page.evaluate(async () => (await (await caches.open("dunmere-pages")).keys()).length);
      assert.equal(pages, 1, "the closed page's record went with it");
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller?.state), "activated");

      // The saves: our file as it was, and the game's progress (a chosen language, so no
      // language menu; a level played, so the start goes to the main menu, not the tutorial).
      assert.equal(await page.evaluate(() => FS.readFile("/saves/kept.txt", { encoding: "utf8" })), marker);
      await waitForActive(page, "TapAnywhere");
      assert.equal(await objectActive(page, "LanguageSettings"), 0);
      await tapUntil(page, 540, 1200, () => document.body.dataset.scene === "MainMenu");
      assert.deepEqual(record.errors, []);
    } finally {
      await close();
      await stopServer(server);
      fs.rmSync(next, { recursive: true, force: true });
    }
  });
});
