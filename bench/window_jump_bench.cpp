// SPDX-License-Identifier: MIT
// Going back in the window itself: a jump to any moment of a ten-minute drive with the window's
// map drawn anew from the marks of that moment, offscreen at 1280x1024, and a step back; the chart
// drawn anew after a jump, and what it costs while nothing moves.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <random>
#include <sstream>


#include "bench/ten_minute_drive.h"
#include "core/key_codes.h"
#include "script/replay.h"
#include "ui/chart_panel.h"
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

/// The drive with the chart shown beside the scene (after the benchmarks above, which measure
/// the window without it).
TenMinutes& chartDrive()
{
    TenMinutes& d = drive();
    d.window.showChart(true);
    QApplication::processEvents();
    return d;
}

// The chart after a jump: drawn anew from the series (4000 intervals) and painted into its panel.
void BM_ChartRedrawAfterJump(benchmark::State& state)
{
    TenMinutes& d = chartDrive();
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

// The chart drawn whole at a moment of the drive (the other scale each time): what a take-over, a
// new scale or a new size costs, beyond the cursor's move after a jump.
void BM_ChartDrawnWhole(benchmark::State& state)
{
    TenMinutes& d = chartDrive();
    zelvora::ChartPanel& chart = d.window.chart();
    QImage target(chart.size() * d.window.devicePixelRatio(), QImage::Format_RGB32);
    d.window.live().seek(d.t, tenMinutes / 2);
    bool log = false;
    for (auto _ : state) {
        chart.setLogarithmic(log = !log);
        chart.render(&target);
    }
}
BENCHMARK(BM_ChartDrawnWhole)->Unit(benchmark::kMillisecond);

void BM_ChartFollowWhilePaused(benchmark::State& state)
{
    TenMinutes& d = chartDrive();
    zelvora::ChartPanel& chart = d.window.chart();
    chart.follow();
    const std::uint64_t before = chart.redraws();
    for (auto _ : state) chart.follow();
    state.counters["redraws"] = double(chart.redraws() - before);
}
BENCHMARK(BM_ChartFollowWhilePaused)->Unit(benchmark::kMicrosecond);

// L and the window painted whole in the other language, the time bar, the chart and its table
// shown: what a change of language costs until the next picture.
void BM_LanguageSwitchRepainted(benchmark::State& state)
{
    TenMinutes& d = chartDrive();
    d.window.showTimeBar(true);
    d.window.chart().showTable(true);
    QApplication::processEvents();
    QImage target(d.window.size() * d.window.devicePixelRatio(), QImage::Format_RGB32);
    for (auto _ : state) {
        QKeyEvent l(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
        QApplication::sendEvent(&d.window, &l);
        QApplication::processEvents();
        static_cast<QWidget&>(d.window).render(&target);
    }
}
BENCHMARK(BM_LanguageSwitchRepainted)->Unit(benchmark::kMillisecond);

// L as the screen shows it: the key, then the window's own repaint of what changed (the offscreen
// backing store), the time bar, the chart and its table shown; the pixels repainted per switch.
void BM_LanguageSwitchFrame(benchmark::State& state)
{
    TenMinutes& d = chartDrive();
    d.window.showTimeBar(true);
    d.window.chart().showTable(true);
    QApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent l(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
        QApplication::sendEvent(&d.window, &l);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_LanguageSwitchFrame)->Unit(benchmark::kMillisecond);

// The same window painted whole without a switch: what of the above is the picture alone.
void BM_WindowRepaintedWhole(benchmark::State& state)
{
    TenMinutes& d = chartDrive();
    QImage target(d.window.size() * d.window.devicePixelRatio(), QImage::Format_RGB32);
    for (auto _ : state) {
        d.window.update();
        QApplication::processEvents();
        static_cast<QWidget&>(d.window).render(&target);
    }
}
BENCHMARK(BM_WindowRepaintedWhole)->Unit(benchmark::kMillisecond);

// The chart while the drive runs: a window of 1920x1080 with the chart beside the scene, the car
// driven off the field, one interval of drive time a turn (six frames of 16 ms, the chart followed
// after each as the window does): what the chart costs its window while it runs (first argument
// 1), beside the same without the chart (0), so many ms into a drive (the second).
void BM_ChartRunningInterval(benchmark::State& state)
{
    zelvora::MainWindow window;
    window.resize(1920, 1080);
    window.show();
    QApplication::processEvents();
    zelvora::LiveSession& live = window.live();
    std::int64_t t = 1000;
    live.key(t, zelvora::keys::space);
    const auto frames = [&](std::int64_t ms) {
        for (const std::int64_t end = t + ms; t < end;) {
            t += 16;
            live.frame(t);
            window.chart().follow();
        }
    };
    frames(2000);
    for (int k = 0; k < 3; ++k) live.key(t, zelvora::keys::left);
    frames(state.range(1) - 2000);
    window.showChart(state.range(0) != 0);
    QApplication::processEvents();
    zelvora::ChartPanel& chart = window.chart();
    const std::uint64_t before = chart.redraws();
    for (auto _ : state) {
        const std::int32_t interval = live.intervalNumber();
        while (live.intervalNumber() == interval) frames(16);
    }
    state.counters["redraws"] = double(chart.redraws() - before) / double(state.iterations());
}
BENCHMARK(BM_ChartRunningInterval)->Args({0, 40000})->Args({1, 40000})->Args({1, tenMinutes})->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

// A replay of an eight-hour recording started in the window: the chart's series of the whole
// recording is read while the replay plays; the longest the window does not answer until then.
void BM_LongReplayStartLongestFrame(benchmark::State& state)
{
    for (auto _ : state) {
        zelvora::MainWindow window;
        std::istringstream in("resize 19200\nkey 32\nadvance 1500\nkey 39\nadvance 28800000\nkey 27\n");
        std::string error;
        window.replay(zelvora::Replay::read(in, error));
        window.resize(1280, 1024);
        window.show();
        // The longest the window's event loop is held: the gap between two turns of a probe that
        // runs at every turn of the loop, from the window's first frame until the series is read.
        QElapsedTimer all, since;
        all.start();
        since.start();
        qint64 longest = 0;
        int turns = 0;
        QEventLoop loop;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (turns > 0) longest = std::max(longest, since.nsecsElapsed());  // the first holds the window's showing
            since.restart();
            if (++turns > 2 && !window.chart().readingSeries()) loop.quit();
        });
        probe.start(0);
        loop.exec();
        const int frames = turns;
        state.counters["longest_held_ms"] = double(longest) / 1e6;
        state.counters["frames"] = frames;
        state.counters["read_s"] = double(all.nsecsElapsed()) / 1e9;
    }
}
BENCHMARK(BM_LongReplayStartLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The language chosen with L is remembered: here in a folder of the run's own.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
