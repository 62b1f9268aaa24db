// The web build in Debian's Chromium, played as a phone's player plays it:
// the title with no error, a first run by touch into the first level, the
// progress kept across a reload, and every kind of bad input the page meets.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launchBrowser, objectActive, openPage, phones, sleep, startServer, tapGame, waitForActive,
         waitForScene } from "./harness.mjs";

let browser, server, origin;

before(async () => {
  ({ server, origin } = await startServer());
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh profile for each test: nothing stored, as on a first visit.
async function freshPage(phone) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, phone);
  return { ...page, context };
}

describe("the page", () => {
  test("loads to the title at a phone's pixel size with no console error", async () => {
    const { page, record, context } = await freshPage(phones.iPhone);
    await page.goto(`${origin}/`);
    await waitForScene(page, "Title");
    await page.waitForFunction("window.dunmereFirstFrame !== undefined");
    const canvas = await page.evaluate(() => [document.getElementById("canvas").width,
                                              document.getElementById("canvas").height]);
    assert.deepEqual(canvas, [1170, 2532], "the canvas counts device pixels");
    await sleep(1000);
    assert.deepEqual(record.errors, []);
    await context.close();
  });

  test("a first run goes Title, language, Tutorial, skip, MainMenu, L01S01 and is kept across a reload",
       async () => {
    const { page, record, context } = await freshPage(phones.android);
    await page.goto(`${origin}/`);
    await waitForScene(page, "Title");
    // The taps of tests/scenarios/Tutorial_Skip.json and MainMenu_FirstLevelAndBack.json, each
    // when what it presses is up and its animation has come to rest.
    await waitForActive(page, "LanguageSettings");
    await sleep(800);
    await tapGame(page, 540, 1090);  // English
    await sleep(1500);
    await tapGame(page, 540, 1200);  // start
    await waitForScene(page, "Tutorial");
    await sleep(3600);
    await tapGame(page, 540, 500);
    await waitForActive(page, "SkipButton");
    await sleep(1000);
    await tapGame(page, 155, 1826);  // skip
    await waitForScene(page, "MainMenu");
    await sleep(1200);
    await tapGame(page, 331, 1273);  // the first level's card
    await waitForActive(page, "LevelPreview_L01S01");
    await sleep(800);
    await tapGame(page, 540, 566);  // start
    await waitForScene(page, "L01S01");

    await page.reload();
    await waitForScene(page, "Title");
    await sleep(2300);
    await tapGame(page, 540, 1200);
    // A player who has played goes to the main menu, not the tutorial.
    await waitForScene(page, "MainMenu");
    assert.deepEqual(record.errors, []);
    await context.close();
  });
});

describe("a phone's life", () => {
  test("leaving the tab in a level pauses it, as losing the window's focus does", async () => {
    const { page, record, context } = await freshPage(phones.iPhone);
    await page.goto(`${origin}/?scene=L01S01`);
    await waitForScene(page, "L01S01");
    await sleep(3500);  // the pause button comes 0.75 s after the player
    assert.equal(await objectActive(page, "PauseMenu"), 0);
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await sleep(500);
    assert.equal(await objectActive(page, "PauseMenu"), 1);
    assert.deepEqual(record.errors, []);
    await context.close();
  });

  test("turning the phone fits the canvas to the new shape", async () => {
    const { page, record, context } = await freshPage(phones.iPhone);
    await page.goto(`${origin}/`);
    await waitForScene(page, "Title");
    await page.setViewport({ ...phones.iPhone.viewport, width: 844, height: 390 });
    await page.waitForFunction(() => document.getElementById("canvas").width === 2532, { timeout: 5000 });
    await page.setViewport(phones.iPhone.viewport);
    await page.waitForFunction(() => document.getElementById("canvas").height === 2532, { timeout: 5000 });
    await sleep(300);
    assert.deepEqual(record.errors, []);
    await context.close();
  });
});

