// SPDX-License-Identifier: MIT
// The README's pictures of the page in headless Chromium: a drive with real keys and a click that
// reveals the cells, then paused; and a phone (390 x 844, ratio 3, touch) driven with the
// on-screen controls alone.   node page_screenshot.mjs WEB_DIR OUT.png [PHONE_OUT.png]
import { writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, emulateTouch, keys, tap } from "./cdp.mjs";

const [webDir, out, phoneOut] = process.argv.slice(2);
const url = pathToFileURL(join(resolve(webDir), "index.html")).href;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const b = await Browser.launch({ width: 1280, height: 860 });
try {
  await b.navigate(url);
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

if (phoneOut) {
  const p = await Browser.launch({ width: 390, height: 844, scale: 3 });
  try {
    await emulateTouch(p, 390, 844, 3);
    await p.navigate(url);
    await p.waitUntil("document.documentElement.dataset.ready === '1'");
    await tap(p, "pad-start");
    await sleep(2500);
    await tap(p, "pad-right", 400);
    await sleep(3000);
    await tap(p, "pad-reveal");
    await sleep(1000);
    await tap(p, "pad-start");
    await p.waitUntil("!zelvora.framePending()");
    writeFileSync(phoneOut, await p.screenshot());
  } finally {
    await p.close();
  }
}
