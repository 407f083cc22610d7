// SPDX-License-Identifier: MIT
// The page's time bar, as a video player has one: play and pause, one interval back and forward,
// slower and faster, the simulated time and the interval number, a slider over the whole drive,
// a link to the moment shown, the figures as CSV, and the keys in German over the scene. It knows
// nothing of the core: it talks to the page through an adapter (see coreTimeAdapter below),
//   playing(), speedPercent(), position(), duration(), intervalNumber(): what it shows;
//   playPause(), stepForward(), stepBack(), slower(), faster(), seek(ms), toStart(), toEnd():
//     the commands, each followed by afterCommand() (the page runs what is due and paints);
//   canUndo(), undo(), noticeCount(), notice(): a take-over set the rest of the drive aside, and
//     what the status says about it;
//   csv(), driveScript(): the figures of every interval, the drive as a script;
//   linkRefused(), figuresRefused(): why there is no link or no figures any more ("" while there are);
//   say(text): a message for the page's status line;
//   shownChanged(on): the bar appeared or went, so the scene's room changed.
"use strict";

// The time and the speed are written by the core (number_format.js).

const timeBarIcons = {
  play: "M5 3 L14 8 L5 13 Z",
  pause: "M4 3 H7 V13 H4 Z M9 3 H12 V13 H9 Z",
  // One interval back and forward: a frame's step (the bar behind the triangle, not before it as
  // "to the start" and "to the end" have it); slower and faster: minus and plus, as the speed
  // between them says what they change (not "rewind" and "fast forward", which seek).
  stepBack: "M10 3 L3 8 L10 13 Z M11 3 H13 V13 H11 Z",
  stepForward: "M3 3 H5 V13 H3 Z M6 3 L13 8 L6 13 Z",
  slower: "M3 7 H13 V9 H3 Z",
  faster: "M3 7 H7 V3 H9 V7 H13 V9 H9 V13 H7 V9 H3 Z",
};

class TimeBar {
  /// Builds the bar into `container` (shown or hidden as it is) and its help into `helpParent`.
  constructor(container, adapter, { helpParent = document.body } = {}) {
    this.root = container;
    this.adapter = adapter;
    this.everShown = !container.hidden;
    this.pendingSeek = null;
    this.seekFrame = 0;
    this.sliderHeld = false;
    this.focusBeforeHelp = null;
    this.last = {};
    this.notices = 0;
    this.link = null;  ///< the drive's length and notices when the address got its link
    this.statusAt = null;  ///< the moment the status line speaks of, if it speaks of one
    this.statusUntilAct = false;  ///< the status line waits for the operator to do something
    this.built = false;
    this.build();
    this.help = this.buildHelp(helpParent);
    this.update();
    this.built = true;
  }

  // ---- what the page calls ------------------------------------------------------------------
  /// Writes what changed since the last call into the bar; cheap enough for every frame.
  /// The status line speaks of the moment shown: it goes once the drive moves from there.
  statusUntilMoved() {
    this.statusAt = this.adapter.position();
    this.statusUntilAct = false;
  }

  /// The status line speaks of a moment the drive runs on from (a recording played to its end
  /// while its car drives): it stays until the operator does something.
  statusUntilActed() {
    this.statusAt = null;
    this.statusUntilAct = true;
  }

  /// The operator did something: a status that waited for it goes.
  acted() {
    if (!this.statusUntilAct) return;
    this.statusUntilAct = false;
    this.say("");
  }

  /// The status line speaks of something new (a replay begins): it stays when the drive moves.
  statusStays() {
    this.statusAt = null;
    this.statusUntilAct = false;
  }

