// SPDX-License-Identifier: MIT
#include "live/live_session.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "core/key_codes.h"
#include "script/recorder.h"
#include "script/replay.h"

namespace zelvora {

LiveSession::LiveSession(Host& frontEnd) : frontEnd_(frontEnd), session_(*this) {}

LiveSession::~LiveSession() = default;

SizeF LiveSession::measureText(const FontSpec& font, std::string_view text) const
{
    return frontEnd_.measureText(font, text);
}

void LiveSession::drawOnMap(const Mark& mark)
{
    if (replay_) replay_->marks().add(mark);  // for the replay's next state line
    frontEnd_.drawOnMap(mark);
}

void LiveSession::replay(std::unique_ptr<Replay> script, std::function<void(const std::string&)> stateLine)
{
    replay_ = std::move(script);
    stateLine_ = std::move(stateLine);
}

bool LiveSession::replaying() const { return replay_ != nullptr; }

std::int64_t LiveSession::catchUp(std::int64_t realMs)
{
    lastReal_ = realMs;
    const std::int64_t now = realClock_.simulated(realMs, session_.clock.anyEnabled());
    session_.advanceTo(replay_ ? replay_->limit(now) : now);
    return now;
}

void LiveSession::show(std::int64_t realMs, SizeF inner)
{
    if (shown_) return resize(realMs, inner);
    shown_ = true;
    inner_ = inner;
    const std::int64_t now = catchUp(realMs);
    if (!replay_) {
        if (recorder_) recorder_->resize(session_.clock.now(), inner.width);
        session_.resize(inner.width, inner.height);
        return;
    }
    // A script without a leading resize plays at the width shown, as if it began with one.
    if (!replay_->startsWithResize()) session_.resize(inner.width, inner.height);
    replay_->start(session_.clock.now());
    stepReplay(now);
}

void LiveSession::resize(std::int64_t realMs, SizeF inner)
{
    inner_ = inner;
    if (!shown_ || replay_) return;
    catchUp(realMs);
    if (recorder_ && !session_.closed()) recorder_->resize(session_.clock.now(), inner.width);
    session_.resize(inner.width, inner.height);
}

void LiveSession::key(std::int64_t realMs, std::int16_t code, std::int16_t shift)
{
    if (replay_ && code != keys::escape) return;
    catchUp(realMs);
    if (recorder_ && !replay_ && !session_.closed()) recorder_->key(session_.clock.now(), code);
    session_.key(code, shift);
    if (session_.closed() && replay_) finishReplay();
}

bool LiveSession::press(std::int64_t realMs, std::int16_t button, float x, float y, std::int16_t shift)
{
    if (replay_ || session_.closed() || !session_.form.isOnSurface(x, y)) return false;
    catchUp(realMs);
    if (recorder_) recorder_->press(session_.clock.now(), button, x, y);
    return session_.press(button, x, y, shift);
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
    const std::int64_t now = catchUp(realMs);
    if (replay_ && shown_) stepReplay(now);
}

void LiveSession::stepReplay(std::int64_t now)
{
    std::ostringstream out;
    replayNext_ = replay_->step(session_, now, out);
    // Once the script has closed the window no time passes for it: the rest runs at once, and
    // its state lines print what was drawn before the close, as the headless runner prints them.
    if (session_.closed()) replay_->step(session_, std::numeric_limits<std::int64_t>::max(), out);
    if (stateLine_) {
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) stateLine_(line);
    }
    if (replay_->finished() || session_.closed()) finishReplay();
}

void LiveSession::finishReplay()
{
    replay_.reset();
    replayNext_.reset();
    replayEnded_ = true;
    // The window is the operator's again: the model takes the host's own size.
    if (!session_.closed() && inner_.width > 0) session_.resize(inner_.width, inner_.height);
}

LiveSession::Wake LiveSession::wake() const
{
    if (session_.closed()) return {};
    if (session_.clock.anyEnabled()) return {Wake::Kind::everyFrame, 0};
    if (replay_ && replayNext_) {
        // Nothing runs until the replay's next command: wake when the host's clock reaches it.
        const std::int64_t wait = std::max<std::int64_t>(0, *replayNext_ - session_.clock.now());
        return {Wake::Kind::at, lastReal_ + wait};
    }
    return {};
}

int LiveSession::speedPercent() const { return 100; }
void LiveSession::slower(std::int64_t) {}
void LiveSession::faster(std::int64_t) {}
void LiveSession::playPause(std::int64_t realMs) { key(realMs, keys::space); }
bool LiveSession::playing() const { return session_.clock.anyEnabled(); }
void LiveSession::stepForward(std::int64_t) {}
void LiveSession::stepBack(std::int64_t) {}
void LiveSession::seek(std::int64_t, std::int64_t) {}
void LiveSession::toStart(std::int64_t) {}
void LiveSession::toEnd(std::int64_t) {}
std::int64_t LiveSession::position() const { return session_.clock.now(); }
std::int64_t LiveSession::duration() const { return session_.clock.now(); }
void LiveSession::onMapReset(std::function<void()> reset) { mapReset_ = std::move(reset); }
std::string LiveSession::driveScript() const { return {}; }
std::string LiveSession::intervalCsv() const { return {}; }

}  // namespace zelvora
