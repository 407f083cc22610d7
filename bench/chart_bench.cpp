// SPDX-License-Identifier: MIT
// The chart after a jump in a ten-minute drive: drawn anew from the series (the chart's items
// for 4000 intervals) and painted into the window's panel, offscreen at 1280x720; and what it
// costs while nothing moves.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <random>

#include "bench/ten_minute_drive.h"
#include "ui/main_window.h"

namespace {

using zelvora::bench::tenMinutes;

struct ChartDrive {
    ChartDrive()
    {
        window.resize(1280, 720);
        window.show();
        QApplication::processEvents();
        zelvora::bench::driveTenMinutes(window.live(), t);
        window.showChart(true);
        QApplication::processEvents();
    }
    zelvora::MainWindow window;
    std::int64_t t = 1000;
};

ChartDrive& drive()
{
    static ChartDrive d;
    return d;
}

void BM_ChartRedrawAfterJump(benchmark::State& state)
{
    ChartDrive& d = drive();
    zelvora::ChartPanel& chart = d.window.chart();
    QImage target(chart.size() * d.window.devicePixelRatio(), QImage::Format_RGB32);
    std::mt19937 rng(11);
    for (auto _ : state) {
        state.PauseTiming();
        d.window.live().seek(d.t, std::uniform_int_distribution<std::int64_t>(0, tenMinutes)(rng));
        d.window.form().damage.clear();
        state.ResumeTiming();
        chart.follow();
        chart.render(&target);
    }
    state.counters["points"] = double(chart.series().points().size());
}
BENCHMARK(BM_ChartRedrawAfterJump)->Unit(benchmark::kMillisecond);

void BM_ChartFollowWhilePaused(benchmark::State& state)
{
    ChartDrive& d = drive();
    zelvora::ChartPanel& chart = d.window.chart();
    chart.follow();
    const std::uint64_t before = chart.redraws();
    for (auto _ : state) chart.follow();
    state.counters["redraws"] = double(chart.redraws() - before);
}
BENCHMARK(BM_ChartFollowWhilePaused)->Unit(benchmark::kMicrosecond);

}  // namespace
