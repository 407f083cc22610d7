// SPDX-License-Identifier: MIT
// Going back in the window itself: a jump to any moment of a ten-minute drive with the window's
// map drawn anew from the marks of that moment, offscreen at 1280x1024, and a step back.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <random>


#include "bench/ten_minute_drive.h"
#include "ui/main_window.h"

namespace {

using zelvora::bench::tenMinutes;

/// The window, shown, after the ten-minute drive.
struct TenMinutes {
    TenMinutes()
    {
        window.resize(1280, 1024);
        window.show();
        QApplication::processEvents();
        zelvora::bench::driveTenMinutes(window.live(), t);
        window.form().damage.clear();
    }
    zelvora::MainWindow window;
    std::int64_t t = 1000;
};

TenMinutes& drive()
{
    static TenMinutes d;
    return d;
}

void BM_WindowJumpToAnyMoment(benchmark::State& state)
{
    TenMinutes& d = drive();
    std::mt19937 rng(7);
    for (auto _ : state) {
        d.window.live().seek(d.t, std::uniform_int_distribution<std::int64_t>(0, tenMinutes)(rng));
        d.window.form().damage.clear();
    }
}
BENCHMARK(BM_WindowJumpToAnyMoment)->Unit(benchmark::kMillisecond);

void BM_WindowStepBack(benchmark::State& state)
{
    TenMinutes& d = drive();
    d.window.live().seek(d.t, tenMinutes / 2);
    for (auto _ : state) {
        d.window.live().stepBack(d.t);
        if (d.window.live().position() < 150) d.window.live().seek(d.t, tenMinutes / 2);
        d.window.form().damage.clear();
    }
}
BENCHMARK(BM_WindowStepBack)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
