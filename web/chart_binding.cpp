// SPDX-License-Identifier: MIT
// The page's chart in the core: the series of the page's live session, the chart drawn at the
// panel's size as plain drawing data for the page's small painter (JSON, read once a change), the
// moment under a click, and the SVG that Verlauf speichern writes (the same bytes as
// zelvora-script --svg and the window's).

#include <emscripten/emscripten.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "draw/chart.h"
#include "draw/chart_damage.h"
#include "draw/chart_svg.h"
#include "draw/chart_table.h"
#include "draw/legend.h"
#include "draw/legend_cells.h"
#include "live/drive_series.h"
#include "live/live_session.h"
#include "script/json_writer.h"
#include "web/page_list.h"
#include "words/words.h"

namespace zelvora {
/// The page binding's live session (a new one at every start and replay).
LiveSession& pageLive();

/// Whether the page's view hides the model's cells ("Zellen ausblenden"); the scene's list reads it.
bool& pageCellsHidden()
{
    static bool hidden = false;
    return hidden;
}

namespace {

/// A view as the page reads it: typed arrays straight from memory, no number written as text.
struct Exported {
    ChartView view;
    std::vector<float> items;  ///< 13 floats an item, see zvViewItems
    std::string texts;
};

void exportView(ChartView view, Exported& e)
{
    e.view = std::move(view);
    e.items.clear();
    e.items.reserve(e.view.items.size() * 13);
    e.texts.clear();
    JsonWriter texts(e.texts);
    texts.beginArray();
    for (const ChartItem& i : e.view.items) {
        e.items.insert(e.items.end(), {float(int(i.kind)), float(i.colour), float(int(i.dash)), float(int(i.anchor)),
                                       i.bold ? 1.0f : 0.0f, i.x, i.y, i.x2, i.y2, i.width, float(i.first), float(i.count),
                                       float(i.outline)});
        if (i.kind == ChartItem::Kind::text) texts.value(i.text);
    }
    texts.endArray();
}

struct PageChart {
    std::unique_ptr<LiveSeries> series;
    const LiveSession* owner = nullptr;
    Chart chart;
    std::string text;
    Exported shown[2];  ///< the chart and the legend as the page reads them
    /// What of the chart to paint anew since the last drawing (see zvChartPlan); empty with `whole`.
    std::vector<std::uint32_t> plan;
    bool whole = true;
    /// What the chart shows, to tell whether it must be drawn anew.
    std::uint64_t revision = 0;
    long long cursorColumn = -1;
    std::int64_t span = -1;
    double width = -1, height = -1, ratio = -1;
    bool log = false;
    int language = -1;  ///< its legend and labels are in words of the language shown
};

PageChart& pageChart()
{
    static PageChart c;
    return c;
}

LiveSeries& pageSeries()
{
    PageChart& c = pageChart();
    if (!c.series || c.owner != &pageLive()) {
        c.series = std::make_unique<LiveSeries>(pageLive());
        c.owner = &pageLive();
        c.revision = 0;
        c.span = -1;
    }
    return *c.series;
}

const char* jsonOf(const ChartView& v)
{
    std::string& out = pageChart().text;
    out.clear();
    JsonWriter w(out);
    w.beginObject();
    w.key("w").value(v.width).key("h").value(v.height).key("r").value(v.ratio);
    w.key("items").beginArray();
    for (const ChartItem& i : v.items) {
        w.beginArray()
            .value(int(i.kind)).value(std::int64_t(i.colour)).value(int(i.dash)).value(int(i.anchor)).value(i.bold)
            .value(i.x).value(i.y).value(i.x2).value(i.y2).value(i.width)
            .value(std::int64_t(i.first)).value(std::int64_t(i.count)).value(i.text)
            .endArray();
    }
    w.endArray();
    w.key("points").beginArray();
    for (float p : v.points) w.value(p);
    w.endArray();
    w.endObject();
    return out.c_str();
}

}  // namespace

/// The live session is about to go: its series goes first (it hooked into the session's clock).
void followPageSeries() { pageSeries(); }

void forgetPageSeries()
{
    PageChart& c = pageChart();
    c.series.reset();
    c.owner = nullptr;
}

/// Only what changed on the screen while the drive plays (the curves' new ends, a ratio that
/// moved, the cursor's places), as the window repaints its chart; where most of it changed
/// (another scale, more ticks, another size) the whole. Each area: x, y, w, h, n, then n items
/// that reach into it (the cursor aside) as item, first point, end point (a polyline only by its
/// segments there; 0, 0 for any other item). Where only the cursor moved the kept picture stays as
/// it is: the areas come without items.
void planRepaint(PageChart& c, const ChartView& before, bool cursorOnly)
{
    const ChartView& v = c.chart.view;
    const std::vector<ChartArea> areas = joinChartAreas(chartChanges(before, v));
    double changed = 0;
    for (const ChartArea& a : areas) changed += double(a.w) * a.h;
    c.plan.clear();
    c.whole = before.items.empty() || changed > 0.5 * double(v.width) * double(v.height);
    if (c.whole) return;
    const std::size_t end = v.items.size() - (v.hasCursor ? 1 : 0);
    for (const ChartArea& a : areas) {
        c.plan.insert(c.plan.end(), {std::uint32_t(a.x), std::uint32_t(a.y), std::uint32_t(a.w), std::uint32_t(a.h), 0});
        const std::size_t count = c.plan.size() - 1;
        for (std::size_t n = 0; n < (cursorOnly ? 0 : end); ++n) {
            const ChartItem& i = v.items[n];
            if (!chartItemTouches(v, i, a)) continue;
            ChartPointRange range;
            if (i.kind == ChartItem::Kind::polyline) {
                range = chartPolylineIn(v, i, a);
                if (range.end <= range.first) continue;
            }
            c.plan.insert(c.plan.end(), {std::uint32_t(n), range.first, range.end});
            ++c.plan[count];
        }
    }
}

/// The legend's symbols where the page reads them, as the scene's list is read: its commands, its
/// layers and its strings, each a place and a count.
using LegendSymbols = PageList;

LegendView& pageLegend()
{
    static LegendView legend;
    return legend;
}

}  // namespace zelvora

