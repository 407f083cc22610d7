// SPDX-License-Identifier: MIT
// How long the page takes to read the largest recordings, and the memory they take while they
// play: a 50 MB drive with a held key, and the largest a drive makes (4 Mi commands, 75 MB).
//   node web/tests/recording_bench.mjs build-web
import { closeSync, mkdtempSync, openSync, rmSync, writeSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser } from "./cdp.mjs";

const site = resolve(process.argv[2] ?? "build-web");
const dir = mkdtempSync(join(tmpdir(), "zelvora-recording-bench-"));

function write(name, head, line, times, tail) {
  const path = join(dir, name);
  const fd = openSync(path, "w");
  writeSync(fd, head);
  let left = times;
  for (const block = line.repeat(65536); left >= 65536; left -= 65536) writeSync(fd, block);
  writeSync(fd, line.repeat(left) + tail);
  closeSync(fd);
  return path;
}

const files = [
  ["a 50 MB drive with a held key", write("drive50.txt", "", "advance 33\nkey 39\n", 2777778, "")],
  ["the largest recording", write("largest.txt", "resize 17280\nstate\n", "advance 33\nkey 39\n", 4 * 1024 * 1024 - 3, "advance 500\nkey 27\n")],
];
try {
  for (const [what, path] of files) {
    const b = await Browser.launch({ width: 1280, height: 900 });
    await b.navigate(pathToFileURL(join(site, "index.html")).href);
    await b.waitUntil("document.documentElement.dataset.ready === '1'");
    await b.page("HeapProfiler.enable");
    const memory = async () => {
      await b.page("HeapProfiler.collectGarbage");
      const { usedSize } = await b.page("Runtime.getHeapUsage");
      return (usedSize + (await b.evaluate("zelvora.coreBytes()"))) / 1048576;
    };
    const before = await memory();
    const { root } = await b.page("DOM.getDocument");
    const { nodeId } = await b.page("DOM.querySelector", { nodeId: root.nodeId, selector: "#replay-file" });
    const start = Date.now();
    await b.page("DOM.setFileInputFiles", { nodeId, files: [path] });
    await b.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung wird abgespielt.'", 240000);
    const seconds = (Date.now() - start) / 1000;
    console.log(`${what}: read and playing after ${seconds.toFixed(2)} s; ${before.toFixed(1)} MiB before, ${(await memory()).toFixed(1)} MiB while it plays`);
    await b.close();
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
