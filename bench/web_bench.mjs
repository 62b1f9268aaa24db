// The web build's budgets, measured in Debian's headless Chromium:
//   download  what the title needs, gzip-compressed as a web server sends it (at most 8 MB)
//   start     page to the title's first frame (at most 3 s)
//   frame     L01S01 played by touch for 20 s at 390 x 844 CSS pixels, ratio 3: frames a second
//             (at least 58) and the game's work per frame on the main thread (target 6 ms)
//   memory    JavaScript heap plus WebAssembly memory (at most 160 MB)
// Run it from the repository after `tools/dev web`:  node bench/web_bench.mjs [--seconds S]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { launchBrowser, openPage, phones, site, sleep, startServer, tapGame, waitForScene } from "../tests/web/harness.mjs";

const seconds = Number(process.argv[process.argv.indexOf("--seconds") + 1]) || 20;
const budgets = { downloadMB: 8, startMs: 3000, fps: 58, workMs: 6, memoryMB: 160 };
const MB = 1024 * 1024;

function downloadSizes() {
  // Everything the title loads; the CJK faces come only with a CJK language.
  const files = ["index.html", "dunmere-page.js", "dunmere-page.css", "dunmere.js", "dunmere.wasm", "dunmere.data"];
  return files.map((name) => {
    const bytes = fs.readFileSync(path.join(site, name));
    return { name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 6 }).length };
  });
}

async function startTime(browser, origin) {
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.createBrowserContext();
    const { page } = await openPage(context, phones.iPhone);
    await page.goto(`${origin}/`);
    await page.waitForFunction("window.dunmereFirstFrame !== undefined", { timeout: 30000 });
    // From the navigation's start, so the download and compile count too.
    times.push(await page.evaluate(() => performance.now()));
    await context.close();
  }
  times.sort((a, b) => a - b);
  return times[1];
}

async function playLevel(browser, origin) {
  const context = await browser.createBrowserContext();
  const { page, record } = await openPage(context, phones.iPhone);
  await page.goto(`${origin}/?scene=L01S01`);
  await waitForScene(page, "L01S01");
  await sleep(2500);
  await page.evaluate(() => {
    Module.dunmereFrameWork = { frames: 0, total: 0, max: 0 };
    window.benchFrames = 0;
    window.benchStart = performance.now();
    const count = () => { window.benchFrames++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  // A player's rhythm: run, hold to charge, release to jump, now and then.
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await tapGame(page, 540, 900);
    await sleep(700);
    const { width, height } = page.viewport();
    await page.touchscreen.touchStart(width / 2, height / 2);
    await sleep(350);
    await page.touchscreen.touchEnd();
    await sleep(900);
  }
  const result = await page.evaluate(() => {
    const elapsed = (performance.now() - window.benchStart) / 1000;
    const work = Module.dunmereFrameWork;
    const heap = performance.memory ? performance.memory.usedJSHeapSize : 0;
    return { fps: window.benchFrames / elapsed, frames: work.frames, meanWork: work.total / work.frames,
             maxWork: work.max, jsHeap: heap, wasm: HEAPU8.buffer.byteLength };
  });
  result.errors = record.errors;
  await context.close();
  return result;
}

const sizes = downloadSizes();
const { server, origin } = await startServer();
const browser = await launchBrowser(["--enable-precise-memory-info"]);
try {
  const start = await startTime(browser, origin);
  const play = await playLevel(browser, origin);
  const download = sizes.reduce((sum, f) => sum + f.gzip, 0);
  const memory = play.jsHeap + play.wasm;
  const rows = [
    ["download (gzip)", `${(download / MB).toFixed(2)} MB`, `<= ${budgets.downloadMB} MB`, download <= budgets.downloadMB * MB],
    ["start to first frame", `${start.toFixed(0)} ms`, `<= ${budgets.startMs} ms`, start <= budgets.startMs],
    ["frames a second", play.fps.toFixed(1), `>= ${budgets.fps}`, play.fps >= budgets.fps],
    ["work a frame (mean)", `${play.meanWork.toFixed(2)} ms`, `target ${budgets.workMs} ms`, play.meanWork <= budgets.workMs],
    ["work a frame (max)", `${play.maxWork.toFixed(2)} ms`, "", true],
    ["memory (JS + wasm)", `${(memory / MB).toFixed(1)} MB`, `<= ${budgets.memoryMB} MB`, memory <= budgets.memoryMB * MB],
  ];
  for (const f of sizes) console.log(`  ${f.name.padEnd(18)} ${(f.raw / 1024).toFixed(0).padStart(7)} KB raw ${(f.gzip / 1024).toFixed(0).padStart(7)} KB gzip`);
  for (const [what, value, budget, ok] of rows) console.log(`${ok ? "ok  " : "OVER"} ${what.padEnd(22)} ${value.padStart(10)}  ${budget}`);
  console.log(`  (${play.frames} frames played; JS heap ${(play.jsHeap / MB).toFixed(1)} MB, wasm memory ${(play.wasm / MB).toFixed(1)} MB)`);
  if (play.errors.length) console.log("console errors:\n" + play.errors.join("\n"));
  process.exitCode = rows.every((r) => r[3]) && !play.errors.length ? 0 : 1;
} finally {
  await browser.close();
  server.close();
}
