// SPDX-License-Identifier: MIT
// The page reads the display list by the numbers the build writes from their C++ definition
// (display_list.js): every name the page's scripts use of them is one the core defines.
//   node list_numbers_test.mjs WEB_BUILD_DIR
// Exits 77 (skipped) while the page has not been built.
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const buildDir = resolve(process.argv[2] ?? "");
const webDir = existsSync(join(buildDir, "site")) ? join(buildDir, "site") : buildDir;
const generated = join(webDir, "display_list.js");
if (!existsSync(generated)) {
  console.log(`SKIP: ${generated} is not built (make web builds it)`);
  process.exit(77);
}

test("every number and field of the list the page's scripts name is the core's", () => {
  const groups = ["Op", "PictureId", "LayerId", "FontRole", "Flag", "CommandField", "LayerField", "ChangedField", "ListField"];
  const numbers = vm.runInNewContext(`${readFileSync(generated, "utf8")}\n({ ${groups.join(", ")}, noColour, commandBytes, layerBytes, roleFaces })`);
  assert.equal(numbers.noColour, 0xff000000);
  assert.deepEqual([numbers.commandBytes, numbers.layerBytes], [112, 64]);
  // Words from the record's start, doubles from the first double on: a command's from byte 32.
  assert.deepEqual([numbers.CommandField.op, numbers.CommandField.reach, numbers.CommandField.x, numbers.CommandField.drawnH], [0, 7, 4, 13]);
  assert.deepEqual([numbers.ListField.deviceWidth, numbers.ListField.glideX], [10, 8]);
  assert.equal(numbers.roleFaces[numbers.FontRole.title], "Zelvora Serif");
  const sources = fileURLToPath(new URL("..", import.meta.url));
  const scripts = [...readdirSync(sources).filter((f) => f.endsWith(".js")).map((f) => join(sources, f)),
    fileURLToPath(new URL("painter_probes.js", import.meta.url))];
  let used = 0;
  for (const file of scripts)
    for (const [, group, name] of readFileSync(file, "utf8").matchAll(new RegExp(`\\b(${groups.join("|")})\\.(\\w+)`, "g"))) {
      ++used;
      assert.ok(Object.hasOwn(numbers[group], name), `${file} names ${group}.${name}, which the display list does not define`);
    }
  assert.ok(used > 20, `${used} names used`);
});
