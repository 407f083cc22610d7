// SPDX-License-Identifier: MIT
#include "live/live_session.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <sstream>

#include "core/key_codes.h"
#include "core/run_cycle.h"
#include "live/drive_script.h"
#include "script/interval_csv.h"
#include "script/mark_log.h"
#include "script/recorder.h"
#include "script/replay.h"
#include "script/replay_state_line.h"
#include "script/state_line.h"
#include "words/words.h"

namespace zelvora {

namespace {
namespace modifiers {
// The key codes of Shift, Ctrl and Alt, which a host gives the model as keys of their own.
constexpr std::int16_t shift = 16, control = 17, alt = 18;
}  // namespace modifiers

/// A replay's script as commands at their simulated times from `start`; answers its end.
std::int64_t replayCommands(const Replay& replay, std::int64_t start, std::vector<DriveCommand>& out)
{
    using Kind = DriveCommand::Kind;
    std::int64_t cursor = start;
    replay.forEachCommand([&](const ScriptLine& line) {
        DriveCommand c;
        c.time = cursor;
        switch (line.kind) {
        case ScriptLine::Kind::advance: cursor += line.count; return;
        case ScriptLine::Kind::key: c.kind = Kind::key; c.code = line.code; break;
        case ScriptLine::Kind::press: c = {Kind::press, line.code, 0, cursor, line.x, line.y}; break;
        case ScriptLine::Kind::resize: c = {Kind::resize, 0, 0, cursor, line.x, -1}; break;
        case ScriptLine::Kind::tickCar: c = {Kind::tickCar, 0, std::int32_t(line.count), cursor}; break;
        case ScriptLine::Kind::tickSystem: c = {Kind::tickSystem, 0, std::int32_t(line.count), cursor}; break;
        case ScriptLine::Kind::state: c.kind = Kind::state; break;
        default: return;
        }
        out.push_back(c);
    });
    return cursor;
}
}  // namespace

LiveSession::LiveSession(Host& frontEnd) : frontEnd_(frontEnd), session_(*this)
{
    // A long run between two paints (a far jump run whole, or headless) touches the form tick after
    // tick: past a few thousand rectangles the whole form is repainted instead, so that neither the
    // list nor the checkpoints that copy the form grow with the length of the run.
    session_.clock.afterTick = [this] {
        std::vector<RectF>& damage = session_.form.damage;
        if (damage.size() > 4096) damage.assign(1, RectF{0, 0, session_.form.scaleWidth, session_.form.scaleHeight});
    };
}

LiveSession::~LiveSession() = default;

SizeF LiveSession::measureText(const FontSpec& font, std::string_view text) const
{
    return frontEnd_.measureText(font, text);
}

void LiveSession::drawOnMap(const Mark& mark)
{
    if (timeline_.begun()) {
        // A mark the drive draws for the first time is kept for the state line ahead, if there is
        // one, as zelvora-script keeps it; drawn again after going back, it is that line's already.
        if (timeline_.marksDrawn() == logged_ && timeline_.next() < lastState_) {
            stateMarks_.add(mark);
            ++logged_;
            if (stateMarks_.failure() != MarkLog::Failure::none && !failed_) fail(replayFailureOf(stateMarks_));
        }
        timeline_.drawn(mark);
    }
    if (!headless_) frontEnd_.drawOnMap(mark);
}

void LiveSession::replay(std::unique_ptr<Replay> script, std::function<void(const std::string&)> stateLine)
{
    replay_ = std::move(script);
    stateLine_ = std::move(stateLine);
}

bool LiveSession::replaying() const { return replay_ != nullptr; }

std::int64_t LiveSession::replayDue() const { return timeline_.nextTime().value_or(end_); }

std::int64_t LiveSession::catchUp(std::int64_t realMs)
{
    // Any input stops a jump where it got.
    cancelJump(realMs);
    lastReal_ = realMs;
    if (held_) {
        realClock_.set(realMs, session_.clock.now());
        return session_.clock.now();
    }
    if (keptPlay_) {
        // The kept drive plays in drive time: its pauses pass at once, up to its end, where the
        // live drive goes on as it was.
        const std::int64_t drive = realClock_.simulated(realMs, true);
        const std::int64_t target = std::min(drive_.latest(drive), end_);
        timeline_.runTo(session_, std::max(target, session_.clock.now()),
                        [this](const DriveCommand& command, std::size_t index) { execute(command, index); });
        if (target >= end_) {
            keptPlay_ = false;
            realClock_.set(realMs, session_.clock.now());
            if (!session_.closed() && inner_.width > 0 &&
                (session_.form.scaleWidth != inner_.width || session_.form.scaleHeight != inner_.height))
                operatorCommand({DriveCommand::Kind::resize, 0, 0, 0, inner_.width, inner_.height});
        }
        return session_.clock.now();
    }
    const std::int64_t now = realClock_.simulated(realMs, session_.clock.anyEnabled());
    if (replay_ && shown_) {
        timeline_.advance(session_, std::min(now, replayDue()));
    } else {
        timeline_.advance(session_, now);
        if (timeline_.begun()) end_ = std::max(end_, session_.clock.now());
        keepWithinBudget();
    }
    return now;
}

void LiveSession::execute(const DriveCommand& c, std::size_t index)
{
    using Kind = DriveCommand::Kind;
    if (failed_) return;
    switch (c.kind) {
    case Kind::key: session_.key(c.code); break;
    case Kind::press: session_.press(c.code, c.x, c.y); break;
    case Kind::resize: session_.resize(c.x, c.y < 0 ? session_.form.scaleHeight : c.y); break;
    case Kind::tickCar: session_.tickCar(c.count); break;
    case Kind::tickSystem: session_.tickSystem(c.count); break;
    case Kind::state: {
        if (index < printedUpTo_) break;
        printedUpTo_ = index + 1;
        std::string line;
        if (const auto failure = replayStateLine(session_.form, stateMarks_, line)) return fail(*failure);
        if (stateLine_) stateLine_(line);
        break;
    }
    }
}

void LiveSession::fail(const ReplayFailure& failure)
{
    // Nothing of the replay runs after it: it is held there, and cannot be played on.
    failed_ = true;
    held_ = true;
    failureWords_ = fill(tr("Die Aufzeichnung lässt sich nicht weiter abspielen. %1"), {failure.german});
    if (replayFailed_) replayFailed_(failure);
}

void LiveSession::show(std::int64_t realMs, SizeF inner)
{
    if (shown_) return resize(realMs, inner);
    shown_ = true;
    inner_ = inner;
    const std::int64_t now = catchUp(realMs);
    timeline_.begin(session_);
    startRunning_ = session_.clock.anyEnabled();
    end_ = session_.clock.now();
    commandsChanged();
    if (!replay_) {
        operatorCommand({DriveCommand::Kind::resize, 0, 0, 0, inner.width, inner.height});
        return;
    }
    // A script without a leading resize plays at the width shown, as if it began with one. The
    // drive's commands are made once, in room of their exact size, and the replay lets its own go:
    // a large recording is held once, not two or three times.
    std::vector<DriveCommand> commands;
    commands.reserve(replay_->size() + 1);
    if (!replay_->startsWithResize())
        commands.push_back({DriveCommand::Kind::resize, 0, 0, session_.clock.now(), inner.width, inner.height});
    end_ = replayCommands(*replay_, session_.clock.now(), commands);
    replay_->releaseCommands();
    timeline_.load(std::move(commands));
    commandsChanged();
    stepReplay(now);
}

void LiveSession::commandsChanged()
{
    drive_.rebuild(keptFrom_ < 0 ? timeline_.start() : keptFrom_, timeline_.commands(), startRunning_, keptDrive_);
    const auto& commands = timeline_.commands();
    const auto last = std::find_if(commands.rbegin(), commands.rend(),
                                   [](const DriveCommand& c) { return c.kind == DriveCommand::Kind::state; });
    lastState_ = std::size_t(commands.rend() - last);
    // Where no state line can come any more (none ahead, none set aside), its marks are let go.
    if (lastState_ <= timeline_.next() && !aside_ && !failed_) stateMarks_.clear();
}

void LiveSession::addCommand(const DriveCommand& command)
{
    timeline_.add(command, [this](const DriveCommand& c, std::size_t index) { execute(c, index); });
    drive_.add(command);
    if (!commandsWarned_ && !replay_ && !timeline_.commandsForgotten() &&
        timeline_.commands().size() >= commandsWarnedAt) {
        commandsWarned_ = true;
        tell(std::string(tr("Die Fahrt ist bald zu lang, um sie ganz zu behalten: ihr Anfang geht dann verloren, "
                "mit ihm der Link und die Messwerte. Jetzt sichern!")));
    }
}

bool LiveSession::behind() const
{
    if (!timeline_.begun() || replay_ || session_.closed()) return false;
    return session_.clock.now() < end_ || timeline_.next() < timeline_.commands().size();
}

std::int64_t LiveSession::momentAt(std::int64_t drive) const
{
    if (drive <= drive_.at(timeline_.horizon())) return timeline_.horizon();
    if (drive >= duration()) return std::max(end_, session_.clock.now());
    return std::min(drive_.earliest(drive), std::max(end_, session_.clock.now()));
}

void LiveSession::resize(std::int64_t realMs, SizeF inner)
{
    cancelJump(realMs);
    inner_ = inner;
    if (!shown_ || replay_ || session_.closed()) return;
    if (keptPlay_) {
        // Playing the kept drive runs it at its own size: a new size holds it where it is.
        catchUp(realMs);
        keptPlay_ = false;
        held_ = true;
    }
    if (held_) {
        // Looking at a moment of the drive: the window takes the size, the drive goes on unchanged
        // until it is continued from here.
        session_.resize(inner.width, inner.height);
        overridden_ = true;
        return;
    }
    catchUp(realMs);
    operatorCommand({DriveCommand::Kind::resize, 0, 0, 0, inner.width, inner.height});
}

bool LiveSession::operatorCommand(DriveCommand c)
{
    if (session_.closed()) return false;
    c.time = session_.clock.now();
    if (behind()) takeOver();
    else continueHere();
    if (recorder_) {
        switch (c.kind) {
        case DriveCommand::Kind::key: recorder_->key(c.time, c.code); break;
        case DriveCommand::Kind::press: recorder_->press(c.time, c.code, c.x, c.y); break;
        case DriveCommand::Kind::resize: recorder_->resize(c.time, c.x); break;
        default: break;
        }
    }
    if (!timeline_.begun()) {
        // Before the host is shown the drive has not begun; what happens goes into its start.
        execute(c, 0);
        return true;
    }
    addCommand(c);
    end_ = session_.clock.now();
    keepWithinBudget();
    return true;
}

void LiveSession::continueHere()
{
    const bool differs = inner_.width > 0 && timeline_.begun() &&
                         (session_.form.scaleWidth != inner_.width || session_.form.scaleHeight != inner_.height);
    if (!overridden_ && !differs) return;
    overridden_ = false;
    const std::int64_t now = session_.clock.now();
    if (recorder_) recorder_->resize(now, inner_.width);
    addCommand({DriveCommand::Kind::resize, 0, 0, now, inner_.width, inner_.height});
}

void LiveSession::takeOver()
{
    const std::int64_t now = session_.clock.now();
    Aside aside;
    aside.at = now;
    aside.prefix = timeline_.next();
    aside.end = end_;
    aside.rest.assign(timeline_.commands().begin() + std::ptrdiff_t(timeline_.next()), timeline_.commands().end());
    timeline_.cut(session_);
    aside_ = std::move(aside);
    keptPlay_ = false;
    end_ = now;
    commandsChanged();
    if (replaced_) replaced_(false);
    // Past the drive's command bound the recording (full long before) holds its beginning as it is.
    if (recorder_ && !timeline_.commandsForgotten()) recorder_->rewrite(driveScript(), now);
    continueHere();
    tell(fill(tr("Ab %1 neu gefahren; was danach kam, ist beiseitegelegt. Rückgängig: Strg+Z"),
              {driveTimeText(position())}));
}

void LiveSession::undo(std::int64_t realMs)
{
    if (!aside_ || session_.closed() || replay_) return;
    catchUp(realMs);
    const Aside aside = std::move(*aside_);
    aside_.reset();
    keptPlay_ = false;
    const auto run = [this](const DriveCommand& command, std::size_t index) { execute(command, index); };
    timeline_.rewind(session_, aside.at, aside.prefix);
    headless_ = true;
    timeline_.runTo(session_, aside.at, run);
    headless_ = false;
    timeline_.load(aside.rest);
    end_ = aside.end;
    commandsChanged();
    if (replaced_) replaced_(true);
    held_ = true;
    redrawMap();
    if (recorder_ && !timeline_.commandsForgotten()) recorder_->rewrite(driveScript(), end_);
    realClock_.set(realMs, session_.clock.now());
    tell(fill(tr("Rückgängig gemacht: die Fahrt ist wieder %1 lang."), {driveTimeText(duration())}));
}

void LiveSession::keepWithinBudget()
{
    if (!(timeline_.overBudget() || timeline_.tooManyCommands()) || behind() || headless_ || replay_ ||
        session_.closed())
        return;
    if (timeline_.tooManyCommands()) {
        // The commands go too: the drive time goes on from where they end.
        const std::int64_t now = session_.clock.now();
        keptDrive_ = drive_.at(now);
        startRunning_ = drive_.runningAt(now);
        keptFrom_ = now;
        timeline_.forgetBefore(session_, true);
        commandsChanged();
        tell(fill(tr("Zurück geht es nun bis %1: die Fahrt ist zu lang, um sie ganz zu behalten (%2 Befehle). "
                     "Einen Link und die Messwerte gibt es für sie nicht mehr."),
                  {driveTimeText(position()), std::to_string(Timeline::maxCommands)}));
    } else {
        timeline_.forgetBefore(session_);
        tell(fill(tr("Zurück geht es nun bis %1: weiter zurück reicht der Speicher dafür (%2 MiB) nicht."),
                  {driveTimeText(position()), std::to_string(timeline_.markBudget() >> 20)}));
    }
    aside_.reset();
    // The host keeps its map as it stands: going back starts from it.
    if (mapHorizon_) mapHorizon_();
}

bool LiveSession::replayStopped(std::int64_t realMs)
{
    if (!replay_) return false;
    if (failed_) {
        if (jump_) finishJump(realMs);
        held_ = true;
        return true;
    }
    // As a live drive, a replay forgets its far past past the budget (its state lines keep their
    // marks apart, as zelvora-script does).
    if (timeline_.overBudget() && timeline_.atFront(session_)) {
        timeline_.forgetBefore(session_);
        aside_.reset();
        tell(fill(tr("Zurück geht es nun bis %1: weiter zurück reicht der Speicher dafür (%2 MiB) nicht."),
                  {driveTimeText(position()), std::to_string(timeline_.markBudget() >> 20)}));
        if (mapHorizon_ && !headless_) mapHorizon_();
    }
    return false;
}

void LiveSession::becomeLive()
{
    // The replay becomes the operator's drive at the moment shown, in the host's size; its rest
    // is the kept drive, which the operator's command then takes over.
    const bool atEnd = !timeline_.nextTime() && session_.clock.now() >= end_;
    replay_.reset();
    replayEnded_ = true;
    held_ = !atEnd || held_;
    overridden_ = inner_.width > 0 &&
                  (session_.form.scaleWidth != inner_.width || session_.form.scaleHeight != inner_.height);
    if (overridden_) session_.resize(inner_.width, inner_.height);
}

void LiveSession::tell(std::string text)
{
    notice_ = std::move(text);
    ++noticeCount_;
}

float LiveSession::driveWidth() const
{
    const auto& commands = timeline_.commands();
    for (auto c = commands.rbegin(); c != commands.rend(); ++c)
        if (c->kind == DriveCommand::Kind::resize) return c->x;
    return -1;
}

void LiveSession::key(std::int64_t realMs, std::int16_t code, std::int16_t shift)
{
    if (jump_ && code == keys::escape) return cancelJump(realMs);
    cancelJump(realMs);
    const bool modifier = code == modifiers::shift || code == modifiers::control || code == modifiers::alt;
    if (replay_) {
        if (code == keys::space) return playPause(realMs);
        if (code != keys::escape) {
            if (!takeOverAllowed_ || modifier || !shown_ || session_.closed() || !failureWords_.empty()) return;
            catchUp(realMs);
            becomeLive();
            operatorCommand({DriveCommand::Kind::key, code});
            return;
        }
        catchUp(realMs);
        session_.key(code, shift);
        finishReplay();
        return;
    }
    // At an earlier moment or held, Space plays on from there; a modifier changes nothing there.
    if ((held_ || keptPlay_) && code == keys::space) return playPause(realMs);
    if (modifier && (behind() || keptPlay_)) return;
    if ((held_ || keptPlay_) && code == keys::escape && live()) {
        // Ending the demo while looking back keeps the whole drive: the end is recorded after it,
        // in the size the window has then.
        if (recorder_) {
            if (inner_.width > 0 && driveWidth() != inner_.width) recorder_->resize(end_, inner_.width);
            recorder_->key(end_, code);
        }
        held_ = false;
        keptPlay_ = false;
        session_.key(code, shift);
        return;
    }
    catchUp(realMs);
    operatorCommand({DriveCommand::Kind::key, code});
}

bool LiveSession::press(std::int64_t realMs, std::int16_t button, float x, float y, std::int16_t shift)
{
    cancelJump(realMs);
    if (session_.closed() || !session_.form.isOnSurface(x, y)) return false;
    if (replay_) {
        if (!takeOverAllowed_ || !shown_ || !failureWords_.empty()) return false;
        catchUp(realMs);
        becomeLive();
        return operatorCommand({DriveCommand::Kind::press, button, 0, 0, x, y});
    }
    (void)shift;  // the model's mouse handler takes no modifiers
    catchUp(realMs);
    return operatorCommand({DriveCommand::Kind::press, button, 0, 0, x, y});
}

void LiveSession::end(std::int64_t realMs)
{
    if (session_.closed()) return;
    if (replay_) {
        catchUp(realMs);
        session_.key(keys::escape);
        finishReplay();
        return;
    }
    key(realMs, keys::escape);
}

void LiveSession::frame(std::int64_t realMs)
{
    if (jump_) return continueJump(realMs);
    const std::int64_t now = catchUp(realMs);
    if (replay_ && shown_ && !held_) stepReplay(now);
}

void LiveSession::stepReplay(std::int64_t now)
{
    const auto run = [this](const DriveCommand& command, std::size_t index) { execute(command, index); };
    timeline_.runTo(session_, std::min(now, end_), run);
    if (replayStopped(now)) return;
    // Once the script has closed the window no time passes for it: the rest runs at once, and
    // its state lines print what was drawn before the close, as the headless runner prints them.
    if (session_.closed()) timeline_.runTo(session_, end_, run);
    const bool finished = !timeline_.nextTime() && session_.clock.now() >= end_;
    if (finished || session_.closed()) finishReplay();
}

void LiveSession::finishReplay()
{
    replay_.reset();
    replayEnded_ = true;
    held_ = false;
    // The window is the operator's again: the model takes the host's own size. The drive goes on
    // from the replay's, so that going back can still reach its moments.
    timeline_.cut(session_);
    end_ = session_.clock.now();
    commandsChanged();
    if (!session_.closed() && inner_.width > 0) addCommand({DriveCommand::Kind::resize, 0, 0, end_, inner_.width, inner_.height});
}

LiveSession::Wake LiveSession::wake() const
{
    if (jump_) return {Wake::Kind::everyFrame, 0};
    if (session_.closed() || held_) return {};
    if (keptPlay_ || session_.clock.anyEnabled()) return {Wake::Kind::everyFrame, 0};
    if (replay_ && shown_) {
        // Nothing runs until the replay's next command: wake when the host's clock reaches it.
        const std::int64_t wait = std::max<std::int64_t>(0, replayDue() - session_.clock.now());
        return {Wake::Kind::at, lastReal_ + realClock_.realFor(wait)};
    }
    return {};
}

// ---- time in the teacher's hands ----------------------------------------------------------------

int LiveSession::speedPercent() const { return realClock_.percent(); }

void LiveSession::slower(std::int64_t realMs)
{
    catchUp(realMs);
    const auto& s = RealTimeClock::speeds;
    const auto at = std::find(s.begin(), s.end(), realClock_.percent());
    if (at != s.begin() && at != s.end()) realClock_.setPercent(*(at - 1));
}

void LiveSession::faster(std::int64_t realMs)
{
    catchUp(realMs);
    const auto& s = RealTimeClock::speeds;
    const auto at = std::find(s.begin(), s.end(), realClock_.percent());
    if (at != s.end() && at + 1 != s.end()) realClock_.setPercent(*(at + 1));
}

bool LiveSession::playing() const
{
    if (session_.closed() || held_) return false;
    if (keptPlay_) return true;
    return replay_ ? true : session_.clock.anyEnabled();
}

void LiveSession::playPause(std::int64_t realMs)
{
    if (session_.closed()) return;
    catchUp(realMs);
    if (replay_) {
        if (!failureWords_.empty()) return;  // a failed replay stays where it stopped
        held_ = !held_;
        realClock_.set(realMs, session_.clock.now());
        return;
    }
    if (keptPlay_) {
        keptPlay_ = false;
        held_ = true;
        realClock_.set(realMs, session_.clock.now());
        return;
    }
    if (held_ && behind()) {
        // The kept drive plays from here, in its own size, at the speed chosen, in drive time.
        if (overridden_) goTo(realMs, session_.clock.now(), true);
        held_ = false;
        keptPlay_ = true;
        realClock_.set(realMs, drive_.at(session_.clock.now()));
        return;
    }
    if (!held_) {
        operatorCommand({DriveCommand::Kind::key, keys::space});
        return;
    }
    // Held at the end: the drive goes on from it, running again if it ran there.
    continueHere();
    held_ = false;
    if (!session_.clock.anyEnabled()) operatorCommand({DriveCommand::Kind::key, keys::space});
    realClock_.set(realMs, session_.clock.now());
}

void LiveSession::stepForward(std::int64_t realMs)
{
    if (session_.closed() || !timeline_.begun()) return;
    catchUp(realMs);
    const std::int64_t now = session_.clock.now();
    if (replay_ || behind() || keptPlay_) {
        keptPlay_ = false;
        return goTo(realMs, momentAt(drive_.at(now) + clock::systemPeriodMs));
    }
    // A running demo is paused first; then one interval of running, and paused again.
    if (session_.clock.anyEnabled()) operatorCommand({DriveCommand::Kind::key, keys::space});
    operatorCommand({DriveCommand::Kind::key, keys::space});
    timeline_.advance(session_, now + clock::systemPeriodMs);
    end_ = session_.clock.now();
    operatorCommand({DriveCommand::Kind::key, keys::space});
    held_ = true;
    realClock_.set(realMs, session_.clock.now());
}

void LiveSession::stepBack(std::int64_t realMs)
{
    if (session_.closed() || !timeline_.begun()) return;
    catchUp(realMs);
    goTo(realMs, momentAt(drive_.at(session_.clock.now()) - clock::systemPeriodMs));
}

void LiveSession::seek(std::int64_t realMs, std::int64_t driveMs)
{
    if (session_.closed() || !timeline_.begun()) return;
    catchUp(realMs);
    goTo(realMs, momentAt(std::clamp<std::int64_t>(driveMs, 0, duration())));
}

void LiveSession::toStart(std::int64_t realMs) { seek(realMs, 0); }

void LiveSession::toEnd(std::int64_t realMs) { seek(realMs, duration()); }

void LiveSession::goTo(std::int64_t realMs, std::int64_t target, bool driveSize)
{
    held_ = true;
    keptPlay_ = false;
    Jump jump{target, session_.clock.now(), false, driveSize};
    const std::int64_t now = session_.clock.now();
    // Far forward in a drive already run, from its checkpoint nearest the target.
    const bool far = drive_.at(target) - drive_.at(now) > jumpSliceMs && timeline_.checkpointBefore(target) > now;
    if (target < now || overridden_ || far) {
        // Back: from the nearest checkpoint, nothing reaching the host until the moment is there.
        timeline_.restore(session_, target);
        jump.from = session_.clock.now();
        jump.headless = true;
        headless_ = true;
    }
    // Forward the drive runs on from here, drawing as it goes.
    jump_ = jump;
    continueJump(realMs);
}

void LiveSession::continueJump(std::int64_t realMs)
{
    if (!jump_) return;
    const auto run = [this](const DriveCommand& command, std::size_t index) { execute(command, index); };
    const auto began = std::chrono::steady_clock::now();
    do {
        // A slice is so much drive time: paused stretches, however long, cost nothing.
        const std::int64_t sliceEnd = drive_.latest(drive_.at(session_.clock.now()) + jumpSliceMs);
        const std::int64_t to = std::min(jump_->target, std::max(sliceEnd, session_.clock.now() + 1));
        timeline_.runTo(session_, to, run);
        if (to >= jump_->target || session_.closed()) return finishJump(realMs);
        if (replayStopped(realMs)) return;
    } while (!sliceJumps_ || std::chrono::steady_clock::now() - began < std::chrono::milliseconds(jumpFrameMs));
    realClock_.set(realMs, session_.clock.now());
}

void LiveSession::finishJump(std::int64_t realMs)
{
    const Jump jump = *jump_;
    jump_.reset();
    const auto run = [this](const DriveCommand& command, std::size_t index) { execute(command, index); };
    if (jump.headless) {
        headless_ = false;
        overridden_ = false;
        redrawMap();
        // The window keeps the host's size, whatever size the drive had at that moment.
        if (!jump.driveSize && !replay_ && inner_.width > 0 &&
            (session_.form.scaleWidth != inner_.width || session_.form.scaleHeight != inner_.height)) {
            session_.resize(inner_.width, inner_.height);
            overridden_ = true;
        }
    }
    if (replay_ && session_.closed()) timeline_.runTo(session_, end_, run);
    realClock_.set(realMs, session_.clock.now());
    if (replay_ && session_.closed()) finishReplay();
}

void LiveSession::cancelJump(std::int64_t realMs)
{
    if (jump_) finishJump(realMs);
}

std::string LiveSession::jumpText() const
{
    if (!jump_) return {};
    const int percent = int(jumpProgress() * 100);
    return fill(tr("Gehe zu %1 … %2 %% (Esc bricht ab)"),
                {driveTimeText(drive_.at(jump_->target)), std::to_string(std::clamp(percent, 0, 99))});
}

double LiveSession::jumpProgress() const
{
    if (!jump_) return 1;
    const std::int64_t from = drive_.at(jump_->from), to = drive_.at(jump_->target);
    if (to <= from) return 1;
    return double(drive_.at(session_.clock.now()) - from) / double(to - from);
}

void LiveSession::redrawMap()
{
    session_.form.damage.clear();
    session_.form.damage.push_back({0, 0, session_.form.scaleWidth, session_.form.scaleHeight});
    if (mapReset_) mapReset_();
    // The host's map starts from what it kept at the horizon.
    const std::vector<Mark>& marks = timeline_.marks();
    for (std::size_t i = timeline_.marksBefore(); i < timeline_.marksDrawn(); ++i)
        frontEnd_.drawOnMap(marks[i - timeline_.marksBefore()]);
}

std::int64_t LiveSession::position() const { return timeline_.begun() ? drive_.at(session_.clock.now()) : 0; }

std::int64_t LiveSession::duration() const
{
    if (!timeline_.begun()) return 0;
    return drive_.at(std::max(end_, session_.clock.now()));
}

void LiveSession::onMapReset(std::function<void()> reset) { mapReset_ = std::move(reset); }

void LiveSession::onMapHorizon(std::function<void()> keep) { mapHorizon_ = std::move(keep); }

std::string LiveSession::driveScript() const
{
    if (timeline_.commandsForgotten()) return {};
    std::ostringstream out;
    Recorder script(out);
    // A drive's first command is its first size, at its start: the sizes before anything else
    // happens are written as the last of them, there, as the live recording writes them.
    const auto& commands = timeline_.commands();
    if (commands.empty() || commands.front().time > timeline_.start()) script.pass(timeline_.start());
    for (const DriveCommand& c : timeline_.commands()) recordCommand(script, c);
    script.pass(scriptEnd());
    return out.str();
}

std::string LiveSession::linkRefused() const
{
    if (!timeline_.commandsForgotten()) return {};
    return std::string(tr("Für diese Fahrt gibt es keinen Link mehr: sie ist zu lang geworden, ihr Anfang ist nicht mehr gespeichert."));
}

std::string LiveSession::figuresRefused() const
{
    if (!timeline_.commandsForgotten()) return {};
    return std::string(tr("Die Messwerte lassen sich nicht mehr speichern: die Fahrt ist zu lang geworden, ihr Anfang ist nicht mehr gespeichert."));
}

std::string LiveSession::intervalCsv(bool forSpreadsheet) const
{
    std::istringstream script(driveScript());
    std::ostringstream csv, errors;
    writeIntervalCsv(script, csv, errors, forSpreadsheet ? CsvForm::spreadsheet : CsvForm::machine);
    return csv.str();
}

}  // namespace zelvora
