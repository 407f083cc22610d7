// SPDX-License-Identifier: MIT
// How long the handlers take: a vehicle tick, an interval tick, and a scripted minute of driving.
#include <benchmark/benchmark.h>

#include <sstream>

#include "script/script_runner.h"
#include "core/design_metrics.h"
#include "core/frm_main.h"
#include "core/key_codes.h"

namespace {

// Text sizes come from the design metrics and marks are dropped, so the handlers are timed without
// a map to paint.
struct NullHost : zelvora::Host {
    zelvora::SizeF measureText(const zelvora::FontSpec& f, std::string_view t) const override
    {
        return zelvora::designTextSize(f, t);
    }
    void drawOnMap(const zelvora::Mark&) override {}
};

void BM_VehicleTick(benchmark::State& state)
{
    NullHost host;
    zelvora::FrmMain form(host);
    form.Form_Load();
    for (auto _ : state) {
        form.tmrCar_Timer();
        form.damage.clear();
        // Put back at 20 once past 9000, so a long run does not carry the car ever further right.
        if (form.car.rect.left > 9000) form.car.rect.left = 20;
    }
}
BENCHMARK(BM_VehicleTick);

void BM_IntervalTick(benchmark::State& state)
{
    NullHost host;
    zelvora::FrmMain form(host);
    form.Form_Load();
    float x = 20;
    for (auto _ : state) {
        form.car.rect.left = x;  // across the overlap bands, changing cell now and then
        // Goes 20, 125, 230 and on to 9050, then back to 20: 87 positions in a cycle.
        x = x > 9000 ? 20 : x + 105;
        form.tmrSystem_Timer();
        form.damage.clear();
    }
}
BENCHMARK(BM_IntervalTick);

void BM_ScriptedMinute(benchmark::State& state)
{
    std::string script = "key 32\n";
    // Key 37 comes before the advance at i = 3, 10, 17 and on to 59, nine times in all.
    for (int i = 0; i < 60; ++i) script += (i % 7 == 3 ? "key 37\n" : "") + std::string("advance 1000\nstate\n");
    for (auto _ : state) {
        std::ostringstream out, err;
        std::istringstream in(script);
        // A new runner each time, because its clock and model keep their state between runs.
        zelvora::ScriptRunner runner(out, err);
        benchmark::DoNotOptimize(runner.run(in));
    }
}
BENCHMARK(BM_ScriptedMinute)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
