// SPDX-License-Identifier: MIT
#pragma once

// When the program speaks of its own accord, for every host: a change of cell with its new
// leader, the car leaving or entering the field, a pause, the end of a replay, and while driving
// a summary of both approaches every 15 s, or at once when asked. A reader cuts short what it is
// saying for what comes next, so nothing comes before the last utterance can have been said (2 s
// at least, longer for a long one): what comes meanwhile waits and is said together with what
// else waits (the newest of each kind), however often the car changes cells.

#include <cstdint>
#include <optional>
#include <string>

namespace zelvora {

class LiveSession;

/// What the spoken updates are made of, taken from the live session after each handler.
struct SpokenMoment {
    bool playing = false;
    bool replayEnded = false;
    bool closed = false;
    bool onField = true;
    int cell = -1;  ///< the measured cell, -1 before the first measurement
    int leader = -1;
    std::int64_t positionMs = 0;  ///< simulated time from the drive's start
    std::int64_t centralBase = 0;
    std::int64_t distributedBase = 0;
};

[[nodiscard]] SpokenMoment spokenMoment(const LiveSession& live);

class SpokenPace {
public:
    static constexpr std::int64_t gapMs = 2000;
    /// A reader at its usual rate says a character of ours in about this long, numbers spelt out
    /// (espeak-ng's German at its default rate: the summary in 10.1 s, a cell in 2.6 s).
    static constexpr std::int64_t msPerCharacter = 130;
    /// The summary itself takes some 10 s to say: this leaves room for the cells in between.
    static constexpr std::int64_t summaryEveryMs = 15000;

    /// How long after an utterance the next may come.
    [[nodiscard]] static std::int64_t holdAfter(const std::string& said);

    /// After every handler and frame, with the host's monotonic milliseconds.
    void observe(const SpokenMoment& moment, std::int64_t realMs);
    /// The summary key: the summary is said at once, with whatever else waits.
    void askSummary() { asked_ = true; }
    /// The operator changed something a reader must hear at once (the language): said first, at
    /// once, with whatever else waits. What waits was put in words before: it is put anew.
    void announce(std::string sentence);
    /// The utterance due now, if any; then it counts as said.
    [[nodiscard]] std::optional<std::string> take(std::int64_t realMs);
    /// When take will have something to say, if anything waits or the summary comes round.
    [[nodiscard]] std::optional<std::int64_t> due() const;

private:
    [[nodiscard]] bool summaryDue(std::int64_t realMs) const;

    std::optional<SpokenMoment> last_;
    std::string cell_, field_, stop_;  ///< what waits, the newest of each kind; empty for nothing
    std::string news_;                 ///< what the operator's change said, at once
    int toldCell_ = -1, toldLeader_ = -1;  ///< the cell and leader last put into words
    bool asked_ = false;
    std::optional<std::int64_t> freeAt_;  ///< when the last utterance can have been said
    std::int64_t summaryFrom_ = 0;  ///< the summary comes round every summaryEveryMs from here
};

}  // namespace zelvora