  update() {
    // Not before the page has its drive: the bar is built before the core's session starts.
    if (this.built) this.followLink();
    if (this.statusAt !== null && this.adapter.position() !== this.statusAt) {
      this.statusAt = null;
      this.say("");
    }
    if (this.root.hidden) return;
    const a = this.adapter, last = this.last, e = this.elements;
    const playing = !!a.playing();
    if (playing !== last.playing) {
      last.playing = playing;
      e.playPause.setAttribute("aria-label", playing ? tr("Anhalten") : tr("Abspielen"));
      e.playPause.title = playing ? tr("Anhalten (Leertaste)") : tr("Abspielen (Leertaste)");
      e.playIcon.setAttribute("d", playing ? timeBarIcons.pause : timeBarIcons.play);
    }
    const speed = a.speedPercent();
    if (speed !== last.speed) {
      last.speed = speed;
      e.speed.textContent = formatSpeed(speed);
      e.slower.setAttribute("aria-disabled", String(speed <= 25));
      e.faster.setAttribute("aria-disabled", String(speed >= 400));
    }
    // The clock and the slider as the core decides them: once an interval while playing.
    const position = a.shownPosition ? a.shownPosition() : a.position();
    const duration = a.shownDuration ? a.shownDuration() : a.duration();
    const interval = a.intervalNumber();
    const time = formatSimulatedTime(position);
    const ratio = window.devicePixelRatio || 1;  // on another screen or zoomed, painted anew
    if (time !== last.time || interval !== last.interval || ratio !== last.ratio) {
      last.time = time;
      last.interval = interval;
      last.ratio = ratio;
      this.clock.show(time, fill(tr("Intervall %1"), interval));
    }
    // The slider under the operator's finger shows where it is, not where the model has got to.
    // While the demo plays it is written only where its thumb moves (at the live end it stays at
    // the right end as the drive grows): each write repaints it.
    const thumb = duration > 0 ? Math.round((position / duration) * 2000) : 0;
    const moved = playing ? thumb !== last.thumb : position !== last.position || duration !== last.duration;
    if (!this.sliderHeld && this.pendingSeek === null && moved) {
      last.position = position;
      last.duration = duration;
      last.thumb = thumb;
      // An empty range would show its thumb at the right end.
      e.slider.max = String(Math.max(duration, 1));
      e.slider.value = String(position);
    }
    const canUndo = !!(a.canUndo && a.canUndo());
    if (canUndo !== last.canUndo) {
      last.canUndo = canUndo;
      e.undo.hidden = !canUndo;
    }
    const jump = a.jumping && a.jumping() ? a.jumpText() : "";
    if (jump !== last.jump) {
      // A far jump, in slices: how far it got, then what it reached.
      last.jump = jump;
      if (jump) this.say(jump);
    }
    const notices = a.noticeCount ? a.noticeCount() : 0;
    if (notices !== this.notices) {
      // A take-over or its undo: the status line tells what happened.
      this.notices = notices;
      if (notices) this.say(a.notice());
    }
    const spoken = fill(tr("%1 von %2, Intervall %3"), time, formatSimulatedTime(duration), interval);
    if (spoken !== last.spoken) {
      last.spoken = spoken;
      e.slider.setAttribute("aria-valuetext", spoken);
    }
  }

  /// The address holds a link only while it is the drive shown: once the drive changes (it goes
  /// on, is taken over, or starts anew), the link leaves the address, so that a reload does not
  /// open an old moment.
  followLink() {
    if (!location.hash.startsWith("#fahrt=")) {
      this.link = null;
      return;
    }
    const a = this.adapter;
    const now = { duration: a.duration(), notices: a.noticeCount ? a.noticeCount() : 0 };
    if (!this.link) {
      // An opened link counts from when its drive is there.
      if (now.duration > 0) this.link = now;
      return;
    }
    if (now.duration === this.link.duration && now.notices === this.link.notices) return;
    history.replaceState(history.state, "", location.pathname + location.search);
    this.link = null;
  }

  show(on) {
    on = !!on;
    if (on === this.shown()) return;
    this.root.hidden = !on;
    if (on) {
      this.everShown = true;
      this.last = {};
      this.update();
    }
    if (this.adapter.shownChanged) this.adapter.shownChanged(on);
  }

  shown() { return !this.root.hidden; }

