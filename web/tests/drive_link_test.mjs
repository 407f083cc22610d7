// SPDX-License-Identifier: MIT
// The link to a moment of a drive: a ten-minute drive fits and comes back byte for byte, and every
// kind of broken link gets its own German message, in Node and (where it is installed) in headless
// Chromium, whose unpacker is the one the page uses. The deflate bomb is unpacked in a child under
// an address-space limit, so that an unpacker that inflates it whole fails instead of eating memory.
//   node drive_link_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import { Browser, chromiumPath } from "./cdp.mjs";

const linkSource = fileURLToPath(new URL("../drive_link.js", import.meta.url));
const { encodeDriveLink, decodeDriveLink, driveLinkFormat, driveLinkMessages: says } = createRequire(import.meta.url)(linkSource);

// The child's part: decode the fragment on standard input, print the answer.
if (process.argv[2] === "--decode-stdin") {
  const answer = await decodeDriveLink(readFileSync(0, "utf8"));
  process.stdout.write(JSON.stringify({ error: answer.error, length: answer.script?.length }));
  process.exit(0);
}

/// A drive as the page records it: the width, then for ten minutes a key or a press about every
/// 100 ms (the arrows, Space now and then), with the time between them.
function tenMinuteDrive() {
  let seed = 15;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const lines = ["# recorded in the Zelvora Demo page", "resize 17280", "key 32"];
  for (let t = 0; t < 600000;) {
    const wait = 60 + Math.floor(random() * 80);
    t += wait;
    lines.push(`advance ${wait}`);
    const r = random();
    if (r < 0.03) lines.push(`press 1 ${(random() * 17000).toFixed(1)} ${Math.floor(random() * 12000)}`);
    else if (r < 0.06) lines.push("key 32");
    else lines.push(`key ${37 + Math.floor(random() * 4)}`);
  }
  lines.push("key 27", "");
  return lines.join("\n");
}

const packed = (bytes) => Buffer.from(bytes).toString("base64url");
const link = (bytes, t = "0") => `#fahrt=v1.${packed(bytes)}&t=${t}`;

/// Raw deflate of `megabytes` MB of zeros, made a megabyte at a time.
function zeroBomb(megabytes) {
  const out = [];
  const deflate = zlib.createDeflateRaw({ level: 9 });
  deflate.on("data", (c) => out.push(c));
  const zeros = Buffer.alloc(1 << 20);
  for (let i = 0; i < megabytes; ++i) deflate.write(zeros);
  return new Promise((resolve) => deflate.end(() => resolve(Buffer.concat(out))));
}

/// A script of exactly `bytes` bytes.
function ofLength(bytes) {
  const lines = "advance 150\n".repeat(Math.floor((bytes - 1) / 12));
  return lines + "#".repeat(bytes - 1 - lines.length) + "\n";
}

let broken = null;
/// [what is wrong, the fragment, the message]; made once (the bomb takes a moment to pack).
function brokenLinks() {
  broken ??= makeBrokenLinks();
  return broken;
}

async function makeBrokenLinks() {
  const good = zlib.deflateRawSync("key 32\nadvance 150\nkey 32\n");
  return [
    ["no fragment", "", says.notADrive],
    ["another page's fragment", "#abschnitt-2", says.notADrive],
    ["a misspelt prefix", "#fart=v1.AAAA&t=0", says.notADrive],
    ["a later version", `#fahrt=v2.${packed(good)}&t=0`, says.version("v2")],
    ["a version without its dot", "#fahrt=v1AAAA&t=0", says.version("v1AAAA")],
    ["no moment", `#fahrt=v1.${packed(good)}`, says.form],
    ["a second parameter", `#fahrt=v1.${packed(good)}&t=0&x=1`, says.form],
    ["an empty drive", "#fahrt=v1.&t=0", says.characters],
    ["base64 with + and /", "#fahrt=v1.ab+/cd&t=0", says.characters],
    ["base64 with padding", `#fahrt=v1.${packed(good)}==&t=0`, says.characters],
    ["a percent-escape", "#fahrt=v1.ab%20cd&t=0", says.characters],
    ["a base64 length no bytes have", "#fahrt=v1.abcde&t=0", says.characters],
    ["an overlong link", `#fahrt=v1.${"A".repeat(driveLinkFormat.maxLinkChars + 4)}&t=0`, says.tooLong],
    ["a negative moment", link(good, "-150"), says.moment("-150")],
    ["a fractional moment", link(good, "1.5"), says.moment("1.5")],
    ["a moment in exponent form", link(good, "1e3"), says.moment("1e3")],
    ["a moment with a leading zero", link(good, "0150"), says.moment("0150")],
    ["an empty moment", link(good, ""), says.moment("")],
    ["a moment beyond exact integers", link(good, "90071992547409930"), says.moment("90071992547409930")],
    ["a truncated deflate", link(good.subarray(0, good.length - 3)), says.unpack],
    ["a reserved block type", link(Buffer.from([0xff, 0xff, 0xff, 0xff])), says.unpack],
    ["a drive that is not UTF-8", link(zlib.deflateRawSync(Buffer.from([0x6b, 0xff, 0xfe, 0x80]))), says.notText],
    ["one byte past the unpacked limit", link(zlib.deflateRawSync(ofLength(driveLinkFormat.maxScriptBytes + 1))), says.tooLarge],
    ["a deflate bomb of 360 MB of zeros", link(await zeroBomb(360)), says.tooLarge],
  ];
}

