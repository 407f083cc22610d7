// SPDX-License-Identifier: MIT
// The CPU a browser's process tree uses, read from /proc: for the page's benchmarks.
import { readdirSync, readFileSync } from "node:fs";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// CPU seconds used so far by the browser's processes of each type (from /proc).
export function cpuByType(rootPid) {
  const tick = 100;  // USER_HZ on Linux
  const all = readdirSync("/proc").filter((d) => /^\d+$/.test(d));
  const parent = new Map(), type = new Map(), cpu = new Map();
  for (const pid of all) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parent.set(pid, fields[1]);
      cpu.set(pid, (Number(fields[11]) + Number(fields[12])) / tick);
      const cmd = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      type.set(pid, (/--type=([a-z-]+)/.exec(cmd) || [null, "browser"])[1]);
    } catch { /* gone */ }
  }
  const inTree = (pid) => { for (let p = pid; p && p !== "0" && p !== "1"; p = parent.get(p)) if (p === String(rootPid)) return true; return false; };
  const out = {};
  for (const [pid, seconds] of cpu) if (inTree(pid)) out[type.get(pid)] = (out[type.get(pid)] || 0) + seconds;
  return out;
}

/// Each process type's share of a core over `ms`, in percent.
export async function cpuOver(b, ms) {
  const before = cpuByType(b.child.pid);
  await sleep(ms);
  const after = cpuByType(b.child.pid);
  const pct = {};
  for (const k of Object.keys(after)) pct[k] = ((after[k] - (before[k] || 0)) / (ms / 1000)) * 100;
  return pct;
}

/// The whole tree's share of a core over `ms`.
export async function treeCpuOver(b, ms) {
  return Object.values(await cpuOver(b, ms)).reduce((a, v) => a + v, 0);
}

/// The floor of anything that moves smoothly in this browser: a car-sized box glided by a
/// compositor transform, set anew every frame.
export const floorPage = "<!DOCTYPE html><title>floor</title><div id=b style='position:absolute;left:100px;top:300px;" +
  "width:104px;height:46px;background:#c00;will-change:transform'></div><script>const b = document.getElementById('b'), t0 = performance.now();" +
  "requestAnimationFrame(function f(t) { b.style.transform = `translate(${((t - t0) / 20) % 800}px, 0)`; requestAnimationFrame(f); });</script>";
