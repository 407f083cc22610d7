// SPDX-License-Identifier: MIT
#pragma once

// A drive through time: every command that reached the model with the simulated time it ran at,
// every mark drawn on the map, and now and then a checkpoint (a copy of the window model with the
// scheduler's phases). The model is deterministic to the bit, so any moment of the drive is reached
// again by restoring the nearest checkpoint before it and running the drive's commands from there.
// A moment includes the commands that ran at its very millisecond.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/session.h"
#include "script/script_reader.h"

namespace zelvora {

struct DriveCommand {
    enum class Kind : std::uint8_t { key, press, resize, tickCar, tickSystem, state };
    Kind kind = Kind::key;
    std::int16_t code = 0;   ///< key code or button
    std::int32_t count = 0;  ///< ticks of a direct tick (a script's count is at most 2^31 - 1)
    std::int64_t time = 0;   ///< the session's simulated time it runs at
    float x = 0, y = 0;      ///< a press's point; a resize's width and height (a negative height
                             ///< keeps the window's height, as a script's resize does)
};
static_assert(sizeof(DriveCommand) <= 24, "a drive of a held key keeps 24 bytes a command");

class Timeline {
public:
    /// Checkpoints lie on a grid of simulated time from the drive's start, this far apart, where
    /// anything has happened since the one before. A drive that would need more than
    /// `maxCheckpoints` keeps every second one and a grid twice as wide, so that a drive of
    /// hours takes no more memory than one of about twenty minutes, and going back in it runs a
    /// few seconds more.
    static constexpr std::int64_t checkpointEveryMs = 2000;
    static constexpr std::size_t maxCheckpoints = 600;
    /// Runs a command on the session; `index` is its place in the drive.
    using Execute = std::function<void(const DriveCommand&, std::size_t index)>;

    /// The drive begins with the session as it stands: the first checkpoint.
    void begin(const Session& session);
    [[nodiscard]] bool begun() const { return !checkpoints_.empty(); }
    [[nodiscard]] std::int64_t start() const { return start_; }

    [[nodiscard]] const std::vector<DriveCommand>& commands() const { return commands_; }
    /// How many commands the session has run: its place in the drive.
    [[nodiscard]] std::size_t next() const { return next_; }
    /// The time of the next command not yet run.
    [[nodiscard]] std::optional<std::int64_t> nextTime() const;
    /// Commands known before they run (a replay's script), after all there are.
    void load(const std::vector<DriveCommand>& commands);
    /// As above; a drive with no commands yet takes them over without a copy.
    void load(std::vector<DriveCommand>&& commands);
    /// A new command at the end of the drive, run at once (the session has run all before it).
    void add(const DriveCommand& command, const Execute& execute);

    /// The session drew a mark; it is kept when the drive had not drawn it before.
    void drawn(const Mark& mark);
    [[nodiscard]] std::size_t marksDrawn() const { return drawn_; }
    /// The marks kept: those drawn from the horizon on (marksBefore() were drawn before it).
    [[nodiscard]] const std::vector<Mark>& marks() const { return marks_; }
    [[nodiscard]] std::size_t marksBefore() const { return marksBase_; }

    /// Going back keeps so many bytes of marks at most (some twenty-six hours of a running demo);
    /// past that the drive's far past is forgotten (see forgetBefore).
    static constexpr std::size_t defaultMarkBudget = std::size_t(256) << 20;
    void setMarkBudget(std::size_t bytes) { markBudget_ = bytes; }
    [[nodiscard]] std::size_t markBudget() const { return markBudget_; }
    [[nodiscard]] bool overBudget() const { return marks_.size() * sizeof(Mark) > markBudget_; }
    /// The drive keeps at most so many commands, the most a recording of it holds and a replay
    /// keeps (some 38 hours of a held key, 32 bytes each); past that the far past is forgotten
    /// with its commands (see forgetBefore).
    static constexpr std::size_t maxCommands = scriptLimits::replayCommands;
    [[nodiscard]] bool tooManyCommands() const { return commands_.size() >= maxCommands; }
    /// Going back reaches no moment before the session's: it is the drive's horizon, its first
    /// checkpoint, and the marks and checkpoints before it go. The commands stay (they are the
    /// drive's script) unless `commandsToo`. The session has run the whole drive.
    void forgetBefore(const Session& session, bool commandsToo = false);
    /// Commands before the horizon were forgotten: the drive from its start is no longer at hand.
    [[nodiscard]] bool commandsForgotten() const { return commandsBefore_ > 0; }
    /// The session stands at the furthest moment the drive has run to (nothing run after it yet).
    [[nodiscard]] bool atFront(const Session& session) const
    {
        return drawn_ == marksBase_ + marks_.size() && !checkpoints_.empty() &&
               checkpoints_.back().phases.now <= session.clock.now();
    }
    /// The earliest moment going back reaches (the drive's start until something was forgotten).
    [[nodiscard]] std::int64_t horizon() const { return checkpoints_.empty() ? start_ : checkpoints_.front().phases.now; }

    /// Lets the session's time pass to `time`, taking the checkpoints due on the way.
    void advance(Session& session, std::int64_t time);
    /// Runs every command due by `time`, each at its own time, then lets time pass to `time`.
    void runTo(Session& session, std::int64_t time, const Execute& execute);
    /// The simulated time of the latest checkpoint at or before `time`.
    [[nodiscard]] std::int64_t checkpointBefore(std::int64_t time) const;
    /// Puts the session back to the latest checkpoint at or before `time` (never before the horizon).
    void restore(Session& session, std::int64_t time);
    /// The drive ends where the session stands: the commands it has not run, the marks it has not
    /// drawn and the checkpoints after it are dropped. Answers whether a command was dropped.
    bool cut(const Session& session);
    /// Puts the session back to the latest checkpoint at or before `time` that the drive's first
    /// `commands` commands reach, and drops everything after it: the drive is those commands, to
    /// be run on from there (runTo) and continued with load().
    void rewind(Session& session, std::int64_t time, std::size_t commands);

    [[nodiscard]] std::size_t checkpointCount() const { return checkpoints_.size(); }
    /// The memory the checkpoints and the marks take, in bytes (a close estimate).
    [[nodiscard]] std::size_t checkpointBytes() const;
    [[nodiscard]] std::size_t markBytes() const { return marks_.capacity() * sizeof(Mark); }

private:
    struct Checkpoint {
        FrmMain form;
        TickScheduler::Phases phases;
        std::size_t next;
        std::size_t marks;
    };
    void take(const Session& session);
    /// Every second checkpoint goes, and the grid is twice as wide.
    void thin();

    std::vector<DriveCommand> commands_;
    std::vector<Mark> marks_;
    std::vector<Checkpoint> checkpoints_;
    std::int64_t start_ = 0;
    std::int64_t every_ = checkpointEveryMs;
    std::size_t next_ = 0;
    std::size_t drawn_ = 0;       ///< marks the session has drawn
    std::size_t marksBase_ = 0;   ///< marks drawn before the horizon, no longer kept
    std::size_t commandsBefore_ = 0;  ///< commands run before the horizon, no longer kept
    std::size_t markBudget_ = defaultMarkBudget;
};

}  // namespace zelvora
