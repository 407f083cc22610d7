// SPDX-License-Identifier: MIT
// Record and replay: saving the drive, reading a recording a piece at a time and playing it, a
// link to a moment of a drive, and what the toolbar shows while a replay plays.
"use strict";

/* exported setUpPageReplay */
function setUpPageReplay(page) {
  const canvas = document.getElementById("scene");
  const stage = document.getElementById("stage");
  const ended = document.getElementById("ended");
  const fileInput = document.getElementById("replay-file");
  const stopButton = document.getElementById("stop-replay");
  const progress = document.getElementById("replay-progress");
  const progressBar = document.getElementById("replay-bar");
  const progressTime = document.getElementById("replay-time");
  const setStatus = (text) => page.setStatus(text);
  // A recording: being read, playing, played to its end, or stopped; and how long it takes.
  let replayPhase = "none";
  let reading = null;
  let replayTiming = null;
  let replayHeld = "playing";  // or held at a moment (paused, stepped), or held at its end (End)
  let lastProgress = 0;
  const replayStates = [];

  function followReplay() {
    const core = page.core, scene = page.scene;
    // Going back from a replay's end plays within it again.
    if (replayPhase === "played" && scene.replaying) {
      replayPhase = "playing";
      stopButton.hidden = false;
      progress.hidden = false;
      setStatus("");
    }
    if (replayPhase !== "playing") return;
    // A replay that cannot go on stops there for good, and the status says why.
    const failure = core.UTF8ToString(core._zvReplayFailure());
    if (failure) {
      replayPhase = "failed";
      setStatus(failure);
      return;
    }
    if (!scene.replaying) {
      replayPhase = scene.closed ? "none" : "played";
      stopButton.hidden = true;
      progress.hidden = true;
      // Taken over by the operator, it did not play to its end: the status says what happened.
      const takenOver = core._zvCanUndo() !== 0;
      setStatus(scene.closed ? "" : takenOver ? core.UTF8ToString(core._zvNotice()) : tr("Die Aufzeichnung ist zu Ende abgespielt."));
      // Once the drive shown moves from there (Home, a step, play), that is no longer true. A
      // drive still running when its recording ends moves on at once: there the status waits
      // for the operator.
      if (scene.closed) return;
      if (core._zvPlaying() !== 0) page.timeBar.statusUntilActed();
      else page.timeBar.statusUntilMoved();
      return;
    }
    // Held, held at its end, or played on: the status says which, when it changes.
    const held = heldAs();
    if (held !== replayHeld) {
      replayHeld = held;
      setStatus({ playing: tr("Die Aufzeichnung wird abgespielt."), held: tr("Die Aufzeichnung ist angehalten; Abspielen spielt weiter."),
        end: tr("Die Aufzeichnung ist zu Ende abgespielt.") }[held]);
    }
    // The progress a few times a second, not every frame.
    const now = performance.now();
    if (now - lastProgress < 250) return;
    lastProgress = now;
    // The drive time, as the time bar counts it: one clock on the page.
    const total = core._zvDuration(), done = Math.min(total, core._zvPosition());
    progressBar.value = total > 0 ? done / total : 1;
    progressTime.textContent = fill(tr("%1 von %2"), clockText(done), clockText(total));
  }

  /// "playing", "held" at a moment of the replay, or held at its "end".
  function heldAs() {
    const core = page.core;
    if (core._zvPlaying() !== 0) return "playing";
    return core._zvPosition() >= core._zvDuration() ? "end" : "held";
  }

  function endReplayUi() {
    replayPhase = "none";
    replayTiming = null;
    stopButton.hidden = true;
    progress.hidden = true;
  }

  function recording() { return page.core.UTF8ToString(page.core._zvRecording()); }

  document.getElementById("record").addEventListener("click", () => {
    if (!page.ready) return;
    saveFile(tr("zelvora-fahrt.txt"), recording(), "text/plain", setStatus);
  });

  // A recording is read a piece at a time: no task blocks the page for long, the file never
  // lands whole in the core's memory, and what the replay keeps is only its commands.
  const pieceBytes = 256 * 1024;
  const yieldToPage = () => new Promise((r) => setTimeout(r, 0));

  /// Reads and plays a recording (a File or a Blob); answers whether it plays. `problemText` puts
  /// a line the reader refused into words.
  async function replayBlob(blob, problemText = recordingProblemText) {
    if (!page.ready || reading) return false;
    const core = page.core, timeBar = page.timeBar;
    if (blob.size > replayLimits.bytes) {
      setStatus(tooLargeText(blob.size));
      return false;
    }
    reading = { cancelled: false };
    const mine = reading;
    const large = blob.size > 4 * pieceBytes;
    if (large) {
      stopButton.hidden = false;
      setStatus(tr("Die Aufzeichnung wird gelesen …"));
    }
    core._zvReplayBegin(blob.size);
    let ok = true;
    try {
      for (let at = 0; at < blob.size && ok; at += pieceBytes) {
        const bytes = new Uint8Array(await blob.slice(at, at + pieceBytes).arrayBuffer());
        if (mine.cancelled) break;
        const ptr = core._zvReplayBuffer(bytes.length);
        core.HEAPU8.set(bytes, ptr);
        ok = core._zvReplayChunk(bytes.length) !== 0;
        if (large) setStatus(fill(tr("Die Aufzeichnung wird gelesen … %1"), percentText(Math.floor(((at + bytes.length) / blob.size) * 100))));
        await yieldToPage();
      }
    } catch {
      core._zvReplayCancel();
      reading = null;
      stopButton.hidden = replayPhase !== "playing";
      setStatus(recordingProblemText({ line: 0, problem: "unreadable", word: "" }));
      return false;
    }
    reading = null;
    if (mine.cancelled) {
      core._zvReplayCancel();
      stopButton.hidden = replayPhase !== "playing";
      setStatus(tr("Das Lesen der Aufzeichnung ist abgebrochen."));
      return false;
    }
    // A replay shows the time bar: it plays in the room the bar leaves it from its first moment.
    const barWasShown = timeBar.shown();
    timeBar.root.hidden = false;
    core._zvViewSize(stage.offsetWidth, stage.offsetHeight);
    const size = page.modelSize();
    const answer = JSON.parse(core.UTF8ToString(core._zvReplayEnd(page.nowMs(), size.width, size.height)));
    timeBar.root.hidden = !barWasShown;
    if (answer.error) {
      // Nothing changed: the scene, its map and the bar stay as they were.
      core._zvViewSize(stage.offsetWidth, stage.offsetHeight);
      stopButton.hidden = replayPhase !== "playing";
      setStatus(problemText(answer.error));
      return false;
    }
    ended.hidden = true;
    replayStates.length = 0;
    replayPhase = "playing";
    replayHeld = "playing";
    replayTiming = answer;
    lastProgress = 0;
    stopButton.hidden = false;
    progress.hidden = false;
    page.timeBar.statusStays();
    setStatus(tr("Die Aufzeichnung wird abgespielt."));
    timeBar.show(true);
    page.forgetModelSize();
    page.layout();
    return true;
  }

  // ---- a link to a moment of a drive ---------------------------------------------------------
  /// Opens the drive of a link (the address's "#…") at its moment, paused, with the time bar. A
  /// broken link says what is wrong with it and changes nothing.
  async function openDriveLink(fragment) {
    if (!page.ready || reading) return false;
    const link = await decodeDriveLink(fragment);
    if (link.error) {
      setStatus(link.error);
      return false;
    }
    if (!(await replayBlob(new Blob([link.script]), linkProblemText))) return false;
    page.input((now) => page.core._zvSeek(now, link.momentMs));
    replayHeld = heldAs();  // the link's own words say so
    page.timeBar.show(true);
    setStatus(fill(tr("Der Link zeigt die Fahrt bei %1, angehalten; Abspielen spielt weiter."), formatSimulatedTime(page.core._zvPosition())));
    page.timeBar.statusUntilMoved();  // true only while the moment shown is the link's
    return true;
  }

  fileInput.addEventListener("change", async (e) => {
    const file = e.target.files && e.target.files[0];
    canvas.focus({ preventScroll: true });
    if (!file) return;
    e.target.value = "";
    await replayBlob(file);
  });
  // A chooser closed without a file gives the focus back to the scene.
  fileInput.addEventListener("cancel", () => canvas.focus({ preventScroll: true }));
  document.getElementById("open-replay").addEventListener("click", () => {
    if (!page.ready) return;
    // The scene has the focus when the chooser closes, whichever way it closes.
    canvas.focus({ preventScroll: true });
    fileInput.click();
  });

  stopButton.addEventListener("click", () => {
    if (reading) {
      reading.cancelled = true;
      return;
    }
    if (replayPhase !== "playing" && replayPhase !== "failed") return;
    page.start();
    setStatus(tr("Das Abspielen ist beendet; die Demo beginnt von vorn."));
    canvas.focus({ preventScroll: true });
  });

  const replayHooks = {
    replayState(line) {
      replayStates.push(line);
      console.log(line);
    },
  };

  Object.assign(page, { followReplay, endReplayUi, recording, replayBlob, openDriveLink, replayStates, replayHooks,
    replayTiming: () => replayTiming });
}