describe("the letters", () => {
  test("the title needs no CJK face, and choosing Korean fetches only Korean's", async () => {
    const { page, record, context } = await freshPage(phones.android);
    const fetched = [];
    page.on("request", (r) => { if (/\/fonts\//.test(r.url())) fetched.push(new URL(r.url()).pathname); });
    await page.goto(`${origin}/`);
    await waitForScene(page, "Title");
    await sleep(2300);
    assert.deepEqual(fetched, [], "the language menu draws from the packed base face");
    await tapGame(page, 540, 540);  // 한국어
    for (let i = 0; i < 50 && !fetched.length; ++i) await sleep(100);
    await sleep(500);
    assert.deepEqual(fetched, ["/fonts/face1.otf"]);
    assert.ok(await page.evaluate(() => FS.readdir("/fonts").includes("face1.otf")));
    assert.deepEqual(record.errors, []);
    await context.close();
  });
});

describe("the help", () => {
  test("opens in a frame over the game and talks to it through the same bridge", async () => {
    const { page, record, context } = await freshPage(phones.iPhone);
    await page.goto(`${origin}/?scene=MainMenu`);
    await waitForScene(page, "MainMenu");
    // The keys of tests/scenarios/MainMenu_HelpWithoutADesktop.json: settings, down to Help, open.
    await sleep(1200);
    for (const key of ["Escape", "ArrowDown", "Enter"]) {
      await page.keyboard.press(key, { delay: 60 });
      await sleep(key === "Escape" ? 800 : 300);
    }
    await page.waitForSelector("iframe.dunmere-webview:not([hidden])", { timeout: 10000 });
    for (let i = 0; i < 50 && !record.lines.some((l) => l.includes("CallFromJS[help:basics:en]")); ++i) await sleep(100);
    assert.ok(record.lines.some((l) => l.includes("CallFromJS[help:basics:en]")), record.lines.join("\n"));
    const frame = await page.$eval("iframe.dunmere-webview", (f) => ({
      src: f.contentWindow.location.pathname, width: f.getBoundingClientRect().width }));
    assert.equal(frame.src, "/content/web/help.html");
    assert.ok(frame.width > 200, `the frame is laid over the game (${frame.width} px wide)`);
    assert.deepEqual(record.errors, []);
    await context.close();
  });
});

describe("bad input gets a message and a game that still starts", () => {
  const cases = [
    { name: "a scenario that is not there", url: "/?scenario=scenarios/NoSuchRun.json", said: /could not be loaded: HTTP 404/ },
    { name: "a scenario that is not JSON", url: "/?scenario=dunmere-page.css", said: /could not be loaded: not JSON/ },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const { page, record, context } = await freshPage(phones.iPhone);
      await page.goto(`${origin}${c.url}`);
      await waitForScene(page, "Title");
      const report = await page.evaluate("window.dunmereReport");
      assert.match(report.error, c.said);
      assert.equal(record.errors.filter((e) => !c.said.test(e) && !/404/.test(e)).length, 0, record.errors.join("\n"));
      assert.match(await page.$eval("#message", (m) => m.textContent), c.said);
      await context.close();
    });
  }

  test("a browser without IndexedDB keeps saves in memory and says so once", async () => {
    const { page, record, context } = await freshPage(phones.iPhone);
    await page.evaluateOnNewDocument(() => { delete window.indexedDB; });
    await page.goto(`${origin}/`);
    await waitForScene(page, "Title");
    await sleep(500);
    const said = record.lines.filter((l) => /kept only until this page closes/.test(l));
    assert.equal(said.length, 1, record.lines.join("\n"));
    assert.deepEqual(record.errors, []);
    await context.close();
  });

  test("a damaged store in IndexedDB is set aside and the game starts from what it can", async () => {
    const { page, record, context } = await freshPage(phones.iPhone);
    await page.goto(`${origin}/`);
    await waitForScene(page, "Title");
    // Garbage where the database was, stored back into IndexedDB as the page stores saves.
    await page.evaluate(() => new Promise((resolve, reject) => {
      FS.writeFile("/saves/prefs.db", "this is no database, only words where pages of one were");
      FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));
    record.errors.length = 0;
    await page.reload();
    await waitForScene(page, "Title");
    await sleep(500);
    assert.ok(record.errors.some((e) => /prefs\.db/.test(e) && /(corrupt|not a database)/i.test(e)),
              "the damage is reported:\n" + record.lines.join("\n"));
    const stored = await page.evaluate(() => FS.readdir("/saves"));
    assert.ok(stored.includes("prefs.db"), "a fresh database is in its place: " + stored);
    await context.close();
  });

  test("a browser without WebAssembly shows why on the page", async () => {
    const { page, context } = await freshPage(phones.iPhone);
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(`${origin}/`);
    await page.waitForSelector("#message:not([hidden])");
    assert.match(await page.$eval("#message", (m) => m.textContent), /no WebAssembly/);
    await context.close();
  });
});