using zelvora::pageChart;
using zelvora::pageSeries;

extern "C" {

/// After every call into the live session while the chart shows: the series takes what the
/// session counted; answers 2 where the chart at this size (CSS pixels), ratio and scale changed on
/// the screen and must be read and painted anew (zvViewItems), 1 where only its cursor (its last
/// item) moved, else 0.
/// Whether a replay's whole series is still being read: the page follows again in its next frame.
EMSCRIPTEN_KEEPALIVE int zvChartReading() { return zelvora::pageSeries().reading() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int zvChartFollow(double width, double height, double ratio, int logarithmic)
{
    using namespace zelvora;
    LiveSeries& series = pageSeries();
    series.settle();
    PageChart& c = pageChart();
    LiveSession& live = pageLive();
    const std::int64_t duration = live.duration(), position = live.position();
    // The picture changes with the series and the time axis' reach (which moves in round steps);
    // the cursor only when it crosses into another device pixel.
    const std::int64_t span = chartTimeSpan(duration);
    const double columns = std::max(0.0, width) * std::max(ratio, 0.1);
    // While the drive plays the cursor moves on with each interval, as the figures do; held, it
    // stands on its device pixel.
    const auto cursor = live.playing() ? -2 - (long long)live.intervalNumber()
                                       : (long long)std::floor(double(position) / double(span) * columns);
    const bool log = logarithmic != 0;
    const bool moved = series.series().revision() != c.revision || span != c.span || width != c.width ||
                       height != c.height || ratio != c.ratio || log != c.log || int(language()) != c.language;
    if (!moved && cursor == c.cursorColumn) return 0;
    c.revision = series.series().revision();
    c.cursorColumn = cursor, c.span = span;
    c.width = width, c.height = height, c.ratio = ratio, c.log = log, c.language = int(language());
    ChartView before = std::move(c.chart.view);
    c.chart = drawChart(series.series(), {float(width), float(height), float(ratio), duration, position, log});
    planRepaint(c, before, !moved);
    exportView(c.chart.view, c.shown[0]);
    return moved ? 2 : 1;
}

/// The legend and the explanation at this width (CSS pixels), ratio and scene scale: its words
/// read as the chart is (slot 1), its symbols as the scene's list (zvLegendSymbols).
EMSCRIPTEN_KEEPALIVE void zvLegendDraw(double width, double ratio, double sceneScale)
{
    using namespace zelvora;
    pageLegend() = drawLegend(pageLive().form(), {float(width), float(ratio), sceneScale});
    exportView(pageLegend().words, pageChart().shown[1]);
}

/// The symbols of the legend drawn last: the scene's commands for them, moved into the legend.
EMSCRIPTEN_KEEPALIVE const zelvora::LegendSymbols* zvLegendSymbols()
{
    using namespace zelvora;
    static LegendSymbols out;
    const draw::DisplayList& list = pageLegend().symbols;
    const auto at = [](const void* data) { return std::uint32_t(reinterpret_cast<std::uintptr_t>(data)); };
    out = {at(list.commands.data()), std::uint32_t(list.commands.size()), at(list.layers.data()),
           std::uint32_t(list.layers.size()), at(list.strings.data()), std::uint32_t(list.strings.size())};
    return &out;
}

/// A view drawn last, as the page paints it (slot 0 the chart, 1 the legend): 12 floats an item
/// (kind, colour 0xRRGGBB, dash, anchor, bold, x, y, x2, y2, width, first point, points, outline),
/// device pixels; zvViewItemCount of them. Colours and point indices are below 2^24, exact in a
/// float.
EMSCRIPTEN_KEEPALIVE const float* zvViewItems(int slot) { return pageChart().shown[slot & 1].items.data(); }
EMSCRIPTEN_KEEPALIVE int zvViewItemCount(int slot) { return int(pageChart().shown[slot & 1].view.items.size()); }
/// The polylines' points, x and y, zvViewPointCount floats.
EMSCRIPTEN_KEEPALIVE const float* zvViewPoints(int slot) { return pageChart().shown[slot & 1].view.points.data(); }
EMSCRIPTEN_KEEPALIVE int zvViewPointCount(int slot) { return int(pageChart().shown[slot & 1].view.points.size()); }
/// The text items' words in their order, as a JSON array of strings; the view's size.
EMSCRIPTEN_KEEPALIVE const char* zvViewTexts(int slot) { return pageChart().shown[slot & 1].texts.c_str(); }
EMSCRIPTEN_KEEPALIVE double zvViewWidth(int slot) { return pageChart().shown[slot & 1].view.width; }
EMSCRIPTEN_KEEPALIVE double zvViewHeight(int slot) { return pageChart().shown[slot & 1].view.height; }

/// The whole drive's chart as Verlauf speichern saves it, at the saved size and this ratio: what
/// the page paints into the PNG, as JSON {"w","h","r","items":[[kind, colour, dash, anchor, bold,
/// x, y, x2, y2, width, first, count, text], ...], "points":[x, y, ...]} (once a save, so text).
EMSCRIPTEN_KEEPALIVE const char* zvChartSavedJson(int logarithmic, double ratio)
{
    using namespace zelvora;
    const DriveSeries& s = pageSeries().series();
    const ChartRequest q{svgChartWidth, svgChartHeight, float(ratio), s.empty() ? 0 : s.points().back().ms, -1,
                         logarithmic != 0};
    return jsonOf(drawChart(s, q).view);
}

/// The height (CSS pixels) a chart this wide needs; a lower room lets it scroll.
/// Laid out anew only for another width or language: the page asks at every frame.
EMSCRIPTEN_KEEPALIVE double zvChartNeededHeight(double width)
{
    using namespace zelvora;
    static double askedWidth = -1, needed = 0;
    static int askedLanguage = -1;
    const int lang = int(language());
    if (width != askedWidth || lang != askedLanguage) {
        askedWidth = width, askedLanguage = lang;
        needed = chartNeededHeight(float(width));
    }
    return needed;
}

/// The moment under a click at `x` CSS pixels of the chart: where the slider would go for it.
EMSCRIPTEN_KEEPALIVE double zvChartMoment(double x)
{
    // Within the drive as it stands now (a paused live drive grows without the chart drawn anew).
    zelvora::ChartTimeAxis axis = pageChart().chart.axis;
    axis.duration = zelvora::pageLive().duration();
    return double(axis.momentAt(float(x)));
}
/// Whether the view in that slot ends with its cursor.
/// After zvChartFollow: 1 where the chart is to be painted whole, else what to paint anew as
/// zvChartPlanLength numbers from zvChartPlan (see planRepaint).
EMSCRIPTEN_KEEPALIVE int zvChartWhole() { return pageChart().whole ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const std::uint32_t* zvChartPlan() { return pageChart().plan.data(); }
EMSCRIPTEN_KEEPALIVE int zvChartPlanLength() { return int(pageChart().plan.size()); }
EMSCRIPTEN_KEEPALIVE int zvViewHasCursor(int slot) { return pageChart().shown[slot & 1].view.hasCursor ? 1 : 0; }

/// The series as a table for a screen reader, a row every 10 s of the drive so far: JSON
/// {"caption", "header": [...], "rows": [[...], ...]}.
EMSCRIPTEN_KEEPALIVE const char* zvChartTable()
{
    using namespace zelvora;
    const ChartTable t = chartTable(pageSeries().series(), pageLive().duration());
    std::string& out = pageChart().text;
    out.clear();
    JsonWriter w(out);
    w.beginObject().key("caption").value(t.caption).key("header").beginArray();
    for (const std::string& h : t.header) w.value(h);
    w.endArray().key("rows").beginArray();
    for (const auto& row : t.rows) {
        w.beginArray();
        for (const std::string& cell : row) w.value(cell);
        w.endArray();
    }
    w.endArray().endObject();
    return out.c_str();
}

/// The whole drive's chart as Verlauf speichern writes it.
EMSCRIPTEN_KEEPALIVE const char* zvChartSvg(int logarithmic)
{
    pageChart().text = zelvora::chartSvg(pageSeries().series(), logarithmic != 0);
    return pageChart().text.c_str();
}

/// "Zellen zeigen" pressed: answers 1 where the model's cells are still to be revealed (the page
/// then presses the band, as the mouse would), else hides or shows them in the view and answers 0.
EMSCRIPTEN_KEEPALIVE int zvCellsPress()
{
    using namespace zelvora;
    bool& hidden = pageCellsHidden();
    if (draw::cellsPress(pageLive().form(), hidden) == draw::CellsPress::reveal) {
        hidden = false;
        return 1;
    }
    hidden = !hidden;
    return 0;
}

/// The cells' button's words now, in the language shown.
EMSCRIPTEN_KEEPALIVE const char* zvCellsWords()
{
    using namespace zelvora;
    pageChart().text = std::string(tr(draw::cellsButtonWords(pageLive().form(), pageCellsHidden())));
    return pageChart().text.c_str();
}

}  // extern "C"
