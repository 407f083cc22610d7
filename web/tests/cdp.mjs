// SPDX-License-Identifier: MIT
// Headless Chromium driven over the DevTools protocol on a pipe (fd 3 in, fd 4 out, one JSON
// message per NUL-terminated chunk), so that the page's tests need nothing from npm.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function chromiumPath() {
  for (const p of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"])
    if (p && existsSync(p)) return p;
  return null;
}

export class Browser {
  /// Starts the browser with one page at `url`, `width` x `height` CSS pixels at `scale` device
  /// pixels each; answers once the page's session is attached.
  /// With `headless: false` a real window on the display (under Xvfb), its size the window's own.
  /// The page's explanation of a first visit counts as seen unless `firstVisit`.
  static async launch({ url, width = 1280, height = 900, scale = 1, extraArgs = [], headless = true, firstVisit = false }) {
    const profile = mkdtempSync(join(tmpdir(), "zelvora-chromium-"));
    const args = [
      ...(headless ? ["--headless"] : []), "--disable-gpu", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--no-first-run", "--no-default-browser-check", "--hide-scrollbars",
      "--mute-audio", `--user-data-dir=${profile}`, "--remote-debugging-pipe",
      `--window-size=${width},${height}`, `--force-device-scale-factor=${scale}`,
      // The words the tests read are German: the browser's language pinned (a test may pass another).
      ...(extraArgs.some((a) => a.startsWith("--accept-lang=")) ? [] : ["--accept-lang=de"]), ...extraArgs,
    ];
    // The sandbox needs user namespaces a root process does not get; only then go without it.
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    args.push("about:blank");
    const child = spawn(chromiumPath(), args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Browser(child, profile);
    child.stderr.on("data", (d) => { browser.stderr += d; });
    const { targetInfos } = await browser.send("Target.getTargets");
    const page = targetInfos.find((t) => t.type === "page");
    const { sessionId } = await browser.send("Target.attachToTarget", { targetId: page.targetId, flatten: true });
    browser.sessionId = sessionId;
    await browser.page("Page.enable");
    await browser.page("Runtime.enable");
    if (!firstVisit) await browser.page("Page.addScriptToEvaluateOnNewDocument",
      { source: "try { localStorage.setItem('zelvora-explanation-seen', '1'); } catch {}" });
    if (headless) await browser.page("Emulation.setDeviceMetricsOverride",
      { width, height, deviceScaleFactor: scale, mobile: false });
    if (url) await browser.navigate(url);
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = "";
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = "";
    this.out = child.stdio[3];
    child.stdio[4].on("data", (chunk) => this.receive(chunk));
    child.on("exit", () => {
      for (const { reject } of this.pending.values()) reject(new Error("chromium exited: " + this.stderr.slice(-2000)));
      this.pending.clear();
    });
  }

  receive(chunk) {
    this.buffer += chunk.toString("utf8");
    let end;
    while ((end = this.buffer.indexOf("\0")) >= 0) {
      const message = JSON.parse(this.buffer.slice(0, end));
      this.buffer = this.buffer.slice(end + 1);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject, method } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const l of this.listeners.slice()) l(message);
      }
    }
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.out.write(JSON.stringify(message) + "\0");
    });
  }

  /// A command to the page's session.
  page(method, params = {}) { return this.send(method, params, this.sessionId); }

  /// The next event of that name (on the page's session or the browser's) that `accept` takes.
  waitFor(method, accept = () => true, timeoutMs = 60000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => { remove(); reject(new Error("timed out waiting for " + method)); }, timeoutMs);
      const listener = (m) => {
        if (m.method === method && accept(m.params)) { remove(); resolve(m.params); }
      };
      const remove = () => { clearTimeout(timer); this.listeners = this.listeners.filter((l) => l !== listener); };
      this.listeners.push(listener);
    });
  }

  async navigate(url) {
    const loaded = this.waitFor("Page.loadEventFired");
    await this.page("Page.navigate", { url });
    await loaded;
  }

  /// Evaluates an expression in the page and answers its value (promises awaited).
  async evaluate(expression) {
    const r = await this.page("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error("page: " + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  }

  async waitUntil(expression, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await this.evaluate(expression)) return;
      await new Promise((r) => setTimeout(r, 20));
    }
    throw new Error("timed out waiting until " + expression);
  }

  /// A real key press: key-down (with its text, for printable keys) and key-up.
  async key({ key, code, keyCode, text, modifiers = 0 }) {
    const down = { type: text ? "keyDown" : "rawKeyDown", key, code, windowsVirtualKeyCode: keyCode,
      nativeVirtualKeyCode: keyCode, modifiers };
    if (text) down.text = text;
    await this.page("Input.dispatchKeyEvent", down);
    await this.page("Input.dispatchKeyEvent", { type: "keyUp", key, code, windowsVirtualKeyCode: keyCode,
      nativeVirtualKeyCode: keyCode, modifiers });
  }

  /// A real click (press and release) at CSS pixel (x, y) with "left", "right" or "middle".
  async click(x, y, button = "left") {
    const buttons = { left: 1, right: 2, middle: 4 }[button];
    await this.page("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
    await this.page("Input.dispatchMouseEvent", { type: "mousePressed", x, y, button, buttons, clickCount: 1 });
    await this.page("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button, buttons: 0, clickCount: 1 });
  }

  /// The page as PNG bytes.
  async screenshot() {
    const { data } = await this.page("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  async close() {
    const exited = new Promise((r) => (this.child.exitCode !== null ? r() : this.child.once("exit", r)));
    this.send("Browser.close").catch(() => {});
    const timer = setTimeout(() => this.child.kill("SIGKILL"), 5000);
    await exited;
    clearTimeout(timer);
    // Helper processes may still be letting go of the profile for a moment.
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}

export const keys = {
  space: { key: " ", code: "Space", keyCode: 32, text: " " },
  left: { key: "ArrowLeft", code: "ArrowLeft", keyCode: 37 },
  up: { key: "ArrowUp", code: "ArrowUp", keyCode: 38 },
  right: { key: "ArrowRight", code: "ArrowRight", keyCode: 39 },
  down: { key: "ArrowDown", code: "ArrowDown", keyCode: 40 },
  escape: { key: "Escape", code: "Escape", keyCode: 27 },
  tab: { key: "Tab", code: "Tab", keyCode: 9 },
  enter: { key: "Enter", code: "Enter", keyCode: 13, text: "\r" },
  // The time keys as an English keyboard types them (< and > with Shift).
  period: { key: ".", code: "Period", keyCode: 190, text: "." },
  comma: { key: ",", code: "Comma", keyCode: 188, text: "," },
  less: { key: "<", code: "Comma", keyCode: 188, text: "<", modifiers: 8 },
  greater: { key: ">", code: "Period", keyCode: 190, text: ">", modifiers: 8 },
  t: { key: "t", code: "KeyT", keyCode: 84, text: "t" },
  home: { key: "Home", code: "Home", keyCode: 36 },
  end: { key: "End", code: "End", keyCode: 35 },
  f1: { key: "F1", code: "F1", keyCode: 112 },
};

/// A finger's tap (held for `ms`) at the middle of the element with that id.
export async function tap(browser, id, ms = 60) {
  await tapOn(browser, `#${id}`, ms);
}

/// A finger's tap at the middle of the first element `selector` finds.
export async function tapOn(browser, selector, ms = 60) {
  const [x, y] = await browser.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()`);
  await browser.page("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  await new Promise((r) => setTimeout(r, ms));
  await browser.page("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

/// A touch screen of that size and ratio, as a tablet or a phone has it.
export async function emulateTouch(browser, width, height, scale) {
  await browser.page("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await browser.page("Emulation.setEmitTouchEventsForMouse", { enabled: true, configuration: "mobile" });
  await browser.page("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile: true });
}
