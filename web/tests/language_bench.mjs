// SPDX-License-Identifier: MIT
// How long a switch of language takes in the page, with the time bar, the history, the on-screen
// controls and the explanation shown: 41 clicks of the language button, the median and the worst.
//   node language_bench.mjs WEB_BUILD_DIR...
import { Browser, keys } from "./cdp.mjs";
import { pathToFileURL } from "node:url";
for (const dir of process.argv.slice(2)) {
  const b = await Browser.launch({ width: 1280, height: 720 });
  await b.navigate(pathToFileURL(dir + "/index.html").href + "?lang=de");
  await b.waitUntil("document.documentElement.dataset.ready === '1'");
  await b.evaluate("document.getElementById('scene').focus()");
  await b.key(keys.t);
  await b.key({ key: "g", code: "KeyG", keyCode: 71, text: "g" });
  await b.evaluate("document.getElementById('controls-toggle').click()");
  await b.key({ key: "e", code: "KeyE", keyCode: 69, text: "e" });
  const ms = JSON.parse(await b.evaluate(`(() => { const out = []; for (let i = 0; i < 41; ++i) {
    const t = performance.now(); document.getElementById('language').click(); out.push(performance.now() - t); }
    out.sort((a, b) => a - b); return JSON.stringify(out); })()`));
  console.log(dir, "median", ms[20].toFixed(2), "ms, max", ms[40].toFixed(2), "ms");
  await b.close();
}