test("a ten-minute drive fits a link and comes back byte for byte", async (t) => {
  const drive = tenMinuteDrive();
  const cases = [
    ["the ten-minute drive", drive, 600000],
    ["a drive at its start", "resize 17280\n", 0],
    ["a drive with words beyond ASCII and a byte-order mark", "\ufeff# Fahrt für die Übung: Zelle 5 → 6\nkey 32\nadvance 150\n", 150],
    ["a drive exactly at the unpacked limit", ofLength(driveLinkFormat.maxScriptBytes), 2],
  ];
  for (const [name, script, moment] of cases) {
    await t.test(name, async () => {
      const fragment = await encodeDriveLink(script, moment);
      assert.ok(fragment.length - "#fahrt=v1.&t=".length < driveLinkFormat.maxLinkChars, `${fragment.length} characters`);
      const back = await decodeDriveLink(fragment);
      assert.equal(back.error, undefined, back.error);
      assert.ok(Buffer.from(back.script).equals(Buffer.from(script)), "the script differs");
      assert.equal(back.momentMs, moment);
    });
  }
  const lines = drive.split("\n").length, fragment = await encodeDriveLink(drive, 600000);
  console.log(`# ten-minute drive: ${lines} lines, ${drive.length} bytes, link ${fragment.length} characters`);
});

test("a drive that does not fit a link is refused with its message", async () => {
  let seed = 7;
  const noise = Array.from({ length: 700000 }, () => "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(seed = (seed * 69069 + 1) >>> 0) >>> 26]).join("");
  await assert.rejects(encodeDriveLink(`# ${noise}\n`, 0), { message: says.driveTooLong });
  await assert.rejects(encodeDriveLink("key 32\n", -1), RangeError);
  await assert.rejects(encodeDriveLink("key 32\n", 1.5), RangeError);
});

test("every broken link gets its German message (Node)", async (t) => {
  for (const [name, fragment, message] of await brokenLinks()) {
    if (name.includes("bomb")) continue;  // unpacked below, under a limit
    await t.test(name, async () => assert.deepEqual(await decodeDriveLink(fragment), { error: message }));
  }
});

test("a browser without the raw-deflate unpacker says so", async () => {
  const good = link(zlib.deflateRawSync("key 32\n"));
  const real = globalThis.DecompressionStream;
  try {
    for (const stand of [undefined, class { constructor(format) { throw new TypeError(`unsupported ${format}`); } }]) {
      globalThis.DecompressionStream = stand;
      assert.deepEqual(await decodeDriveLink(good), { error: says.noSupport });
    }
  } finally {
    globalThis.DecompressionStream = real;
  }
  assert.equal((await decodeDriveLink(good)).script, "key 32\n");
});

test("a deflate bomb is given up on at the limit, not inflated whole", async () => {
  const [, bomb, message] = (await brokenLinks()).find(([name]) => name.includes("bomb"));
  assert.ok(bomb.length < driveLinkFormat.maxLinkChars, "the bomb passes the link's length check");
  // Node itself takes some 750 MB of address space; the bomb inflated whole would need 360 MB more.
  const r = spawnSync("prlimit", [`--as=${1024 << 20}`, process.execPath, fileURLToPath(import.meta.url), "--decode-stdin"],
    { input: bomb, maxBuffer: 1 << 20 });
  assert.equal(r.status, 0, `the child failed (status ${r.status}, signal ${r.signal}): ${r.stderr}`);
  assert.deepEqual(JSON.parse(r.stdout.toString()), { error: message });
});

/// `promise`, or a failure once it has not settled within that many seconds (an unpacker that
/// inflates a bomb whole hangs the page rather than failing).
function withinSeconds(seconds, promise) {
  let timer;
  const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`no answer within ${seconds} s`)), seconds * 1000); });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

test("every broken link gets its German message (Chromium's unpacker)", { skip: !chromiumPath() && "chromium is not installed" }, async (t) => {
  const b = await Browser.launch({ width: 400, height: 300 });
  try {
    await b.evaluate(readFileSync(linkSource, "utf8") + "; 0");
    for (const [name, fragment, message] of await brokenLinks()) {
      await t.test(name, async () => {
        assert.deepEqual(await withinSeconds(20, b.evaluate(`decodeDriveLink(${JSON.stringify(fragment)})`)), { error: message });
      });
    }
    const drive = tenMinuteDrive();
    const back = await b.evaluate(`encodeDriveLink(${JSON.stringify(drive)}, 123).then(decodeDriveLink)`);
    assert.equal(back.script, drive);
    assert.equal(back.momentMs, 123);
  } finally {
    await b.close();
  }
});
