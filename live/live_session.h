// SPDX-License-Identifier: MIT
#pragma once

// What every live host (the Qt window, the browser page) does around the window model: it lets
// simulated time follow the host's monotonic clock, runs the ticks due before each input, plays a
// replay in real time with its state lines, gives the model its first size when the host is shown,
// records what the operator does, and keeps the operator out of a replay. A host only turns its
// events into these calls, paints what the model shows, and wakes when it is told to.
//
// Time is in the teacher's hands too: slow motion, a step by one interval, and going back to any
// moment of the drive. Going back replays the drive headless from its nearest checkpoint (see
// Timeline), so the state reached equals the headless runner's at that moment, bit for bit. Going
// back or forth holds the demo there (no simulated time passes) until it is played again. In a live
// drive the next command of the operator continues the drive from the moment shown: the moments
// after it are dropped, and the recorder gets the drive as it then stands. A replay's state lines
// are each printed once, when the replay first reaches them by playing, stepping or seeking;
// passing one again after going back prints nothing. A replay held at its end stays a replay
// (the operator may still go back in it) until it is played on, which ends it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/host.h"
#include "core/session.h"
#include "live/real_time_clock.h"
#include "live/timeline.h"

namespace zelvora {

class Recorder;
class Replay;
struct ReplayFailure;

class LiveSession : private Host {
public:
    /// `frontEnd` measures text and paints the map's marks.
    explicit LiveSession(Host& frontEnd);
    ~LiveSession() override;
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    [[nodiscard]] Session& session() { return session_; }
    [[nodiscard]] const FrmMain& form() const { return session_.form; }
    [[nodiscard]] FrmMain& form() { return session_.form; }

    /// Writes every key, press and resize of the operator that reaches the model from now on. A
    /// replay is never recorded.
    void record(Recorder* recorder) { recorder_ = recorder; }
    /// Plays `script` once the host is shown; each state line it prints goes to `stateLine`
    /// (without its line end).
    void replay(std::unique_ptr<Replay> script, std::function<void(const std::string&)> stateLine);

    /// The host is shown with this inner size (twips, as the model sees it): the model takes it,
    /// and a replay starts. A replay that does not begin with a resize plays at this width, as if
    /// its first line were `resize` with it.
    void show(std::int64_t realMs, SizeF inner);
    [[nodiscard]] bool shown() const { return shown_; }
    /// The host's inner size changed. During a replay the model keeps the script's size; the
    /// host's own applies once the replay has ended.
    void resize(std::int64_t realMs, SizeF inner);
    /// A key-down of the operator. During a replay only Esc reaches the model.
    void key(std::int64_t realMs, std::int16_t code, std::int16_t shift = 0);
    /// A full press and release of the operator at window twips. Answers whether it reached the
    /// model (only on the window's surface, and never during a replay).
    bool press(std::int64_t realMs, std::int16_t button, float x, float y, std::int16_t shift = 0);
    /// The window manager or a signal ends the program: as Esc does.
    void end(std::int64_t realMs);
    /// One frame: the ticks due up to now run, and the replay's commands due.
    void frame(std::int64_t realMs);

    /// When the host must call frame() next.
    struct Wake {
        enum class Kind { none, everyFrame, at };
        Kind kind = Kind::none;
        std::int64_t realMs = 0;  ///< for `at`: the host's clock reading to wake at
    };
    [[nodiscard]] Wake wake() const;

    [[nodiscard]] bool closed() const { return session_.closed(); }
    /// A replay is under way (it has commands left, or time to let pass).
    [[nodiscard]] bool replaying() const;
    /// A replay was played to its end (or ended by Esc) in this session.
    [[nodiscard]] bool replayed() const { return replayEnded_; }
    /// A state line of the replay could not be true (the marks' budget, the temporary folder):
    /// nothing of the replay runs after it, as in zelvora-script, and `failed` is told why.
    void onReplayFailed(std::function<void(const ReplayFailure&)> failed) { replayFailed_ = std::move(failed); }
    [[nodiscard]] bool replayFailed() const { return failed_; }

