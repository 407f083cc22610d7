// SPDX-License-Identifier: MIT
// The README's picture of the page: headless Chromium, a drive with real keys and a click that
// reveals the cells, then paused.   node page_screenshot.mjs WEB_BUILD_DIR OUT.png
import { writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, keys } from "./cdp.mjs";

const [webDir, out] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const b = await Browser.launch({ width: 1280, height: 860 });
try {
  await b.navigate(pathToFileURL(join(resolve(webDir), "index.html")).href);
  await b.waitUntil("document.documentElement.dataset.ready === '1'");
  await b.key(keys.space);
  await sleep(3000);
  await b.key(keys.right);
  await b.key(keys.right);
  await sleep(3500);
  await b.key(keys.left);
  await sleep(1500);
  const top = await b.evaluate("document.getElementById('stage').getBoundingClientRect().top");
  await b.click(1066, top + 733);  // on the band: reveals the cells
  await sleep(1500);
  await b.key(keys.space);
  await b.waitUntil("!zelvora.framePending()");
  writeFileSync(out, await b.screenshot());
} finally {
  await b.close();
}
