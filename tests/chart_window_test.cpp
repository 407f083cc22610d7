// SPDX-License-Identifier: MIT
// The chart in the window: beside the scene and above the time bar, covering neither; a click on
// it reaches the very state the slider reaches for that moment; G shows and hides it without the
// model seeing a key; while paused it is never drawn anew.
#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QThread>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <cmath>
#include <set>
#include <sstream>
#include <tuple>
#include <gtest/gtest.h>

#include "core/key_codes.h"
#include "live/view_scale.h"
#include "script/mark_log.h"
#include "draw/chart_svg.h"
#include "draw/chart_table.h"
#include "draw/legend_cells.h"
#include "words/words.h"
#include "script/state_line.h"
#include "ui/chart_painter.h"
#include "tests/window_drive.h"
#include "ui/main_window.h"

namespace zelvora {

namespace {

std::string stateOf(const MainWindow& w)
{
    std::ostringstream out;
    MarkLog none;
    writeStateLine(out, w.form(), none);
    return out.str();
}

struct ChartWindow : ::testing::Test {
    ChartWindow()
    {
        window.resize(1280, 720);
        window.show();
        QApplication::processEvents();
        // Twelve seconds of driving at four times real time with a few turns, then paused: the
        // window's own frames drive it, on its own clock.
        LiveSession& live = window.live();
        driveInWindow(window, 12000, 2000);
        live.slower(window.realNow());
        live.slower(window.realNow());
        window.frame();
        window.showTimeBar(true);
        window.showChart(true);
        QApplication::processEvents();
    }
    void click(QWidget* w, QPointF at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        QApplication::processEvents();
    }
    MainWindow window;
};

}  // namespace

TEST_F(ChartWindow, AClickGoesWhereTheSliderGoes)
{
    ChartPanel& chart = window.chart();
    TimeBar* bar = window.findChild<TimeBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(window.live().duration(), 12000);
    ASSERT_FALSE(window.live().playing());
    for (const double f : {0.13, 0.5, 0.77, 0.999}) {
        const QRect area = chart.chartArea();
        const QPointF at(area.left() + (area.width() - 1) * f, area.top() + area.height() / 2.0);
        const std::int64_t moment = chart.momentAt(at);
        click(&chart, at);
        EXPECT_EQ(window.live().position(), moment) << f;
        const std::string byChart = stateOf(window);
        window.live().toEnd(window.realNow());
        emit bar->seekRequested(moment);
        QApplication::processEvents();
        EXPECT_EQ(window.live().position(), moment) << f;
        EXPECT_EQ(stateOf(window), byChart) << f;
    }
}

TEST_F(ChartWindow, TakesItsOwnRoomBesideTheScene)
{
    const ChartPanel& chart = window.chart();
    const TimeBar* bar = window.findChild<TimeBar*>();
    const SizeF content = designContent(window.form());
    const double scale = window.viewScale();
    // The scene's content, the chart and the bar side by side and one above the other on 1280x720.
    EXPECT_LE(content.width * scale / twipsPerPixel, chart.x() + 0.5);
    EXPECT_LE(content.height * scale / twipsPerPixel, bar->y() + 0.5);
    EXPECT_LE(chart.geometry().bottom(), bar->y());
    EXPECT_EQ(chart.geometry().right(), window.width() - 1);
    EXPECT_GE(chart.width(), 280);
    EXPECT_GT(scale, 0.85) << "the scene stays large enough to read";
    window.showChart(false);
    EXPECT_GT(window.viewScale(), scale - 1e-9) << "the scene takes the room back";
}

TEST_F(ChartWindow, GShowsAndHidesItAndIsNoKeyOfTheModel)
{
    for (bool shown : {false, true}) {
        QKeyEvent g(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, QStringLiteral("g"));
        QApplication::sendEvent(&window, &g);
        EXPECT_EQ(window.chartShown(), shown);
    }
    for (const DriveCommand& c : window.live().timeline().commands())
        EXPECT_FALSE(c.kind == DriveCommand::Kind::key && c.code == 'G') << "G reached the model";
}

TEST_F(ChartWindow, CostsNothingWhilePaused)
{
    ChartPanel& chart = window.chart();
    QApplication::processEvents();
    const std::uint64_t before = chart.redraws();
    EXPECT_EQ(window.live().wake().kind, LiveSession::Wake::Kind::none) << "paused, nothing wakes the window";
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(chart.redraws(), before);
    window.live().stepBack(window.realNow());
    window.frame();
    EXPECT_EQ(chart.redraws(), before + 1) << "a step moves the cursor: drawn once";
}

// E shows the legend and the explanation in the chart's room, in place of the chart: beside the
// scene, never over it; its symbols are the field's (a node's circle with its grey outline, the
// leader navy, the nearest node yellow, the car's cell light grey) and it speaks German.
TEST_F(ChartWindow, ExplainsTheSceneBesideIt)
{
    QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::NoModifier, QStringLiteral("e"));
    QApplication::sendEvent(&window, &e);
    ASSERT_TRUE(window.explanationShown());
    EXPECT_FALSE(window.chartShown()) << "one in place of the other";
    const SizeF content = designContent(window.form());
    const QWidget* legend = window.findChild<LegendPanel*>();
    ASSERT_NE(legend, nullptr);
    EXPECT_LE(content.width * window.viewScale() / twipsPerPixel, legend->x() + 0.5);
    const LegendView& v = window.findChild<LegendPanel*>()->view();
    std::set<Rgb> fills;
    std::string words;
    for (const draw::Command& c : v.symbols.commands) {
        if (c.op == draw::Op::ellipse) {
            fills.insert(c.fill);
            EXPECT_EQ(c.line, 0x808080u);
            EXPECT_EQ(c.w, c.h) << "a node is round";
        }
        if (c.op == draw::Op::fillRect) fills.insert(c.fill);
    }
    for (const ChartItem& i : v.words.items)
        if (i.kind == ChartItem::Kind::text) words += i.text + ' ';
    for (Rgb c : {0xFFFFFFu, 0x000080u, 0xFFFF00u, 0xEAEAEAu}) EXPECT_TRUE(fills.count(c)) << std::hex << c;
    for (const char* phrase : {"Leiterknoten", "Zentraler Ansatz (extrem):", "Verteilter Ansatz (VE-VIR):", "81-mal"})
        EXPECT_NE(words.find(phrase), std::string::npos) << phrase;
    QApplication::sendEvent(&window, &e);
    EXPECT_FALSE(window.explanationShown());
}

