// SPDX-License-Identifier: MIT
#include "script/recorder.h"

#include "core/number_text.h"

namespace zelvora {

void Recorder::comment(std::string_view text)
{
    out_ << "# " << text << '\n' << std::flush;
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

void Recorder::rewrite(const std::string& script)
{
    pending_.reset();
    if (rewriteFailed_) return;
    if (!rewrite_ || !rewrite_(script)) rewriteFailed_ = true;
}

void Recorder::command(std::int64_t time, const std::string& text)
{
    // An advance is at most 2147483647 ms; a longer pause is written as several.
    constexpr std::int64_t longest = 2147483647;
    if (last_) {
        for (std::int64_t gap = time - *last_; gap > 0; gap -= longest)
            out_ << "advance " << std::min(gap, longest) << '\n';
    }
    if (!last_ || time > *last_) last_ = time;
    out_ << text << '\n' << std::flush;
}

}  // namespace zelvora