  /// Runs a command of timeCommandOf (or of the bar's own buttons); answers whether it was one.
  /// The first time command shows the bar, unless it was shown (or hidden with T) before. A held
  /// key repeats the steps and the speed, but does not blink the bar or the help.
  command(name, repeat = false) {
    const a = this.adapter;
    this.acted();
    if (repeat && (name === "toggleBar" || name === "help")) return true;
    if (name === "toggleBar") {
      this.everShown = true;
      this.show(!this.shown());
      return true;
    }
    if (name === "help") {
      if (this.isHelpOpen()) this.closeHelp();
      else this.openHelp();
      return true;
    }
    const commands = {
      playPause: () => a.playPause(), stepForward: () => a.stepForward(), stepBack: () => a.stepBack(),
      slower: () => a.slower(), faster: () => a.faster(), toStart: () => a.toStart(), toEnd: () => a.toEnd(),
      undo: () => a.undo(),
    };
    if (!Object.prototype.hasOwnProperty.call(commands, name)) return false;
    if (!this.everShown) this.show(true);
    this.dropPendingSeek();
    commands[name]();
    this.afterCommand();
    return true;
  }

  isHelpOpen() { return this.help.open; }

  openHelp() {
    if (this.help.open) return;
    this.focusBeforeHelp = document.activeElement;
    this.help.showModal();
    // Its focus goes to the close button at its end: a phone on its side would open it there.
    this.help.scrollTop = 0;
  }

  /// Closes the help and gives the focus back at once: left on the closed dialog's button, the
  /// next Space would press that button instead of reaching the demo.
  closeHelp() {
    if (!this.help.open) return;
    this.help.close();
    const before = this.focusBeforeHelp;
    this.focusBeforeHelp = null;
    if (before && before !== document.body && before.isConnected && typeof before.focus === "function") before.focus();
    if (this.help.contains(document.activeElement)) document.activeElement.blur();
  }

  // ---- the bar -----------------------------------------------------------------------------
  build() {
    const root = this.root;
    // What says the bar's words, again after a change of language: each text and attribute where
    // it is, no element made anew (a new bar would be styled and laid out whole in that frame).
    const words = (this.words = []);
    const say = (f) => { f(); words.push(f); };
    root.classList.add("zv-timebar");
    root.setAttribute("role", "region");
    say(() => root.setAttribute("aria-label", tr("Zeitleiste")));
    const group = (name) => {
      const g = document.createElement("div");
      g.className = `zv-tb-group zv-tb-${name}`;
      root.appendChild(g);
      return g;
    };
    // `label` and `key` in German, said in the language shown.
    const button = (parent, command, label, key, icon) => {
      const b = document.createElement("button");
      b.type = "button";
      b.dataset.command = command;
      if (icon) {
        say(() => {
          b.setAttribute("aria-label", tr(label));
          b.title = key ? `${tr(label)} (${tr(key)})` : tr(label);
        });
        b.appendChild(iconOf(icon));
      } else {
        say(() => writeText(b, tr(label)));
      }
      parent.appendChild(b);
      return b;
    };
    const text = (parent, name, content) => {
      const s = document.createElement("span");
      s.className = `zv-tb-${name}`;
      s.textContent = content;
      parent.appendChild(s);
      return s;
    };

    const transport = group("transport");
    const e = (this.elements = {});
    // The order, names and keys of the window's bar (one decision in the core, see time_bar_view.h).
    e.stepBack = button(transport, "stepBack", trNoop("Ein Intervall zurück"), trNoop("Komma"), timeBarIcons.stepBack);
    e.playPause = button(transport, "playPause", trNoop("Abspielen"), trNoop("Leertaste"), timeBarIcons.play);
    e.playIcon = e.playPause.querySelector("path");
    e.stepForward = button(transport, "stepForward", trNoop("Ein Intervall vor"), trNoop("Punkt"), timeBarIcons.stepForward);
    e.slower = button(transport, "slower", trNoop("Langsamer"), "<", timeBarIcons.slower);
    const speedBox = text(transport, "speed", "");
    const speedName = document.createElement("span");
    speedName.className = "zv-visually-hidden";
    say(() => writeText(speedName, tr("Tempo") + " "));
    e.speed = document.createElement("span");
    speedBox.append(speedName, e.speed);
    speedBox.setAttribute("aria-live", "polite");
    e.faster = button(transport, "faster", trNoop("Schneller"), ">", timeBarIcons.faster);

    const where = group("position");
    this.clock = new BarClock(where);
    e.slider = document.createElement("input");
    e.slider.type = "range";
    e.slider.className = "zv-tb-slider";
    e.slider.min = "0";
    e.slider.max = "0";
    e.slider.step = "1";
    e.slider.value = "0";
    say(() => e.slider.setAttribute("aria-label", tr("Zeitpunkt der Fahrt")));
    where.appendChild(e.slider);

    const actions = group("actions");
    e.undo = button(actions, "undo", trNoop("Rückgängig"));
    say(() => { e.undo.title = tr("Rückgängig (Strg+Z): die beiseitegelegte Fahrt zurückholen"); });
    e.undo.hidden = true;
    e.link = button(actions, "link", trNoop("Link kopieren"));
    e.csv = button(actions, "csv", trNoop("Messwerte (CSV)"));
    e.help = button(actions, "help", "?");
    say(() => {
      e.help.setAttribute("aria-label", tr("Hilfe zu den Tasten"));
      e.help.title = tr("Hilfe zu den Tasten (F1)");
    });
    e.help.setAttribute("aria-haspopup", "dialog");

    root.addEventListener("click", (ev) => {
      const b = ev.target.closest("button[data-command]");
      if (!b || !root.contains(b)) return;
      const c = b.dataset.command;
      if (c === "link") this.copyLink();
      else if (c === "csv") this.saveCsv();
      else this.command(c);
    });
    this.wireSlider(e.slider);
  }