// While the drive plays, the chart's kept picture is painted anew only where it changed (the
// curves' new ends, the ratios, the cursor's places): after every redraw it is, pixel for pixel,
// the picture painted whole.
TEST_F(ChartWindow, RepaintsOnlyWhereItChangedAsIfWhole)
{
    window.showChart(true);
    ChartPanel& chart = window.chart();
    LiveSession& live = window.live();
    live.playPause(window.realNow());
    window.frame();
    std::uint64_t seen = chart.redraws();
    int compared = 0;
    QElapsedTimer waited;
    waited.start();
    while (compared < 12 && waited.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (chart.redraws() == seen) continue;
        seen = chart.redraws();
        const ChartView& v = chart.view();
        QImage whole(chart.picture().size(), QImage::Format_RGB32);
        whole.setDevicePixelRatio(chart.picture().devicePixelRatio());
        {
            QPainter p(&whole);
            paintChartView(p, v, 0, v.items.size() - (v.hasCursor ? 1 : 0));
        }
        ASSERT_EQ(chart.picture(), whole) << "after redraw " << seen;
        ++compared;
    }
    EXPECT_EQ(compared, 12);
    live.playPause(window.realNow());
}

// "Zellen zeigen" at the time bar's end: on a fresh window it reveals the cells as a click on the
// band does (one press of the model); then it hides them and shows them again in the view only:
// the picture loses the cells and gets them back pixel for pixel, the model and its recording
// never see it. Its words say what a press does, in either language.
TEST_F(ChartWindow, TheCellsButtonHidesTheCellsAgain)
{
    setLanguage(Language::de);
    auto* cells = window.findChild<QToolButton*>(QStringLiteral("cellsButton"));
    ASSERT_NE(cells, nullptr);
    ASSERT_TRUE(draw::cellsRevealed(window.form()));
    EXPECT_EQ(cells->text(), QStringLiteral("Zellen ausblenden"));
    const QImage shown = window.render();
    const std::string state = stateOf(window);
    const std::string script = window.live().driveScript();
    cells->click();
    EXPECT_TRUE(window.cellsHiddenInView());
    EXPECT_EQ(cells->text(), QStringLiteral("Zellen zeigen"));
    const QImage hidden = window.render();
    EXPECT_NE(hidden, shown) << "the cells are gone from the picture";
    EXPECT_TRUE(draw::cellsRevealed(window.form())) << "the model's cells stay visible";
    setLanguage(Language::en);
    cells->click();
    EXPECT_EQ(cells->text(), QStringLiteral("Hide cells"));
    setLanguage(Language::de);
    EXPECT_EQ(window.render(), shown) << "the cells back, pixel for pixel";
    EXPECT_EQ(stateOf(window), state);
    EXPECT_EQ(window.live().driveScript(), script) << "nothing of it recorded";

    MainWindow fresh;
    fresh.resize(1280, 720);
    fresh.show();
    QApplication::processEvents();
    auto* reveal = fresh.findChild<QToolButton*>(QStringLiteral("cellsButton"));
    ASSERT_NE(reveal, nullptr);
    EXPECT_FALSE(draw::cellsRevealed(fresh.form()));
    EXPECT_EQ(reveal->text(), QStringLiteral("Zellen zeigen"));
    reveal->click();
    EXPECT_TRUE(draw::cellsRevealed(fresh.form())) << "revealed as a click on the band reveals them";
    EXPECT_EQ(reveal->text(), QStringLiteral("Zellen ausblenden"));
    const std::string recorded = fresh.live().driveScript();
    EXPECT_NE(recorded.find("\npress 1 "), std::string::npos) << recorded;
}

