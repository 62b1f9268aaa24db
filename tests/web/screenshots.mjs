// Pictures of the browser build at a phone's size (390 x 844 CSS pixels, ratio 3, as a notched
// iPhone shows it) for docs/web/: the title, the main menu and a level.
//   node tests/web/screenshots.mjs [OUT_FOLDER]     (after tools/dev web)
import fs from "node:fs";
import path from "node:path";
import { launchBrowser, openPage, phones, root, sleep, startServer, waitForScene } from "./harness.mjs";

const out = path.resolve(process.argv[2] || path.join(root, "docs/web"));
fs.mkdirSync(out, { recursive: true });
// One visitor for all three: the title opens the first level, so the main menu shows it open.
const shots = [
  { file: "Title.png", url: "/", scene: "Title", settle: 3500 },
  { file: "MainMenu.png", url: "/?scene=MainMenu", scene: "MainMenu", settle: 3000 },
  { file: "L01S01.png", url: "/?scene=L01S01", scene: "L01S01", settle: 4500 },
];

const { server, origin } = await startServer();
const browser = await launchBrowser();
try {
  const context = await browser.createBrowserContext();
  const { page, record } = await openPage(context, phones.iPhone);
  for (const shot of shots) {
    await page.goto(origin + shot.url);
    await waitForScene(page, shot.scene);
    await sleep(shot.settle);
    await page.screenshot({ path: path.join(out, shot.file) });
    if (record.errors.length) throw new Error(`${shot.file}: ${record.errors.join("; ")}`);
    console.log(path.join(out, shot.file));
  }
  await context.close();
} finally {
  await browser.close();
  server.close();
}