  /// Dragging seeks as it goes, one seek an animation frame; the slider's keys move by intervals
  /// and are the slider's, not the car's.
  wireSlider(slider) {
    slider.addEventListener("pointerdown", () => { this.sliderHeld = true; });
    const letGo = () => {
      this.sliderHeld = false;
      this.flushSeek();
    };
    // Let go wherever the pointer is by then: a mouse released beside the slider.
    for (const type of ["pointerup", "pointercancel"])
      document.addEventListener(type, () => { if (this.sliderHeld) letGo(); }, true);
    slider.addEventListener("input", () => {
      this.pendingSeek = Number(slider.value);
      if (!this.seekFrame) this.seekFrame = requestAnimationFrame(() => this.flushSeek());
    });
    slider.addEventListener("change", () => {
      this.sliderHeld = false;
      this.flushSeek();
    });
    slider.addEventListener("keydown", (ev) => {
      if (ev.ctrlKey || ev.altKey || ev.metaKey) return;
      const interval = 150;
      const by = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -10, PageUp: 10 }[ev.key];
      let done = true;
      if (by === -1) this.command("stepBack");
      else if (by === 1) this.command("stepForward");
      else if (by) this.seekTo(this.adapter.position() + by * interval);
      else if (ev.key === "Home") this.command("toStart");
      else if (ev.key === "End") this.command("toEnd");
      else done = false;
      if (!done) return;
      ev.preventDefault();
      ev.stopPropagation();
    });
  }

  flushSeek() {
    if (this.seekFrame) cancelAnimationFrame(this.seekFrame);
    this.seekFrame = 0;
    if (this.pendingSeek === null) return;
    const ms = this.pendingSeek;
    this.pendingSeek = null;
    this.seekTo(ms);
  }

  dropPendingSeek() {
    if (this.seekFrame) cancelAnimationFrame(this.seekFrame);
    this.seekFrame = 0;
    this.pendingSeek = null;
  }

  seekTo(ms) {
    this.adapter.seek(Math.max(0, Math.round(ms)));
    this.afterCommand();
  }

  afterCommand() {
    this.adapter.afterCommand();
    this.update();
  }

  say(text) {
    if (this.adapter.say) this.adapter.say(text);
  }

  // ---- the link and the figures --------------------------------------------------------------
  /// The drive so far and the moment shown, into the page's address (without loading it again),
  /// and onto the clipboard where the browser lets the page write there.
  async copyLink() {
    const refused = this.adapter.linkRefused();
    if (refused) return this.say(refused);
    let fragment;
    try {
      fragment = await encodeDriveLink(this.adapter.driveScript(), Math.round(this.adapter.position()));
    } catch (err) {
      this.say(err instanceof RangeError ? err.message : tr("Der Link lässt sich in diesem Browser nicht erzeugen."));
      return;
    }
    history.replaceState(history.state, "", fragment);
    this.link = { duration: this.adapter.duration(), notices: this.adapter.noticeCount ? this.adapter.noticeCount() : 0 };
    // From a page opened as a file the link holds this computer's path to it.
    const local = location.protocol === "file:"
      ? " " + tr("Die Seite ist als Datei geöffnet: der Link öffnet die Fahrt nur auf diesem Computer.") : "";
    try {
      await navigator.clipboard.writeText(location.href);
      this.say(tr("Der Link zu diesem Moment steht in der Adresszeile und ist kopiert.") + local);
    } catch {
      this.say(tr("Der Link zu diesem Moment steht in der Adresszeile.") + local);
    }
  }

  saveCsv() {
    // The byte-order mark by which a spreadsheet knows UTF-8 (a decoder of the core's text drops it).
    const refused = this.adapter.figuresRefused();
    if (refused) return this.say(refused);
    const csv = this.adapter.csv();
    saveFile(tr("zelvora-messwerte.csv"), csv.startsWith("\uFEFF") ? csv : "\uFEFF" + csv, "text/csv;charset=utf-8",
      (text) => this.say(text));
  }

  // ---- the help ------------------------------------------------------------------------------
  buildHelp(parent) {
    return buildHelpDialog(parent, this.adapter.help(), () => this.closeHelp(), (ev) => this.adapter.actionOf(ev));
  }

  /// The bar and the help in the words of the language shown now, in place, showing what it showed.
  retranslate() {
    for (const say of this.words) say();
    this.last = {};
    this.update();
    fillHelpDialog(this.help, this.adapter.help());
  }
}

