// SPDX-License-Identifier: MIT
#include "script/recorder.h"

#include <sstream>

#include "core/number_text.h"
#include "script/script_reader.h"

namespace zelvora {

void Recorder::comment(std::string_view text)
{
    if (rewriteFailed_) return;
    const std::string line = "# " + std::string(text) + '\n';
    if (!last_ && !pending_) header_ += line;
    out_ << line << std::flush;
}

void Recorder::key(std::int64_t time, std::int16_t code)
{
    flush();
    command(time, "key " + std::to_string(code));
}

void Recorder::press(std::int64_t time, std::int16_t button, float x, float y)
{
    flush();
    command(time, "press " + std::to_string(button) + ' ' + formatShortest(x) + ' ' + formatShortest(y));
}

void Recorder::resize(std::int64_t time, float width) { pending_ = Resize{time, width}; }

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
    command(time, std::string(car ? "tick car " : "tick system ") + std::to_string(count));
}

void Recorder::pass(std::int64_t time)
{
    flush();
    if (rewriteFailed_) return;
    if (last_) writeGap(time);
    if (!last_ || time > *last_) last_ = time;
    out_ << std::flush;
}

void Recorder::rewrite(const std::string& script, std::optional<std::int64_t> end)
{
    pending_.reset();
    if (rewriteFailed_) return;
    if (!rewrite_ || !rewrite_(header_ + script)) {
        rewriteFailed_ = true;
        return;
    }
    if (!end) {
        std::int64_t sum = 0;
        std::istringstream lines(script);
        for (std::string text; std::getline(lines, text);) {
            const ScriptLine line = readScriptLine(text);
            if (line.kind == ScriptLine::Kind::advance) sum += line.count;
        }
        end = sum;
    }
    last_ = *end;
}

void Recorder::writeGap(std::int64_t time)
{
    // An advance is at most 2147483647 ms; a longer pause is written as several.
    constexpr std::int64_t longest = 2147483647;
    for (std::int64_t gap = time - *last_; gap > 0; gap -= longest) out_ << "advance " << std::min(gap, longest) << '\n';
}

void Recorder::command(std::int64_t time, const std::string& text)
{
    if (rewriteFailed_) return;
    if (last_) writeGap(time);
    if (!last_ || time > *last_) last_ = time;
    out_ << text << '\n' << std::flush;
}

}  // namespace zelvora
