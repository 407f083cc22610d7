// SPDX-License-Identifier: MIT
// The page reads recordings by the window's reader and within the window's limits: the largest
// recording a drive makes plays, one command more is refused in German naming the line, and the
// reader's rules (line ends, byte-order marks, escaped words) give what zelvora-script gives.
//   node recording_limits_test.mjs WEB_BUILD_DIR NATIVE_ZELVORA_SCRIPT
// Exits 77 (skipped) when the page or the browser is missing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { closeSync, mkdtempSync, openSync, rmSync, writeSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { nativeScript, openPage, openRecording } from "./page_harness.mjs";

const replayCommands = 4 * 1024 * 1024;
/// The most the page's WebAssembly memory may reach with a replay of `commands` commands, as the
/// README gives it: 24 MiB for the model and the page, and 40 bytes a command (the reader's 16 and
/// the drive's 24, held at once while it starts).
const pageReplayBound = (commands) => 24 * 1048576 + 40 * commands;

const status = (b) => b.evaluate("document.getElementById('status').textContent");

/// Writes `head`, then `line` `times` times, then `tail`, in pieces: a file of tens of megabytes
/// without holding it whole.
function writeRepeated(path, head, line, times, tail) {
  const fd = openSync(path, "w");
  writeSync(fd, head);
  const block = line.repeat(65536);
  let left = times;
  for (; left >= 65536; left -= 65536) writeSync(fd, block);
  writeSync(fd, line.repeat(left) + tail);
  closeSync(fd);
}

test("the largest recording a drive makes plays in the page; one command more is refused, naming the line", async () => {
  const dir = mkdtempSync(join(tmpdir(), "zelvora-limits-"));
  const b = await openPage();
  try {
    // A held arrow key until the recorder is full: the resize, then a pause and a key for every
    // command but the room kept for the closing Esc (75 MB).
    const largest = join(dir, "largest.txt");
    writeRepeated(largest, "# recorded by a test\nresize 17280\n", "advance 33\nkey 39\n", replayCommands - 2, "advance 500\nkey 27\n");
    const native = spawnSync(nativeScript, [], { stdio: [openSync(largest, "r"), "ignore", "pipe"] });
    assert.equal(native.status, 0, `zelvora-script plays it too: ${native.stderr}`);
    await openRecording(b, largest);
    await b.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung wird abgespielt.'", 240000);
    await b.waitUntil("zelvora.scene().replaying");
    // The WebAssembly memory never shrinks: what it holds now is the peak of reading and starting it.
    const bytes = await b.evaluate("zelvora.coreBytes()");
    console.log(`core memory with the largest recording: ${(bytes / 1048576).toFixed(1)} MiB`);
    assert.ok(bytes <= pageReplayBound(replayCommands), `${bytes} bytes, more than the page's documented bound`);

    const over = join(dir, "over.txt");
    writeRepeated(over, "", "state\n", replayCommands + 1, "");
    await openRecording(b, over);
    await b.waitUntil("document.getElementById('status').textContent.startsWith('Die Aufzeichnung lässt sich nicht abspielen')", 240000);
    assert.equal(await status(b), "Die Aufzeichnung lässt sich nicht abspielen: Ab Zeile 4194305 hat sie mehr als " +
      "4194304 Befehle, mehr kann die Seite nicht abspielen.");
    assert.equal(await b.evaluate("zelvora.scene().replaying"), true, "the replay that plays goes on");
  } finally {
    await b.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test("the page's reader reads as zelvora-script reads: line ends, byte-order marks, words escaped by class", async () => {
  const dir = mkdtempSync(join(tmpdir(), "zelvora-reader-"));
  const b = await openPage();
  try {
    const limit = "# " + "x".repeat(4094);
    const cases = [
      // [name, content, the page's reason (null: it plays)]
      ["crlf.txt", limit + "\r\nkey 32\r\nadvance 150\r\nstate\r\n", null],
      ["bom.txt", "\ufeffkey 32\nadvance 150\n", null],
      ["two-boms.txt", "\ufeff\ufeffkey 32\n", "In Zeile 1 steht „\\ufeffkey“, und das ist kein Befehl."],
      ["crlf-long.txt", limit + "x\r\nstate\r\n", "Zeile 1 ist zu lang."],
      ["hidden.txt", "key 32\ntag\u{E0041}\u{E0042}\u00ad\\x1b 1\n", "In Zeile 2 steht „tag\\U000e0041\\U000e0042\\u00ad\\\\x1b“, und das ist kein Befehl."],
      ["random.bin", Buffer.from(Array.from({ length: 3000 }, (_, i) => 1 + ((i * 7919 + 13) % 255))), "In Zeile 1 stehen Zeichen, die kein Text sind. Ist das wirklich eine Aufzeichnung?"],
    ];
    for (const [name, content, reason] of cases) {
      const path = join(dir, name);
      const fd = openSync(path, "w");
      writeSync(fd, typeof content === "string" ? Buffer.from(content, "utf8") : content);
      closeSync(fd);
      const script = spawnSync(nativeScript, { input: typeof content === "string" ? Buffer.from(content, "utf8") : content });
      assert.equal(script.status, reason ? 1 : 0, `${name}: zelvora-script ${script.stderr}`);
      // The case before has played to its end: what its end says comes before this case.
      await b.waitUntil("!zelvora.scene().replaying");
      // Every text the status line shows from here on: a drive that plays is short, and once it
      // has played to its end the drive it leaves runs on, which takes its last words away again.
      await b.evaluate(`(() => {
        const line = document.getElementById("status");
        line.textContent = "";
        window.statusSaid = [];
        window.statusWatch?.disconnect();
        window.statusWatch = new MutationObserver(() => statusSaid.push(line.textContent));
        window.statusWatch.observe(line, { childList: true, characterData: true, subtree: true });
      })()`);
      await openRecording(b, path);
      const final = /^Die Aufzeichnung (lässt sich nicht abspielen|ist zu Ende abgespielt)/;
      await b.waitUntil(`statusSaid.some((t) => ${final}.test(t))`);
      const said = (await b.evaluate("statusSaid")).find((t) => final.test(t));
      if (reason) assert.equal(said, "Die Aufzeichnung lässt sich nicht abspielen: " + reason, name);
      else assert.equal(said, "Die Aufzeichnung ist zu Ende abgespielt.", name);
      assert.doesNotMatch(said, /[\u0000-\u001f\u007f\u00ad\ufeff\ufffd\u{E0000}-\u{E007F}]/u, `${name}: ${said}`);
    }
  } finally {
    await b.close();
    rmSync(dir, { recursive: true, force: true });
  }
});