// Verlauf speichern writes the same SVG bytes as zelvora-script --svg of the window's drive, and a
// PNG of the same chart at the saved size.
TEST_F(ChartWindow, SavesWhatZelvoraScriptWrites)
{
    std::istringstream drive(window.live().driveScript());
    std::ostringstream svg, err;
    ASSERT_EQ(writeChartSvg(drive, svg, err, false), 0) << err.str();
    EXPECT_EQ(chartSvg(window.chart().series(), false), svg.str());
    const QImage png = window.chart().savedPicture();
    EXPECT_EQ(png.size(), QSize(int(svgChartWidth), int(svgChartHeight)));
    int vermilion = 0;
    for (int y = 0; y < png.height(); y += 2)
        for (int x = 0; x < png.width(); x += 2) vermilion += (png.pixel(x, y) & 0xFFFFFF) == 0xD55E00;
    EXPECT_GT(vermilion, 50) << "the central approach's curves";
}

// The series as a table for a screen reader: a native table, a row every 10 s of drive time with
// the totals the chart draws, as the accessible tree offers it.
TEST_F(ChartWindow, ShowsTheSeriesAsATable)
{
    ChartPanel& chart = window.chart();
    chart.showTable(true);
    const QTableWidget& table = chart.table();
    ASSERT_FALSE(table.isHidden());
    EXPECT_EQ(table.rowCount(), int(window.live().duration() / 10000));
    EXPECT_EQ(table.columnCount(), 9);
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), QStringLiteral("Zentral: Nachrichten an die Basis"));
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("0:10"));
    const DriveSeries& s = chart.series();
    const SeriesPoint* at10 = nullptr;
    for (const SeriesPoint& p : s.points())
        if (p.ms <= 10000) at10 = &p;
    ASSERT_NE(at10, nullptr);
    EXPECT_EQ(table.item(0, 1)->text().toStdString(), germanWhole(at10->total(Figure::base, Approach::central)));
    EXPECT_EQ(table.item(0, 2)->text().toStdString(), germanWhole(at10->total(Figure::base, Approach::distributed)));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(const_cast<QTableWidget*>(&table));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->tableInterface(), nullptr);
    EXPECT_EQ(a->tableInterface()->rowCount(), table.rowCount());
    EXPECT_EQ(a->tableInterface()->columnCount(), 9);
}

