// SPDX-License-Identifier: MIT
#include "script/recorder.h"

#include <sstream>

#include "core/number_text.h"
#include "script/script_reader.h"
#include "words/words.h"

namespace zelvora {

namespace {
/// Room kept for the closing "advance N" and "key 27", which may always come.
constexpr std::int64_t closingBytes = 32;
}  // namespace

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

std::string Recorder::fullText()
{
    return std::string(tr("Die Aufzeichnung ist voll und endet hier; bis hierher lässt sie sich abspielen. "
                          "Die Fahrt geht weiter, wird aber nicht mehr aufgezeichnet."));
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
        const std::int64_t bytes = bytes_ + std::int64_t(lines.size());
        const std::size_t count = commands_ + commands;
        const bool fits = closing ? bytes <= maxBytes_ && count <= maxCommands_
                                  : bytes <= maxBytes_ - closingBytes && count + 1 <= maxCommands_;
        if (!fits) {
            if (!closing && !full_) {
                full_ = true;
                if (notice_) notice_({true, fullText()});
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
    // The drive as it now stands is what counts against the limits; a drive that went on past a
    // full recording is written as far as the limits let it, as the recording ended then.
    std::int64_t sum = 0;
    std::int64_t bytes = std::int64_t(header_.size());
    std::size_t commands = 0;
    bool input = false, pause = false, cut = false;
    std::size_t kept = 0;  ///< the bytes of `script` written
    struct {
        std::size_t kept;
        std::int64_t bytes, sum;
    } atCommand{0, bytes, 0};  ///< where the last command ended
    while (kept < script.size()) {
        const std::size_t eol = script.find('\n', kept);
        const std::size_t next = eol == std::string::npos ? script.size() : eol + 1;
        const ScriptLine line = readScriptLine(std::string_view(script).substr(kept, (eol == std::string::npos ? next : eol) - kept));
        using Kind = ScriptLine::Kind;
        const bool isCommand = line.kind != Kind::empty && line.kind != Kind::error && line.kind != Kind::advance;
        if (maxBytes_ > 0 && (bytes + std::int64_t(next - kept) > maxBytes_ - closingBytes ||
                              commands + (isCommand ? 1 : 0) + 1 > maxCommands_)) {
            // It ends with its last command: a pause after it would take the closing Esc's room.
            cut = true;
            kept = atCommand.kept, bytes = atCommand.bytes, sum = atCommand.sum, pause = false;
            break;
        }
        bytes += std::int64_t(next - kept);
        if (line.kind == Kind::advance) sum += line.count;
        if (isCommand) ++commands;
        if ((line.kind == Kind::key && line.code != 27) || line.kind == Kind::press || line.kind == Kind::tickCar ||
            line.kind == Kind::tickSystem)
            input = true;
        if (line.kind != Kind::empty && line.kind != Kind::error) pause = line.kind == Kind::advance;
        kept = next;
        if (isCommand) atCommand = {kept, bytes, sum};
    }
    if (!rewrite_ || !rewrite_(header_ + script.substr(0, kept))) {
        rewriteFailed_ = true;
        return;
    }
    bytes_ = bytes;
    commands_ = commands + (pause ? 1 : 0);  // a pause no command follows is one more
    input_ = input;
    warned_ = maxBytes_ > 0 && (bytes_ * 10 >= maxBytes_ * 9 || commands_ * 10 >= maxCommands_ * 9);
    const bool wasFull = full_;
    full_ = cut;
    if (cut && !wasFull && notice_) notice_({true, fullText()});
    last_ = cut ? sum : end ? *end : sum;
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
