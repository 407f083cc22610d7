// SPDX-License-Identifier: MIT
// How long a switch of language takes in the page, with the time bar, the history, the on-screen
// controls and the explanation shown: 41 clicks of the language button, the median and the worst,
// of the script alone and of the script with the page's style and layout it leaves (read at once
// after the click, as the frame would do them), each click after a frame of the page. The
// directories are measured in turns, ROUNDS times (default 3), so that a busy machine weighs on
// each alike.
//   [ROUNDS=n] node language_bench.mjs WEB_BUILD_DIR...
import { Browser, keys } from "./cdp.mjs";
import { pathToFileURL } from "node:url";
const rounds = Number(process.env.ROUNDS) || 3;
const figures = (ms) => { ms.sort((a, b) => a - b); return `median ${ms[ms.length >> 1].toFixed(2)} ms, max ${ms[ms.length - 1].toFixed(2)} ms`; };
for (let round = 0; round < rounds; ++round) for (const dir of process.argv.slice(2)) {
  const b = await Browser.launch({ width: 1280, height: 720 });
  await b.navigate(pathToFileURL(dir + "/index.html").href + "?lang=de");
  await b.waitUntil("document.documentElement.dataset.ready === '1'");
  await b.evaluate("document.getElementById('scene').focus()");
  await b.key(keys.t);
  await b.key({ key: "g", code: "KeyG", keyCode: 71, text: "g" });
  await b.evaluate("document.getElementById('controls-toggle').click()");
  await b.key({ key: "e", code: "KeyE", keyCode: 69, text: "e" });
  // Each click after the page has shown a frame and rested, as an operator's are, in a task of its
  // own: what the setup or the click before left to do, lay out and paint is done by then, not
  // counted in the next switch. "After the frame": from a task after the switch's frame to the next
  // but one, laid out, which holds what the page left to that time.
  const click = (laidOut) => `(async () => { const out = [], after = []; for (let i = 0; i < 41; ++i) {
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    await new Promise((r) => setTimeout(r, 30));
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
    const later = new Promise((r) => requestAnimationFrame(() => setTimeout(() => {
      const t = performance.now();
      setTimeout(() => { document.body.getBoundingClientRect(); r(performance.now() - t); }, 0);
    }, 0)));
    const t = performance.now(); document.getElementById('language').click();
    ${laidOut ? "document.body.getBoundingClientRect();" : ""} out.push(performance.now() - t);
    after.push(await later); }
    return JSON.stringify({ out, after }); })()`;
  const script = JSON.parse(await b.evaluate(click(false))).out;
  const { out: laidOut, after } = JSON.parse(await b.evaluate(click(true)));
  console.log(dir, "script:", figures(script), "| with style and layout:", figures(laidOut), "| after the frame:", figures(after));
  await b.close();
}
