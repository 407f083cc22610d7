// SPDX-License-Identifier: MIT
#include "live/timeline.h"

#include <algorithm>

namespace zelvora {

namespace {
std::size_t stringBytes(const std::string& s) { return s.capacity() > 15 ? s.capacity() + 1 : 0; }

std::size_t formBytes(const FrmMain& form)
{
    std::size_t bytes = sizeof(FrmMain) + stringBytes(form.caption);
    for (const Label* label : form.labels()) bytes += stringBytes(label->caption) + stringBytes(label->font.face);
    return bytes + form.damage.capacity() * sizeof(RectF);
}
}  // namespace

void Timeline::begin(const Session& session)
{
    start_ = session.clock.now();
    take(session);
}

std::optional<std::int64_t> Timeline::nextTime() const
{
    if (next_ < commands_.size()) return commands_[next_].time;
    return std::nullopt;
}

void Timeline::load(const std::vector<DriveCommand>& commands)
{
    commands_.insert(commands_.end(), commands.begin(), commands.end());
}

void Timeline::load(std::vector<DriveCommand>&& commands)
{
    if (commands_.empty()) commands_ = std::move(commands);
    else load(commands);
}

void Timeline::add(const DriveCommand& command, const Execute& execute)
{
    commands_.resize(next_);
    if (commands_.size() == commands_.capacity()) {
        // Doubling up to the bound, past it (until the far past goes, at the next frame) a little
        // more at a time, so that the bound holds within a few pages.
        const std::size_t cap = commands_.capacity();
        commands_.reserve(cap < maxCommands ? std::min(std::max<std::size_t>(2 * cap, 1024), maxCommands)
                                            : cap + 4096);
    }
    commands_.push_back(command);
    execute(command, next_);
    ++next_;
}

void Timeline::drawn(const Mark& mark)
{
    if (drawn_ == marksBase_ + marks_.size()) {
        // Up to the budget the usual doubling; past it (until the far past is forgotten, at the
        // next frame) a little more at a time, so that the budget holds within a few pages.
        if (marks_.size() == marks_.capacity()) {
            const std::size_t budget = markBudget_ / sizeof(Mark) + 1;
            const std::size_t cap = marks_.capacity();
            marks_.reserve(cap < budget ? std::min(std::max<std::size_t>(2 * cap, 1024), budget) : cap + 4096);
        }
        marks_.push_back(mark);
    }
    ++drawn_;
}

void Timeline::forgetBefore(const Session& session, bool commandsToo)
{
    checkpoints_.clear();
    checkpoints_.shrink_to_fit();
    if (commandsToo) {
        // Those not run yet stay (none, at the live end).
        commands_.erase(commands_.begin(), commands_.begin() + std::ptrdiff_t(next_));
        commands_.shrink_to_fit();
        commandsBefore_ += next_;
        next_ = 0;
    }
    marks_.clear();
    marks_.shrink_to_fit();
    marksBase_ = drawn_;
    // The grid goes on from the drive's start, as wide as it had become.
    take(session);
}

void Timeline::take(const Session& session)
{
    Checkpoint cp{session.form, session.clock.phases(), next_, drawn_};
    cp.form.damage.clear();
    cp.form.damage.shrink_to_fit();
    checkpoints_.push_back(std::move(cp));
    if (checkpoints_.size() > maxCheckpoints) thin();
}

void Timeline::thin()
{
    every_ *= 2;
    std::size_t kept = 1;  // the drive's start stays
    for (std::size_t i = 1; i < checkpoints_.size(); ++i) {
        if ((checkpoints_[i].phases.now - start_) % every_ != 0) continue;
        if (kept != i) checkpoints_[kept] = std::move(checkpoints_[i]);
        ++kept;
    }
    checkpoints_.erase(checkpoints_.begin() + std::ptrdiff_t(kept), checkpoints_.end());
}

void Timeline::advance(Session& session, std::int64_t time)
{
    if (!begun()) return session.advanceTo(time);
    for (;;) {
        if (session.closed()) break;
        // Where the drive has its checkpoints already (run again after going back), straight on
        // past them; beyond them, one on each point of the grid where anything happens.
        const Checkpoint& last = checkpoints_.back();
        const std::int64_t now = session.clock.now();
        const std::int64_t from = std::max(now, last.phases.now);
        const std::int64_t grid = start_ + ((from - start_) / every_ + 1) * every_;
        if (grid > time) break;
        // Nothing to keep where nothing happens (paused, however long): straight to `time`.
        if (now >= last.phases.now && last.next == next_ && !session.clock.anyEnabled()) break;
        session.advanceTo(grid);
        if (!session.closed()) take(session);
    }
    session.advanceTo(time);
}

void Timeline::runTo(Session& session, std::int64_t time, const Execute& execute)
{
    while (next_ < commands_.size() && commands_[next_].time <= time) {
        const DriveCommand& c = commands_[next_];
        advance(session, c.time);
        execute(c, next_);
        ++next_;
    }
    advance(session, time);
}

std::int64_t Timeline::checkpointBefore(std::int64_t time) const
{
    auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), time,
                                  [](std::int64_t t, const Checkpoint& cp) { return t < cp.phases.now; });
    return (after == checkpoints_.begin() ? checkpoints_.front() : *(after - 1)).phases.now;
}

void Timeline::restore(Session& session, std::int64_t time)
{
    auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), time,
                                  [](std::int64_t t, const Checkpoint& cp) { return t < cp.phases.now; });
    const Checkpoint& cp = after == checkpoints_.begin() ? checkpoints_.front() : *(after - 1);
    session.form = cp.form;
    session.clock.restore(cp.phases);
    next_ = cp.next;
    drawn_ = cp.marks;
}

bool Timeline::cut(const Session& session)
{
    const bool dropped = next_ < commands_.size();
    commands_.resize(next_);
    marks_.resize(std::min(marks_.size(), drawn_ - marksBase_));
    const std::int64_t now = session.clock.now();
    // The first checkpoint stays: it is the drive's start.
    while (checkpoints_.size() > 1 && (checkpoints_.back().phases.now > now || checkpoints_.back().next > next_))
        checkpoints_.pop_back();
    return dropped;
}

void Timeline::rewind(Session& session, std::int64_t time, std::size_t commands)
{
    while (checkpoints_.size() > 1 && (checkpoints_.back().phases.now > time || checkpoints_.back().next > commands))
        checkpoints_.pop_back();
    const Checkpoint& cp = checkpoints_.back();
    session.form = cp.form;
    session.clock.restore(cp.phases);
    next_ = cp.next;
    drawn_ = cp.marks;
    commands_.resize(std::min(commands_.size(), commands));
    marks_.resize(std::min(marks_.size(), drawn_ - marksBase_));
}

std::size_t Timeline::checkpointBytes() const
{
    std::size_t bytes = checkpoints_.capacity() * sizeof(Checkpoint);
    for (const Checkpoint& cp : checkpoints_) bytes += formBytes(cp.form) - sizeof(FrmMain);
    return bytes;
}

}  // namespace zelvora
