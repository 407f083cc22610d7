// SPDX-License-Identifier: MIT
#include "script/recorder.h"

#include <sstream>

#include "core/number_text.h"
#include "script/script_reader.h"
#include "words/words.h"

namespace zelvora {

void Recorder::comment(std::string_view text)
{
    if (rewriteFailed_ || full_) return;
    const std::string line = "# " + std::string(text) + '\n';
    if (!write(line, 0)) return;
    if (!last_ && !pending_) header_ += line;
    out_ << std::flush;
}

void Recorder::key(std::int64_t time, std::int16_t code)
{
    flush();
    if (code == 27 && !rewriteFailed_) {
        // The closing Esc fits in the room kept for it, even in a full recording.
        const std::string lines = (last_ ? gap(time) : "") + "key 27\n";
        if (write(lines, 1, true)) {
            if (!last_ || time > *last_) last_ = time;
            out_ << std::flush;
        }
        return;
    }
    input_ = true;
    command(time, "key " + std::to_string(code));
}

void Recorder::press(std::int64_t time, std::int16_t button, float x, float y)
{
    flush();
    input_ = true;
    command(time, "press " + std::to_string(button) + ' ' + formatShortest(x) + ' ' + formatShortest(y));
}

void Recorder::resize(std::int64_t time, float width)
{
    // The recording begins when the window is shown: the sizes it takes before anything else
    // happens are written as the last of them, at that first moment, so that the recording's
    // time runs from where the drive's does.
    if (pending_ && !last_) pending_->width = width;
    else pending_ = Resize{time, width};
}

void Recorder::flush()
{
    if (!pending_) return;
    const Resize r = *pending_;
    pending_.reset();
    command(r.time, "resize " + formatShortest(r.width));
}

void Recorder::tick(std::int64_t time, bool car, std::int64_t count)
{
    flush();
    input_ = true;
    command(time, std::string(car ? "tick car " : "tick system ") + std::to_string(count));
}

void Recorder::pass(std::int64_t time)
{
    flush();
    if (rewriteFailed_ || full_) return;
    if (last_) {
        const std::string lines = gap(time);
        if (!lines.empty() && !write(lines, 1)) return;
    }
    if (!last_ || time > *last_) last_ = time;
    out_ << std::flush;
}

void Recorder::bound(std::function<void(const RecordingNotice&)> notice, std::int64_t maxBytes, std::size_t maxCommands)
{
    notice_ = std::move(notice);
    maxBytes_ = maxBytes;
    maxCommands_ = maxCommands;
}

bool Recorder::write(const std::string& lines, std::size_t commands, bool closing)
{
    if (maxBytes_ > 0) {
        // Room is kept for the closing "advance N" and "key 27", which may always come.
        constexpr std::int64_t closingBytes = 32;
        const std::int64_t bytes = bytes_ + std::int64_t(lines.size());
        const std::size_t count = commands_ + commands;
        const bool fits = closing ? bytes <= maxBytes_ && count <= maxCommands_
                                  : bytes <= maxBytes_ - closingBytes && count + 1 <= maxCommands_;
        if (!fits) {
            if (!closing && !full_) {
                full_ = true;
                if (notice_)
                    notice_({true, std::string(tr("Die Aufzeichnung ist voll und endet hier; bis hierher lässt sie "
                                                  "sich abspielen. Die Fahrt geht weiter, wird aber nicht mehr "
                                                  "aufgezeichnet."))});
            }
            return false;
        }
        if (!warned_ && (bytes * 10 >= maxBytes_ * 9 || count * 10 >= maxCommands_ * 9)) {
            warned_ = true;
            if (notice_)
                notice_({false, std::string(tr("Die Aufzeichnung ist zu neun Zehnteln voll. Bald endet sie, damit "
                                               "sie sich noch abspielen lässt; die Fahrt geht dann weiter."))});
        }
    }
    bytes_ += std::int64_t(lines.size());
    commands_ += commands;
    out_ << lines;
    return true;
}

void Recorder::rewrite(const std::string& script, std::optional<std::int64_t> end)
{
    pending_.reset();
    if (rewriteFailed_) return;
    if (!rewrite_ || !rewrite_(header_ + script)) {
        rewriteFailed_ = true;
        return;
    }
    // The drive as it now stands is what counts against the limits.
    std::int64_t sum = 0;
    bytes_ = std::int64_t(header_.size() + script.size());
    commands_ = 0;
    input_ = false;
    std::istringstream lines(script);
    bool pause = false;
    for (std::string text; std::getline(lines, text);) {
        const ScriptLine line = readScriptLine(text);
        if (line.kind == ScriptLine::Kind::advance) sum += line.count;
        if (line.kind == ScriptLine::Kind::empty || line.kind == ScriptLine::Kind::error) continue;
        if ((line.kind == ScriptLine::Kind::key && line.code != 27) || line.kind == ScriptLine::Kind::press ||
            line.kind == ScriptLine::Kind::tickCar || line.kind == ScriptLine::Kind::tickSystem)
            input_ = true;
        if (line.kind != ScriptLine::Kind::advance || !pause) ++commands_;
        pause = line.kind == ScriptLine::Kind::advance;
    }
    full_ = false;
    warned_ = maxBytes_ > 0 && (bytes_ * 10 >= maxBytes_ * 9 || commands_ * 10 >= maxCommands_ * 9);
    last_ = end ? *end : sum;
}

std::string Recorder::gap(std::int64_t time) const
{
    // An advance is at most 2147483647 ms; a longer pause is written as several.
    constexpr std::int64_t longest = 2147483647;
    std::string lines;
    for (std::int64_t left = time - *last_; left > 0; left -= longest)
        lines += "advance " + std::to_string(std::min(left, longest)) + '\n';
    return lines;
}

void Recorder::command(std::int64_t time, const std::string& text)
{
    if (rewriteFailed_ || full_) return;
    const std::string pause = last_ ? gap(time) : "";
    // A replay keeps the pause in the command after it, up to 32 bits of milliseconds a command.
    const std::size_t commands = 1 + (last_ ? std::size_t((time - *last_) / 4294967295) : 0);
    if (!write(pause + text + '\n', commands)) return;
    if (!last_ || time > *last_) last_ = time;
    out_ << std::flush;
}

}  // namespace zelvora
