// SPDX-License-Identifier: MIT
// The ten-minute drive the page's benchmarks go back and forth in: the same drive as the native
// benchmarks' (bench/ten_minute_drive.h), as a script.
export const tenMinutes = 600000;

export function drive() {
  let seed = 2024;
  const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const turns = [37, 39, 37, 39, 38, 40, 37];
  const lines = ["key 32"];
  for (let t = 0, at = 3000; at < tenMinutes; at += 1000 + Math.floor(next() * 5000)) {
    lines.push(`advance ${at - t}`);
    t = at;
    const pick = Math.floor(next() * 8);
    lines.push(pick === 7 ? "press 2 16950 300" : `key ${turns[pick]}`);
  }
  return lines.join("\n") + "\n";
}

