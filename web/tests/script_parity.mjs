// SPDX-License-Identifier: MIT
// zelvora-script built for WebAssembly (run by Node) against the native build: the same scripts,
// byte for byte the same standard output, standard error and exit status. The scripts are the
// project's example scripts, hand-written scenarios, and long random drives made here from fixed
// seeds.
//   node script_parity.mjs NATIVE_SCRIPT WEB_BUILD_DIR
import { spawnSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

const [native, webDir] = process.argv.slice(2);
const wasm = join(webDir || "build-web", "zelvora-script.js");
if (!existsSync(wasm)) {
  console.log(`SKIP: ${wasm} is not built (make web builds it)`);
  process.exit(77);
}

/// A small deterministic generator (xorshift), so every run makes the same drives.
function generator(seed) {
  let s = BigInt(seed) * 2654435761n + 1n;
  return (n) => {
    s ^= (s << 13n) & 0xffffffffffffffffn;
    s ^= s >> 7n;
    s ^= (s << 17n) & 0xffffffffffffffffn;
    return Number(s % BigInt(n));
  };
}

const scenarios = {
  "start, drive, pause": "key 32\nadvance 3000\nstate\nkey 32\nadvance 500\nstate\n",
  "turns in both directions past a full circle":
    "key 32\n" + "key 37\nadvance 170\n".repeat(14) + "state\n" + "key 39\nadvance 90\n".repeat(25) + "state\n",
  "reverse off the field and back": "key 32\nkey 40\nadvance 4000\nstate\nkey 38\nadvance 6000\nstate\n",
  "clicks reveal, right press resets, presses off the surface do nothing":
    "key 32\nadvance 2000\npress 2 16000 11000\nstate\npress 1 16000 11000\npress 1 500 1500\npress 2 5000 5000\nstate\n",
  "resizes wide, narrow, negative, huge, fractional":
    "resize 30000\nstate\nresize 100\nstate\nresize -5000\nstate\nresize 1e30\nstate\nresize 12345.678\nstate\n",
  "ticks called directly": "tick car 500\ntick system 40\nstate\nkey 32\ntick car\nadvance 149\nstate\n",
  "escape ends, then nothing runs": "key 32\nadvance 1000\nkey 27\nkey 32\nadvance 1000\npress 2 16000 11000\nstate\n",
  "bad lines are reported": "kee 32\nkey\nkey 99999\npress 1 x 5\nadvance -1\nresize inf\nresize 1e99\ntick bus\n" +
    "state extra\n  # only a comment\nkey +32\nkey 3 2\npress 1 +.5 -0\nadvance 0\nkey 32\nstate\n",
  "numbers written shortest": "resize 17280.5\npress 2 15000.25 11000.125\nkey 32\nadvance 1234\nstate\n",
};

const examples = fileURLToPath(new URL("../../tests/scripts/", import.meta.url));
for (const name of readdirSync(examples).filter((f) => f.endsWith(".script")).sort())
  scenarios[`tests/scripts/${name}`] = readFileSync(join(examples, name), "utf8");

function randomDrive(seed, commands) {
  const r = generator(seed);
  const lines = ["key 32"];
  for (let i = 0; i < commands; ++i) {
    const k = r(100);
    if (k < 30) lines.push(`key ${[37, 39, 38, 40][r(4)]}`);
    else if (k < 33) lines.push("key 32");
    else if (k < 36) lines.push(`press ${[1, 2, 4][r(3)]} ${r(18000)}.${r(100)} ${r(13000)}`);
    else if (k < 38) lines.push(`resize ${5000 + r(30000)}`);
    else if (k < 39) lines.push(`tick ${r(2) ? "car" : "system"} ${r(20)}`);
    else if (k < 44) lines.push("state");
    else lines.push(`advance ${r(k < 95 ? 400 : 5000)}`);
  }
  lines.push("state");
  return lines.join("\n") + "\n";
}
for (let seed = 1; seed <= 12; ++seed) scenarios[`random drive ${seed}`] = randomDrive(seed, seed <= 3 ? 4000 : 800);

function run(command, args, input) {
  const r = spawnSync(command, args, { input, maxBuffer: 1 << 30 });
  if (r.error) throw r.error;
  return { stdout: r.stdout.toString("utf8"), stderr: r.stderr.toString("utf8"), status: r.status };
}

// The display list too, as --draw prints it: the example scripts and some random drives, at a
// design-sized view on a fractional ratio and at a smaller scale on another.
const runs = Object.entries(scenarios).map(([name, script]) => [name, script, []]);
for (const [name, script] of Object.entries(scenarios)) {
  if (!name.startsWith("tests/scripts/") && !/^random drive [4-6]$/.test(name)) continue;
  for (const view of ["1280x1024,1,1.25", "900x600,0.8,1.75"]) runs.push([`${name} --draw ${view}`, script, ["--draw", view]]);
}

let failures = 0;
for (const [name, script, args] of runs) {
  const a = run(native, args, script);
  const b = run(process.execPath, [wasm, ...args], script);
  const same = a.stdout === b.stdout && a.stderr === b.stderr && a.status === b.status;
  if (!same) {
    ++failures;
    const al = a.stdout.split("\n"), bl = b.stdout.split("\n");
    const at = al.findIndex((line, i) => line !== bl[i]);
    console.log(`FAIL ${name}: status ${a.status}/${b.status}, stderr ${a.stderr === b.stderr ? "same" : "differs"}` +
      (at >= 0 ? `, first different state line ${at + 1}:\n  native ${al[at]?.slice(0, 400)}\n  wasm   ${bl[at]?.slice(0, 400)}` : ""));
  } else {
    console.log(`ok   ${name} (${a.stdout.split("\n").length - 1} state lines)`);
  }
}
process.exit(failures ? 1 : 0);
