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
// Timeline), so the state reached equals the headless runner's at that moment, bit for bit. Looking
// back never changes the drive: the steps, Home, End, the slider, the speed and play move within
// the drive as it stands, and play from an earlier moment plays the kept drive until its end, where
// the live drive goes on. Only an input that changes the model (a key that is no modifier, a press)
// at an earlier moment takes over there: what came after is set aside, and undo() brings it back
// exactly, until the next take-over. The time shown is drive time (see DriveTime): a pause is a
// point of it. A replay's state lines are each printed once, when the replay first reaches them by
// playing, stepping or seeking; passing one again after going back prints nothing. A replay held
// at its end stays a replay (the operator may still go back in it) until it is played on, which
// ends it; where take-over is allowed, the operator's input takes it over as in a live drive.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/host.h"
#include "core/session.h"
#include "live/drive_time.h"
#include "live/real_time_clock.h"
#include "live/timeline.h"
#include "script/mark_log.h"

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
    /// Whether the operator's input may take over a replay (a page's replay or link; the window's
    /// --replay only when asked to). Without it, only Esc and Space reach a replay.
    void allowTakeOver(bool allow) { takeOverAllowed_ = allow; }
    /// A key-down of the operator. During a replay only Esc reaches the model, and Space plays and
    /// pauses it. At an earlier moment Space plays the kept drive, a modifier (Shift, Ctrl, Alt)
    /// does nothing, and any other key takes over there.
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
    /// Play or pause: at the live end as Space does (it is the key 32 command, recorded as such);
    /// at an earlier moment it plays the kept drive; in a replay it pauses and resumes the
    /// replay's own time.
    void playPause(std::int64_t realMs);
    [[nodiscard]] bool playing() const;
    /// '.': at an earlier moment, one interval of drive time on in the kept drive. At the live end
    /// it pauses a running demo first, then runs exactly one interval (150 ms) of running, and
    /// leaves the demo paused, recorded as the script lines that do that (key 32, advance 150, key 32).
    void stepForward(std::int64_t realMs);
    /// ',': pauses first; the exact state one interval of drive time earlier (not before the start).
    void stepBack(std::int64_t realMs);
    /// Any moment of the drive so far (live) or of the whole recording (replay), in drive ms from
    /// the drive's start, clamped to [0, duration()] (where a pause begins at that time: there).
    /// Leaves the demo paused there.
    void seek(std::int64_t realMs, std::int64_t simulatedMs);
    void toStart(std::int64_t realMs);  ///< Home: the state the drive began with
    void toEnd(std::int64_t realMs);    ///< End: the end of a replay (live: the latest moment reached)
    /// The drive time shown, from the drive's start, and the interval number there.
    [[nodiscard]] std::int64_t position() const;
    [[nodiscard]] std::int32_t intervalNumber() const { return form().intervalCount; }
    /// The length of the drive so far (live) or of the whole recording (replay), drive ms.
    [[nodiscard]] std::int64_t duration() const;
    /// The simulated time shown, from the drive's start (pauses included).
    [[nodiscard]] std::int64_t simulatedPosition() const { return session_.clock.now() - timeline_.start(); }
    /// Looking at an earlier moment than the drive's end (held there or playing the kept drive).
    [[nodiscard]] bool behind() const;

    /// Going to a moment far away runs in slices, a frame's worth at a time (see frame()), so that
    /// the host stays responsive and shows how far it got. Any other input first stops it where
    /// it got, a consistent moment of the drive.
    [[nodiscard]] bool jumping() const { return jump_.has_value(); }
    /// How far the jump has got, 0 to 1.
    [[nodiscard]] double jumpProgress() const;
    /// What a host shows while jumping, in German: where to and how far it got ("" when not).
    [[nodiscard]] std::string jumpText() const;
    /// The jump stops at the moment it has reached (Esc while jumping, which then does nothing
    /// else).
    void cancelJump(std::int64_t realMs);
    /// Whether far jumps run in slices (the default); without, a jump runs whole at once, for a host
    /// that does not call frame() while one runs.
    void sliceJumps(bool on) { sliceJumps_ = on; }
    /// The work of one slice: so much drive time runs at most before the wall clock is looked at.
    static constexpr std::int64_t jumpSliceMs = 10'000;
    /// A frame's share of a jump, in wall-clock milliseconds.
    static constexpr int jumpFrameMs = 12;

    /// A take-over set aside what came after it, and undo() would bring that back.
    [[nodiscard]] bool canUndo() const { return aside_.has_value(); }
    /// Ctrl+Z: the drive as it was before the last take-over, held at the moment of the take-over.
    void undo(std::int64_t realMs);
    /// What the last take-over or undo did, in German, for the status; "" when there is nothing
    /// to tell. It counts up each time it changes.
    [[nodiscard]] const std::string& notice() const { return notice_; }
    [[nodiscard]] int noticeCount() const { return noticeCount_; }
    /// Told when a take-over (false) or its undo (true) is done, at the moment it holds: what lay
    /// after that moment was set aside, or is back. A view of the whole drive keeps it aside too.
    void onReplaced(std::function<void(bool undone)> replaced) { replaced_ = std::move(replaced); }
    /// Called when going back or forth replaced the model's state: the front end clears its map;
    /// the marks up to that moment are drawn again through drawOnMap right after.
    void onMapReset(std::function<void()> reset);
    /// Going back keeps its marks within a budget (Timeline::setMarkBudget), in every host: once a
    /// live drive passes it, its far past is forgotten and going back stops at the moment it
    /// happened, with a notice (told before `keep` is called). `keep` is called then: the front
    /// end keeps its map as it stands, and a map reset from then on starts from that map rather
    /// than from an empty one. A front end without it draws the map anew from the horizon on.
    void onMapHorizon(std::function<void()> keep);
    /// A replay whose marks pass the budget for going back forgets its far past as a live drive
    /// does. The marks of a state line still to come are kept apart, within the budget and in the
    /// temporary folder zelvora-script keeps them in; where they cannot be (see MarkLog), the
    /// replay fails there, as the script's run does at that state line (onReplayFailed).
    /// What a replay that stopped for good tells a person, in German; "" while nothing failed.
    /// The replay is held where it stopped, and play does not go on with it.
    [[nodiscard]] const std::string& failureWords() const { return failureWords_; }
    /// For a test or a benchmark: the budget of the marks kept for going back, in bytes.
    void setGoingBackBudget(std::size_t bytes) { timeline_.setMarkBudget(bytes); }
    /// For a test: the budget of the marks kept for a replay's next state line (MarkLog's).
    void setStateLineBudget(std::int64_t bytes) { stateMarks_.setBudget(bytes); }
    /// The drive as it stands now, as a script (what a --record file holds after going back); ""
    /// once its far past went with its commands (Timeline::maxCommands), more than a replay keeps.
    [[nodiscard]] std::string driveScript() const;
    /// Where the drive's script ends: its end, or the moment shown where that is later.
    [[nodiscard]] std::int64_t scriptEnd() const { return std::max(end_, session_.clock.now()); }
    /// Why the drive gives no link and no figures any more, in the language shown ("" while it
    /// does): its start went with its commands. A host says it where the link or the figures were asked for.
    [[nodiscard]] std::string linkRefused() const;
    [[nodiscard]] std::string figuresRefused() const;
    /// A live drive says so once when it comes within an eighth of the commands it keeps, while
    /// its link and its figures can still be saved.
    static constexpr std::size_t commandsWarnedAt = Timeline::maxCommands - Timeline::maxCommands / 8;
    /// Every interval's figures of the drive so far (live) or the whole recording, as CSV: for a
    /// German spreadsheet (the default), or in zelvora-script's machine format.
    [[nodiscard]] std::string intervalCsv(bool forSpreadsheet = true) const;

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
    /// Before an operator's command at the live end: the host's size, where it was applied while
    /// looking back, becomes part of the drive.
    void continueHere();
    /// An input that changes the model at an earlier moment: what comes after is set aside, the
    /// drive ends here, and the recorder gets the drive as it then stands.
    void takeOver();
    /// A command at the end of the drive, run at once.
    void addCommand(const DriveCommand& command);
    /// The drive's commands changed other than at its end.
    void commandsChanged();
    /// The simulated moment shown for drive time `drive` (the end at or past the drive's length).
    [[nodiscard]] std::int64_t momentAt(std::int64_t drive) const;
    /// Holds the demo at simulated time `target` (the session's clock), its state and map as the
    /// drive had them there; in the host's size unless `driveSize` (to play on from there).
    void goTo(std::int64_t realMs, std::int64_t target, bool driveSize = false);
    /// Runs the jump on for about a frame; ends it where it has reached its target.
    void continueJump(std::int64_t realMs);
    void finishJump(std::int64_t realMs);
    /// Draws the map anew after the session was put back.
    void redrawMap();
    /// The last width the drive gave the model (its last resize), or -1.
    [[nodiscard]] float driveWidth() const;
    void tell(std::string text);
    /// A replay that may be taken over becomes a live drive held at the moment shown.
    void becomeLive();
    /// At the live end, past the budget for going back: the far past is forgotten.
    void keepWithinBudget();
    /// In a replay: past the budget for going back its far past is forgotten; a replay that failed
    /// is held where it is. Answers whether it failed.
    bool replayStopped(std::int64_t realMs);
    /// The replay cannot go on (a state line ahead cannot keep its marks).
    void fail(const ReplayFailure& failure);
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
    bool keptPlay_ = false;        ///< playing the kept drive from an earlier moment (drive time)
    bool takeOverAllowed_ = false; ///< the operator may take a replay over
    bool startRunning_ = false;    ///< the timers ran when the drive began (or its kept part)
    std::int64_t keptFrom_ = -1;   ///< where the drive's kept commands begin, simulated (-1: its start)
    std::int64_t keptDrive_ = 0;   ///< the drive time there
    DriveTime drive_;
    /// What the last take-over set aside: the commands after it and the end it had.
    struct Aside {
        std::vector<DriveCommand> rest;
        std::int64_t at = 0;       ///< the simulated moment of the take-over
        std::size_t prefix = 0;    ///< the commands the drive had up to it
        std::int64_t end = 0;
    };
    std::optional<Aside> aside_;
    struct Jump {
        std::int64_t target = 0;  ///< simulated
        std::int64_t from = 0;    ///< simulated, where the run towards it began
        bool headless = false;    ///< run from a checkpoint: the map is drawn at the end
        bool driveSize = false;
    };
    std::optional<Jump> jump_;
    bool sliceJumps_ = true;
    bool commandsWarned_ = false;  ///< told that the drive nears the commands it keeps
    std::string notice_;
    std::string failureWords_;
    int noticeCount_ = 0;
    std::function<void(bool)> replaced_;
    bool headless_ = false;        ///< replaying the drive to a moment: nothing reaches the host
    bool overridden_ = false;      ///< held, the host's size applied over the drive's state
    SizeF inner_{0, 0};                       ///< the host's inner size
    bool shown_ = false;
    bool replayEnded_ = false;
    std::function<void()> mapReset_;
    std::function<void()> mapHorizon_;
    std::function<void(const ReplayFailure&)> replayFailed_;
    bool failed_ = false;
    /// The marks the drive drew for the first time while a state line lay ahead, since the last
    /// one printed: that line's, as zelvora-script keeps them.
    MarkLog stateMarks_;
    std::size_t logged_ = 0;     ///< marks the drive has drawn that stateMarks_ has seen
    std::size_t lastState_ = 0;  ///< one past the drive's last state command (0: none)
};

}  // namespace zelvora
