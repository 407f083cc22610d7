// SPDX-License-Identifier: MIT
// The fuzz target over the script reader: arbitrary bytes, read as zelvora-script reads its
// standard input (line by line, within the line limit), and run on a fresh window model. A budget of simulated time keeps one input
// fast however large the counts it asks for. Besides a crash or a sanitizer report, these are
// findings: an error message that hands a terminal a raw control byte, or is not of the form
// "line N: ..."; the input cut in pieces (as the page hands a file over) into other lines than the
// stream gives; and a well-formed script within the budget that the window's real-time replay,
// in slices of time taken from the input, plays to other state lines than the runner prints. The
// same function is replayed over the kept corpus by a plain driver in `make test`.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "script/script_runner.h"
#include "fuzz/replay_differential.h"

namespace {
/// Half a minute of driving: the car crosses the whole field and several cells in it, and one input
/// still runs in milliseconds under the sanitizers.
constexpr std::int64_t simulatedBudgetMs = 30'000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ostringstream out;
    std::ostringstream err;
    zelvora::ScriptRunner runner(out, err);
    runner.limitSimulatedTime(simulatedBudgetMs);

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    if (runner.run(in) == 2) {
        std::fprintf(stderr, "a script in memory was taken for an input that cannot be read\n");
        std::abort();
    }

    // Every error is one line "line N: ..." with no control byte in it but its newline.
    const std::string errors = err.str();
    bool atLineStart = true;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(errors[i]);
        // ... but the last, which counts the bad lines not shown.
        if (atLineStart && errors.compare(i, 5, "line ") != 0 && errors.compare(i, 8, "\xE2\x80\xA6 and ") != 0) {
            std::fprintf(stderr, "error message not of the form 'line N: ...' at byte %zu\n", i);
            std::abort();
        }
        if ((c < 0x20 && c != '\n') || c == 0x7F) {
            std::fprintf(stderr, "raw control byte 0x%02x in an error message at byte %zu\n", c, i);
            std::abort();
        }
        atLineStart = c == '\n';
    }

    const std::string_view script(reinterpret_cast<const char*>(data), size);
    if (!zelvora::fuzz::cutsAlike(script, 1 + (size ? data[0] % 97 : 0))) {
        std::fprintf(stderr, "the input cut in pieces gave other lines or another error than the stream\n");
        std::abort();
    }
    if (const auto duration = zelvora::fuzz::scriptDuration(script); duration && *duration <= simulatedBudgetMs) {
        // A slice between 1 and 256 ms, from the input's last byte: a frame or a stall of the host.
        const std::int64_t slice = size ? 1 + data[size - 1] : 16;
        if (zelvora::fuzz::replayInSlices(script, slice) != out.str()) {
            std::fprintf(stderr, "the replay in slices of %lld ms printed other state lines than the runner\n",
                         static_cast<long long>(slice));
            std::abort();
        }
    }
    return 0;
}