    // ---- time in the teacher's hands ------------------------------------------------------------
    /// How fast simulated time follows real time, in percent: 25, 50, 100 (the start), 200, 400.
    [[nodiscard]] int speedPercent() const;
    void slower(std::int64_t realMs);   ///< '<': one step down the list (stays at 25)
    void faster(std::int64_t realMs);   ///< '>': one step up (stays at 400)
    /// Play or pause: in a live drive as Space does (it is the key 32 command, recorded as such);
    /// in a replay it pauses and resumes the replay's own time.
    void playPause(std::int64_t realMs);
    [[nodiscard]] bool playing() const;
    /// '.': pauses a running demo first, then runs exactly one interval (150 ms) of running, and
    /// leaves the demo paused. Recorded as the script lines that do that (key 32, advance 150, key 32).
    void stepForward(std::int64_t realMs);
    /// ',': pauses first; the exact state one interval earlier (not before the start).
    void stepBack(std::int64_t realMs);
    /// Any moment of the drive so far (live) or of the whole recording (replay), in simulated ms
    /// from the drive's start, clamped to [0, duration()]. Leaves the demo paused there.
    void seek(std::int64_t realMs, std::int64_t simulatedMs);
    void toStart(std::int64_t realMs);  ///< Home: the state the drive began with
    void toEnd(std::int64_t realMs);    ///< End: the end of a replay (live: the latest moment reached)
    /// The simulated time shown, from the drive's start, and the interval number there.
    [[nodiscard]] std::int64_t position() const;
    [[nodiscard]] std::int32_t intervalNumber() const { return form().intervalCount; }
    /// The length of the drive so far (live) or of the whole recording (replay), simulated ms.
    [[nodiscard]] std::int64_t duration() const;
    /// Called when going back or forth replaced the model's state: the front end clears its map;
    /// the marks up to that moment are drawn again through drawOnMap right after.
    void onMapReset(std::function<void()> reset);
    /// The drive as it stands now, as a script (what a --record file holds after going back).
    [[nodiscard]] std::string driveScript() const;
    /// Every interval's figures of the drive so far (live) or the whole recording, as CSV (UTF-8,
    /// a header line, one row per interval).
    [[nodiscard]] std::string intervalCsv() const;

    /// The memory the drive's checkpoints and marks take (for the benchmark).
    [[nodiscard]] const Timeline& timeline() const { return timeline_; }

private:
    SizeF measureText(const FontSpec& font, std::string_view text) const override;
    void drawOnMap(const Mark& mark) override;

    /// Lets simulated time follow the host's clock: the ticks due run, never past a replay's next
    /// command. Answers the simulated time now.
    std::int64_t catchUp(std::int64_t realMs);
    void stepReplay(std::int64_t now);
    /// The replay has ended: the host's size applies, and the drive goes on from the replay's.
    void finishReplay();
    /// Runs a command of the drive on the session (a state line of a replay is printed once).
    void execute(const DriveCommand& command, std::size_t index);
    /// A command of the operator in a live drive: it continues the drive from the moment shown,
    /// is recorded and runs. Answers whether it ran.
    bool operatorCommand(DriveCommand command);
    /// After going back: the drive is cut at the moment shown, and the recorder rewritten.
    void continueHere();
    /// Holds the demo at simulated time `target` (the session's clock), its state and map as the
    /// drive had them there.
    void goTo(std::int64_t realMs, std::int64_t target);
    /// The simulated time at which the replay next needs to run: its next command or its end.
    [[nodiscard]] std::int64_t replayDue() const;
    [[nodiscard]] bool live() const { return !replay_ && timeline_.begun() && !session_.closed(); }

    Host& frontEnd_;
    Session session_;
    RealTimeClock realClock_;
    std::int64_t lastReal_ = 0;
    Recorder* recorder_ = nullptr;
    std::unique_ptr<Replay> replay_;
    std::function<void(const std::string&)> stateLine_;
    Timeline timeline_;
    std::int64_t end_ = 0;         ///< live: the latest moment reached; a replay: its end
    std::size_t printedUpTo_ = 0;  ///< a replay's state lines printed: those before this command
    bool held_ = false;            ///< held at a moment by going back or forth: no time passes
    bool headless_ = false;        ///< replaying the drive to a moment: nothing reaches the host
    bool overridden_ = false;      ///< held, the host's size applied over the drive's state
    SizeF inner_{0, 0};                       ///< the host's inner size
    bool shown_ = false;
    bool replayEnded_ = false;
    std::function<void()> mapReset_;
    std::function<void(const ReplayFailure&)> replayFailed_;
    bool failed_ = false;
};

}  // namespace zelvora