// After L the table says all of it in the other language, the headers with their figures' names
// as well as the cells already built, and the same again after L back; the rows stay those of the
// drive.
TEST_F(ChartWindow, TheTableFollowsTheLanguage)
{
    setLanguage(Language::de);
    ChartPanel& chart = window.chart();
    chart.showTable(true);
    const QTableWidget& table = chart.table();
    const auto cells = [&table] {
        std::vector<std::string> all;
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < table.columnCount(); ++c) all.push_back(table.item(r, c)->text().toStdString());
        return all;
    };
    const auto pressL = [this] {
        QKeyEvent l(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
        QApplication::sendEvent(&window, &l);
        QApplication::processEvents();
    };
    const int rows = table.rowCount();
    ASSERT_GT(rows, 0);
    for (const auto& [shown, drive, central] :
         {std::tuple{Language::en, "Drive time", "Central: Messages to the base"},
          std::tuple{Language::de, "Fahrzeit", "Zentral: Nachrichten an die Basis"}}) {
        pressL();
        ASSERT_EQ(language(), shown);
        EXPECT_EQ(table.horizontalHeaderItem(0)->text().toStdString(), drive);
        EXPECT_EQ(table.horizontalHeaderItem(1)->text().toStdString(), central);
        EXPECT_EQ(table.rowCount(), rows);
        const ChartTable expected = chartTable(chart.series(), window.live().duration());
        std::vector<std::string> built;
        for (const auto& row : expected.rows) built.insert(built.end(), row.begin(), row.end());
        EXPECT_EQ(cells(), built) << "the cells in the words shown now";
    }
}

}  // namespace zelvora

namespace zelvora {

// Where the room is lower than the four plots need, the chart scrolls: its reach and the picture's
// height are the height the chart needs at the width beside the scroll bar, in the words shown
// now. The legend breaks into lines by its words, so the German and the English chart need
// different heights at these widths; each is asked anew after a resize and after L.
TEST_F(ChartWindow, ScrollsByTheHeightItNeedsAfterAResizeAndAfterL)
{
    setLanguage(Language::de);
    ChartPanel& chart = window.chart();
    const auto pressL = [this] {
        QKeyEvent l(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
        QApplication::sendEvent(&window, &l);
        QApplication::processEvents();
    };
    QScrollBar* scroll = nullptr;
    for (QScrollBar* s : chart.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) scroll = s;
    ASSERT_NE(scroll, nullptr);
    const auto check = [&](const char* when) {
        EXPECT_TRUE(scroll->isVisible()) << when;
        const int needed = int(std::ceil(chartNeededHeight(float(scroll->x()))));
        EXPECT_EQ(scroll->maximum(), needed - scroll->height()) << when;
        EXPECT_EQ(chart.view().height, std::round(float(needed) * chart.view().ratio)) << when;
        return needed;
    };
    std::vector<int> german;
    for (const int width : {1280, 1100}) {
        window.resize(width, 560);
        QApplication::processEvents();
        german.push_back(check("German"));
        pressL();
        ASSERT_EQ(language(), Language::en);
        EXPECT_NE(check("English"), german.back()) << "at " << width << ", the words need another height";
        pressL();
        ASSERT_EQ(language(), Language::de);
        EXPECT_EQ(check("German again"), german.back());
    }
}

}  // namespace zelvora

namespace zelvora {

// L while the drive is paused: the chart's picture (legend and labels) and its buttons in the words
// shown now, and back in German pixel for pixel, at a size where both languages need the same height.
TEST_F(ChartWindow, ItsPictureFollowsTheLanguageWhilePaused)
{
    setLanguage(Language::de);
    window.resize(1280, 1400);
    QApplication::processEvents();
    ChartPanel& chart = window.chart();
    const auto pressL = [this] {
        QKeyEvent l(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
        QApplication::sendEvent(&window, &l);
        QApplication::processEvents();
    };
    ASSERT_FALSE(window.live().playing());
    const auto buttons = [&chart] {
        std::string all;
        for (const QToolButton* b : chart.findChildren<QToolButton*>()) all += b->text().toStdString() + "|";
        return all;
    };
    const QImage german = chart.picture();
    const std::string germanButtons = buttons();
    EXPECT_NE(germanButtons.find("Log-Skala|"), std::string::npos) << germanButtons;
    pressL();
    ASSERT_EQ(language(), Language::en);
    EXPECT_EQ(chart.picture().size(), german.size()) << "the same room in both languages";
    EXPECT_NE(chart.picture(), german) << "the English words drawn";
    EXPECT_NE(buttons().find("Log scale|"), std::string::npos) << buttons();
    EXPECT_NE(buttons().find("Table|"), std::string::npos) << buttons();
    pressL();
    EXPECT_EQ(chart.picture(), german);
    EXPECT_EQ(buttons(), germanButtons);
}

}  // namespace zelvora
