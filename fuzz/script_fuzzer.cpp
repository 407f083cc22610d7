// SPDX-License-Identifier: MIT
// The fuzz target over the script reader: arbitrary bytes, cut into lines as zelvora-script cuts its
// standard input, each line run on a fresh window model. A budget of simulated time keeps one input
// fast however large the counts it asks for. The same function is replayed over the kept corpus by
// a plain driver in `make test`.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "app/script_runner.h"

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

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::int64_t lineNumber = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        runner.runLine(++lineNumber, rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return 0;
}
