// SPDX-License-Identifier: MIT
// Time in the teacher's hands, on a ten-minute drive: a jump to any moment, a step back, the first
// jump in a replay (before it has any checkpoints), and the memory of the checkpoints and marks.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <sstream>

#include "core/design_metrics.h"
#include "bench/ten_minute_drive.h"
#include "core/key_codes.h"
#include "core/layout.h"
#include "live/drive_series.h"
#include "live/live_session.h"
#include "script/replay.h"

namespace {

using zelvora::LiveSession;

/// Measures text as the headless runner does and counts what would be painted on the map.
struct CountingHost : zelvora::Host {
    zelvora::SizeF measureText(const zelvora::FontSpec& f, std::string_view t) const override
    {
        return zelvora::designTextSize(f, t);
    }
    void drawOnMap(const zelvora::Mark&) override { ++marks; }
    std::size_t marks = 0;
};

using zelvora::bench::tenMinutes;
constexpr zelvora::SizeF designInner{zelvora::layout::designInnerWidth, zelvora::layout::designInnerHeight};

/// A live session that has been driven for ten minutes at 60 frames a second: running all the
/// time, a turn or a change of direction every few seconds, a reset of the car now and then.
struct TenMinutes {
    TenMinutes()
    {
        live.onMapReset([this] { host.marks = 0; });
        live.show(t, designInner);
        zelvora::bench::driveTenMinutes(live, t);
    }
    CountingHost host;
    LiveSession live{host};
    std::int64_t t = 1000;
};

TenMinutes& drive()
{
    static TenMinutes d;
    return d;
}

void counters(benchmark::State& state, const LiveSession& live)
{
    const auto& timeline = live.timeline();
    state.counters["checkpoints"] = double(timeline.checkpointCount());
    state.counters["checkpoint_MB"] = double(timeline.checkpointBytes()) / 1e6;
    state.counters["marks"] = double(timeline.marks().size());
    state.counters["mark_MB"] = double(timeline.markBytes()) / 1e6;
}

/// A jump to a random moment of the ten-minute drive, the whole map of that moment redrawn.
void BM_JumpToAnyMoment(benchmark::State& state)
{
    TenMinutes& d = drive();
    std::mt19937 rng(7);
    for (auto _ : state) {
        d.live.seek(d.t, std::uniform_int_distribution<std::int64_t>(0, tenMinutes)(rng));
        benchmark::DoNotOptimize(d.live.form().intervalCount);
    }
    counters(state, d.live);
    state.counters["marks_redrawn"] = double(d.host.marks);
}
BENCHMARK(BM_JumpToAnyMoment)->Unit(benchmark::kMillisecond);

/// One interval back, from near the end of the drive towards its start.
void BM_StepBack(benchmark::State& state)
{
    TenMinutes& d = drive();
    d.live.seek(d.t, tenMinutes);
    for (auto _ : state) {
        d.live.stepBack(d.t);
        if (d.live.position() == 0) {
            state.PauseTiming();
            d.live.seek(d.t, tenMinutes);
            state.ResumeTiming();
        }
    }
    counters(state, d.live);
}
BENCHMARK(BM_StepBack)->Unit(benchmark::kMillisecond);

/// The first jump in a replay of the ten-minute drive: to its end, with no checkpoint yet.
void BM_FirstJumpInAReplay(benchmark::State& state)
{
    const std::string script = drive().live.driveScript();
    for (auto _ : state) {
        state.PauseTiming();
        CountingHost host;
        auto live = std::make_unique<LiveSession>(host);
        std::istringstream in(script);
        std::string error;
        live->replay(zelvora::Replay::read(in, error), {});
        live->show(0, designInner);
        state.ResumeTiming();
        live->seek(0, tenMinutes);
        benchmark::DoNotOptimize(live->form().intervalCount);
        state.PauseTiming();
        live.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstJumpInAReplay)->Unit(benchmark::kMillisecond);

/// A take-over in the middle of the ten-minute drive and its undo, with the chart's series kept
/// in step as the hosts keep it.
void BM_TakeOverAndUndoCharted(benchmark::State& state)
{
    CountingHost host;
    LiveSession live{host};
    zelvora::LiveSeries series{live};
    std::int64_t t = 1000;
    live.show(t, designInner);
    zelvora::bench::driveTenMinutes(live, t);
    series.settle();
    for (auto _ : state) {
        state.PauseTiming();
        live.seek(t, tenMinutes / 2);
        series.settle();
        state.ResumeTiming();
        live.key(t, zelvora::keys::right);
        series.settle();
        live.undo(t);
        series.settle();
        benchmark::DoNotOptimize(series.series().points().size());
    }
    state.counters["points"] = double(series.series().points().size());
}
BENCHMARK(BM_TakeOverAndUndoCharted)->Unit(benchmark::kMillisecond);

}  // namespace