/// After a button of the page is used by pointer or touch, the keys go to `scene` again: left on the
/// button, the next Space would press it once more. A button pressed from the keyboard keeps the
/// focus, as the keyboard's user expects.
function returnKeysToScene(scene) {
  document.addEventListener("click", (ev) => {
    const b = ev.target instanceof Element ? ev.target.closest("button, input[type=range]") : null;
    if (!b || ev.detail === 0 || b.closest("dialog")) return;
    // After what the click does (a dialog it opens takes the focus itself).
    setTimeout(() => {
      if (document.activeElement === b || document.activeElement === document.body) scene.focus({ preventScroll: true });
    }, 0);
  });
  document.addEventListener("pointerup", (ev) => {
    const t = ev.target instanceof Element ? ev.target.closest("input[type=range]") : null;
    if (t) setTimeout(() => { if (document.activeElement === t) scene.focus({ preventScroll: true }); }, 0);
  });
}

/// The bar's clock and interval number, painted on a canvas of their own: a text written into the
/// page lays the page out again, and after every layout the browser hit-tests the pointer anew,
/// once an interval while the demo plays. The painted clock changes no box. The same words are the
/// canvas's content, which the browser does not lay out, for a screen reader and for the tests.
class BarClock {
  constructor(parent) {
    this.canvas = document.createElement("canvas");
    this.canvas.className = "zv-tb-clock";
    this.time = document.createElement("span");
    this.time.className = "zv-tb-time";
    this.interval = document.createElement("span");
    this.interval.className = "zv-tb-interval";
    this.canvas.append(this.time, " ", this.interval);
    parent.appendChild(this.canvas);
    // A language of its own, which the page's language sets after a switch's frame: a canvas whose
    // language changes with its parent's has the browser style the page at once.
    this.canvas.lang = document.documentElement.lang;
    this.fit = null;  ///< the font, the columns and the device pixels the canvas was sized for
  }

  show(time, interval) {
    writeText(this.time, time);
    writeText(this.interval, interval);
    const fit = this.fitFor(time, interval);
    const c = fit.context, ratio = fit.ratio;
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.clearRect(0, 0, fit.width, fit.height);
    c.fillStyle = fit.color;
    c.textBaseline = "middle";
    c.font = fit.bold;
    c.textAlign = "right";
    c.fillText(time, fit.timeWidth, fit.height / 2);
    c.font = fit.regular;
    c.textAlign = "left";
    c.fillText(interval, fit.timeWidth + fit.gap, fit.height / 2);
  }

