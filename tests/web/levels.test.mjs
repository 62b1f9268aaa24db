// Every level's stored run, played through ?scenario= in the browser build,
// earns the rank it earns on the desktop, and ends in the same place to the
// last bit: the two builds compute the same game.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { after, before, describe, test } from "node:test";
import { launchBrowser, nativeGame, openPage, scenarios, startServer } from "./harness.mjs";

const levels = fs.readdirSync(path.join(scenarios, "levels")).filter((n) => n.endsWith(".json")).sort();
const watched = ["Player"];
let browser, server, origin, page, record;

before(async () => {
  ({ server, origin } = await startServer());
  browser = await launchBrowser();
  ({ page, record } = await openPage(browser));
});

after(async () => {
  await browser?.close();
  server?.close();
});

function nativeReport(file) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "dunmere-level-"));
  const scenario = JSON.parse(fs.readFileSync(file, "utf8"));
  scenario.watch = watched;
  fs.writeFileSync(path.join(work, "run.json"), JSON.stringify(scenario));
  try {
    execFileSync(nativeGame, ["--headless", "--scenario", path.join(work, "run.json"),
                              "--report", path.join(work, "report.json")]);
  } catch (e) {
    // A run that falls short exits 3; its report says why.
  }
  const report = JSON.parse(fs.readFileSync(path.join(work, "report.json"), "utf8"));
  fs.rmSync(work, { recursive: true, force: true });
  return report;
}

describe("the stored level runs in the browser", () => {
  for (const name of levels) {
    test(name.replace(".json", ""), async () => {
      const file = path.join(scenarios, "levels", name);
      const expected = JSON.parse(fs.readFileSync(file, "utf8")).expect.rank;
      record.errors.length = 0;
      await page.goto(`${origin}/?scenario=${encodeURIComponent(`scenarios/levels/${name}?watch=${watched}`)}`);
      await page.waitForFunction("window.dunmereReport !== null", { timeout: 120000 });
      const report = await page.evaluate("window.dunmereReport");
      assert.equal(report.status, 0, JSON.stringify(report.expect));
      assert.equal(report.expect.earned, expected);
      assert.deepEqual(report.log.filter((l) => l.level === "error"), []);
      assert.deepEqual(record.errors, []);
      const desktop = nativeReport(file);
      assert.equal(report.frames, desktop.frames);
      assert.deepEqual(report.prefs, desktop.prefs);
      assert.deepEqual(report.watch, desktop.watch, "the same end to the last bit");
    });
  }
});
