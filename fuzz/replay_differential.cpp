// SPDX-License-Identifier: MIT
#include "fuzz/replay_differential.h"

#include <sstream>
#include <string>
#include <vector>

#include "script/mark_log.h"
#include "script/replay.h"
#include "script/script_reader.h"
#include "core/design_metrics.h"
#include "core/host.h"
#include "core/run_cycle.h"
#include "core/session.h"
#include "core/layout.h"

namespace zelvora::fuzz {

namespace {

/// What the headless runner is as a host: the design text metrics, marks into the replay's log.
class LoggingHost : public Host {
public:
    MarkLog* log = nullptr;
    SizeF measureText(const FontSpec& font, std::string_view text) const override { return designTextSize(font, text); }
    void drawOnMap(const Mark& mark) override
    {
        if (log) log->add(mark);
    }
};

/// Every line as the readers cut it; answers false where the cutting fails (a line too long, an
/// input that is not text), which ends both readers, each with its own message.
template <typename Each>
bool forEachLine(std::string_view script, Each each)
{
    ScriptLineCutter cutter;
    std::string_view line;
    for (;;) {
        const ScriptLineCutter::Result got = cutter.cut(script, line);
        if (got == ScriptLineCutter::Result::failed) return false;
        if (got == ScriptLineCutter::Result::line) each(line);
        if (got == ScriptLineCutter::Result::more) break;
    }
    const ScriptLineCutter::Result last = cutter.end(line);
    if (last == ScriptLineCutter::Result::line) each(line);
    return last != ScriptLineCutter::Result::failed;
}

}  // namespace

std::optional<std::int64_t> scriptDuration(std::string_view script)
{
    std::int64_t total = 0;
    bool malformed = false;
    const bool cut = forEachLine(script, [&](std::string_view text) {
        const ScriptLine line = readScriptLine(text);
        using Kind = ScriptLine::Kind;
        if (line.kind == Kind::error) malformed = true;
        if (line.kind == Kind::advance) total += line.count;
        if (line.kind == Kind::tickCar) total += line.count * clock::carPeriodMs;
        if (line.kind == Kind::tickSystem) total += line.count * clock::systemPeriodMs;
    });
    if (malformed || !cut) return std::nullopt;
    return total;
}

std::string replayInSlices(std::string_view script, std::int64_t sliceMs)
{
    std::istringstream in{std::string(script)};
    std::string error;
    auto replay = Replay::read(in, error);
    if (!replay) return "line error: " + error;

    LoggingHost host;
    host.log = &replay->marks();
    Session session(host);
    session.resize(layout::designInnerWidth, layout::designInnerHeight);
    session.clock.afterTick = [&session] { session.form.damage.clear(); };

    std::ostringstream out;
    std::int64_t now = 0;
    replay->start(now);
    while (!replay->finished()) {
        // As the window's frame does: catch up to where the script lets it, then run what is due.
        session.advanceTo(replay->limit(now));
        replay->step(session, now, out);
        now += sliceMs;
    }
    return out.str();
}

bool cutsAlike(std::string_view script, std::size_t pieceBytes)
{
    std::istringstream in{std::string(script)};
    ScriptLineReader reader(in);
    std::vector<std::string> streamed;
    std::string_view line;
    while (reader.next(line) == ScriptLineReader::Result::line) streamed.emplace_back(line);

    ScriptLineCutter cutter;
    std::vector<std::string> cut;
    for (std::size_t at = 0; at < script.size() && !cutter.failed(); at += pieceBytes) {
        std::string_view piece = script.substr(at, pieceBytes);
        while (cutter.cut(piece, line) == ScriptLineCutter::Result::line) cut.emplace_back(line);
    }
    if (!cutter.failed() && cutter.end(line) == ScriptLineCutter::Result::line) cut.emplace_back(line);
    return cut == streamed && cutter.error().message == reader.error().message;
}

}  // namespace zelvora::fuzz
