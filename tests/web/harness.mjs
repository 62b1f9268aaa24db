// What the browser tests share: a static server for the web build (and, under
// /scenarios/, the repository's scenario files), Debian's Chromium driven by
// puppeteer-core, and a record of everything a page writes to its console.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const site = process.env.DUNMERE_WEB_SITE || path.join(root, "build/web");
export const scenarios = path.join(root, "tests/scenarios");
export const nativeGame = process.env.DUNMERE_NATIVE || path.join(root, "build/release/dunmere");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".json": "application/json", ".png": "image/png",
  ".jpg": "image/jpeg", ".otf": "font/otf", ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
};

// Files under a folder only: a request never reaches outside it.
function fileUnder(folder, urlPath) {
  const relative = path.normalize(decodeURIComponent(urlPath)).replace(/^([/\\])+/, "");
  const file = path.join(folder, relative);
  return file.startsWith(folder + path.sep) || file === folder ? file : null;
}

// The web build's folder (or another, a changed copy of it) on a free port, or on a given one:
// a server started again on the same port is the same origin, with its workers and storage.
export function startServer(folder = site, port = 0) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let file = url.pathname.startsWith("/scenarios/")
      ? fileUnder(scenarios, url.pathname.slice("/scenarios/".length))
      : fileUnder(folder, url.pathname === "/" ? "index.html" : url.pathname);
    if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    if (!file || !fs.existsSync(file)) {
      response.writeHead(404, { "content-type": "text/plain" });
      response.end("not found");
      return;
    }
    response.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream",
                              "cache-control": "no-store" });
    if (request.method === "HEAD") {
      response.end();
    } else if (url.searchParams.has("watch")) {
      // A scenario that also reports where these objects end: what the desktop's run is compared by.
      const scenario = JSON.parse(fs.readFileSync(file, "utf8"));
      scenario.watch = url.searchParams.get("watch").split(",");
      response.end(JSON.stringify(scenario));
    } else {
      fs.createReadStream(file).pipe(response);
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve({ server, origin: `http://127.0.0.1:${server.address().port}` }));
  });
}

// The server gone, as a lost connection: the browser's open connections are cut too.
export function stopServer(server) {
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}

function chromiumPath() {
  if (process.env.DUNMERE_CHROMIUM) return process.env.DUNMERE_CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch (e) {
      // try the next name
    }
  }
  throw new Error("no Chromium on PATH (install Debian's chromium, or set DUNMERE_CHROMIUM)");
}

export async function launchBrowser(extraArgs = []) {
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
                "--autoplay-policy=no-user-gesture-required", ...extraArgs];
  // Chromium refuses to start as root with its sandbox on; users are not root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
}

export const phones = {
  // 390 x 844 CSS pixels at 3: 1170 x 2532, a notched iPhone.
  iPhone: { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
            userAgent: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 " +
                       "(KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1" },
  // 360 x 640 at 3: the game's own 1080 x 1920 screen, where the scenarios' taps land.
  android: { viewport: { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
             userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) " +
                        "Chrome/156.0.0.0 Mobile Safari/537.36" },
};

// A page whose console lines are kept: `errors` are what the tests fail on.
export async function openPage(browser, phone = phones.iPhone) {
  const page = await browser.newPage();
  await page.emulate(phone);
  const record = { lines: [], errors: [] };
  page.on("console", (message) => {
    const line = `[${message.type()}] ${message.text()}`;
    record.lines.push(line);
    if (message.type() === "error") record.errors.push(message.text());
  });
  page.on("pageerror", (error) => record.errors.push(`page error: ${error.message}`));
  page.on("requestfailed", (request) => {
    // A navigation the page itself replaced before it finished is no fault.
    const why = request.failure()?.errorText || "";
    if (why !== "net::ERR_ABORTED") record.errors.push(`request failed: ${request.url()} (${why})`);
    else record.lines.push(`[aborted] ${request.method()} ${request.url()}`);
  });
  return { page, record };
}

export async function waitForScene(page, scene, timeout = 30000) {
  await page.waitForFunction((name) => document.body.dataset.scene === name, { timeout, polling: 50 }, scene);
}

// A tap at a point of the game's 1080 x 1920 screen (y up from the bottom), as the scenarios give it.
// Whether the active scene has an object of that name active: 1, 0, or -1 when there is none.
export function objectActive(page, name) {
  return page.evaluate((n) => Module.ccall("dunmere_object_active", "number", ["string"], [n]), name);
}

export async function waitForActive(page, name, timeout = 15000) {
  await page.waitForFunction(
    (n) => Module.ccall("dunmere_object_active", "number", ["string"], [n]) === 1,
    { timeout, polling: 50 }, name);
}

// The finger rests a few frames, as a person's does: a press and a release in one frame
// are a fault of their own.
export async function tapGame(page, x, y) {
  const { width, height } = page.viewport();
  await page.touchscreen.touchStart((x / 1080) * width, ((1920 - y) / 1920) * height);
  await sleep(100);
  await page.touchscreen.touchEnd();
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