  /// The canvas sized once for the texts it shows: anew only where a text outgrows its column
  /// (a tenth minute, another digit of the interval), the language or the device pixels change.
  fitFor(time, interval) {
    const ratio = window.devicePixelRatio || 1;
    let fit = this.fit;
    if (fit && fit.ratio === ratio && fit.measure(fit.bold, time) <= fit.timeWidth &&
        fit.measure(fit.regular, interval) <= fit.intervalWidth) return fit;
    const style = getComputedStyle(this.canvas);
    const px = parseFloat(style.fontSize) || 14;
    const family = style.fontFamily;
    // Measured on a canvas outside the page: a font set on the page's own canvas has the browser
    // style the page at once where anything of it changed, as a switch of language does.
    const measuring = this.measuring || (this.measuring = document.createElement("canvas").getContext("2d"));
    const measure = (font, text) => {
      measuring.font = font;
      return Math.ceil(measuring.measureText(text).width);
    };
    const bold = `700 ${px}px ${family}`, regular = `400 ${px}px ${family}`;
    // The columns the texts had as boxes of the page: 3.6 and 7.5 em at least.
    const timeWidth = Math.max(fit && fit.ratio === ratio ? fit.timeWidth : 0, Math.ceil(3.6 * px), measure(bold, time));
    const intervalWidth = Math.max(fit && fit.ratio === ratio ? fit.intervalWidth : 0, Math.ceil(7.5 * px), measure(regular, interval));
    const gap = 8, width = timeWidth + gap + intervalWidth, height = Math.ceil(px * 1.4);
    this.canvas.width = Math.round(width * ratio);
    this.canvas.height = Math.round(height * ratio);
    this.canvas.style.width = `${width}px`;
    this.canvas.style.height = `${height}px`;
    this.fit = { ratio, bold, regular, measure, timeWidth, intervalWidth, gap, width, height,
      color: style.color, context: this.canvas.getContext("2d") };
    return this.fit;
  }
}

function iconOf(path) {
  const ns = "http://www.w3.org/2000/svg";
  const svg = document.createElementNS(ns, "svg");
  svg.setAttribute("viewBox", "0 0 16 16");
  svg.setAttribute("aria-hidden", "true");
  svg.setAttribute("focusable", "false");
  const p = document.createElementNS(ns, "path");
  p.setAttribute("d", path);
  svg.appendChild(p);
  return svg;
}

/// The bar's adapter over the core's zv functions. `page` gives what only the page knows:
/// { afterCommand(), say(text), shownChanged(on) }; `nowMs()` is the page's clock in whole ms.
function coreTimeAdapter(core, nowMs, page) {
  const text = (ptr) => core.UTF8ToString(ptr);
  return {
    playing: () => core._zvPlaying() !== 0,
    speedPercent: () => core._zvSpeedPercent(),
    position: () => core._zvPosition(),
    duration: () => core._zvDuration(),
    shownPosition: () => core._zvShownPosition(),
    shownDuration: () => core._zvShownDuration(),
    intervalNumber: () => core._zvIntervalNumber(),
    playPause: () => core._zvPlayPause(nowMs()),
    stepForward: () => core._zvStepForward(nowMs()),
    stepBack: () => core._zvStepBack(nowMs()),
    slower: () => core._zvSlower(nowMs()),
    faster: () => core._zvFaster(nowMs()),
    seek: (ms) => core._zvSeek(nowMs(), ms),
    toStart: () => core._zvToStart(nowMs()),
    toEnd: () => core._zvToEnd(nowMs()),
    canUndo: () => core._zvCanUndo() !== 0,
    undo: () => core._zvUndo(nowMs()),
    noticeCount: () => core._zvNoticeCount(),
    notice: () => text(core._zvNotice()),
    jumping: () => core._zvJumping() !== 0,
    jumpText: () => text(core._zvJumpText()),
    csv: () => text(core._zvIntervalCsv()),
    driveScript: () => text(core._zvDriveScript()),
    linkRefused: () => text(core._zvLinkRefused()),
    figuresRefused: () => text(core._zvFiguresRefused()),
    help: () => JSON.parse(text(core._zvHelp())),
    actionOf: (ev) => pageActionOf(core, ev, { helpShown: true }).action,
    afterCommand: () => page.afterCommand(),
    say: (t) => page.say(t),
    shownChanged: (on) => page.shownChanged(on),
  };
}
