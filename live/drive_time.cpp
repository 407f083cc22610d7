// SPDX-License-Identifier: MIT
#include "live/drive_time.h"

#include "words/number_format.h"

#include <algorithm>

#include "core/key_codes.h"

namespace zelvora {

std::string driveTimeText(std::int64_t ms) { return simulatedTimeText(ms); }

void DriveTime::rebuild(std::int64_t start, const std::vector<DriveCommand>& commands, bool running,
                        std::int64_t drive)
{
    switches_.assign(1, Switch{start, drive, running});
    closed_ = false;
    for (const DriveCommand& c : commands) add(c);
}

void DriveTime::add(const DriveCommand& c)
{
    // After Escape the timers stay off, so a later Space must not start a run again. Before the
    // first rebuild there is no switch to build on.
    if (closed_ || switches_.empty() || c.kind != DriveCommand::Kind::key) return;
    const bool running = switches_.back().running;
    if (c.code == keys::escape) {
        closed_ = true;
        // A drive already paused at Escape needs no new switch, as its drive time stands still
        // anyway.
        if (running) switches_.push_back({c.time, at(c.time), false});
    } else if (c.code == keys::space) {
        // at() still reads the run or pause before this one, so it must come before the push.
        // Running from 0, Space at 5000 stores drive 5000, Space at 9000 again 5000; at(10000) is
        // then 5000 + 1000 = 6000.
        switches_.push_back({c.time, at(c.time), !running});
    }
}

const DriveTime::Switch& DriveTime::before(std::int64_t sim) const
{
    // Of several switches at the same moment the last one counts, as upper_bound passes them all.
    auto after = std::upper_bound(switches_.begin(), switches_.end(), sim,
                                  [](std::int64_t t, const Switch& s) { return t < s.sim; });
    return after == switches_.begin() ? switches_.front() : *(after - 1);
}

std::int64_t DriveTime::at(std::int64_t sim) const
{
    if (switches_.empty()) return 0;
    const Switch& s = before(sim);
    return s.drive + (s.running ? std::max<std::int64_t>(0, sim - s.sim) : 0);
}

bool DriveTime::runningAt(std::int64_t sim) const { return !switches_.empty() && before(sim).running; }

std::int64_t DriveTime::earliest(std::int64_t drive) const
{
    if (switches_.empty()) return 0;
    if (drive <= 0) return switches_.front().sim;
    // A pause and the run after it share one drive time; lower_bound lands on the pause. In the
    // example of add(), earliest(5000) is 5000, while latest(5000) is 9000.
    auto first = std::lower_bound(switches_.begin(), switches_.end(), drive,
                                  [](const Switch& s, std::int64_t d) { return s.drive < d; });
    if (first == switches_.end()) {
        const Switch& last = switches_.back();
        return last.running ? last.sim + (drive - last.drive) : last.sim;
    }
    if (first->drive == drive) return first->sim;
    // Reached inside the run that the switch before it began.
    const Switch& run = *(first - 1);
    return run.sim + (drive - run.drive);
}

std::int64_t DriveTime::latest(std::int64_t drive) const
{
    if (switches_.empty()) return 0;
    auto after = std::upper_bound(switches_.begin(), switches_.end(), drive,
                                  [](std::int64_t d, const Switch& s) { return d < s.drive; });
    const Switch& s = *(after - 1);  // the first switch is at drive time 0
    // Paused with no switch after it, the drive time stays put for good, so no last moment exists.
    // Callers cap the result, as catchUp does with the drive's end.
    if (after == switches_.end() && !s.running) return unbounded;
    return s.sim + (s.running ? drive - s.drive : 0);
}

}  // namespace zelvora
