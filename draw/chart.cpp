// SPDX-License-Identifier: MIT
#include "draw/chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/design_metrics.h"
#include "core/layout.h"
#include "words/words.h"

namespace zelvora {

namespace {

// Colours a reader with any common colour blindness still tells apart (vermilion and blue), and
// the line styles tell them apart in grey print.
constexpr Rgb centralColour = 0xD55E00;
constexpr Rgb distributedColour = 0x0072B2;
constexpr Rgb textColour = 0x000000;
constexpr Rgb axisColour = 0x595959;
constexpr Rgb gridColour = 0xE3E3E3;
constexpr Rgb cellChangeColour = 0x6B6B6B;
constexpr Rgb cursorColour = 0x000000;

// The layout, CSS pixels. Every text is at least 12 px high, readable on a phone.
constexpr float pad = 8;
constexpr float titleSize = 15;
constexpr float textSize = 12;
constexpr float headingSize = 13;
constexpr float lineGap = 17;   ///< from one legend line's baseline to the next
constexpr float axisLeft = 50;  ///< room for the value ticks left of a plot
constexpr float axisBelow = 18;  ///< room for the time ticks below a plot
constexpr float headingRoom = 24;
constexpr float panelGap = 6;
constexpr float markHeight = 7;  ///< a change of cell, up from the time axis
/// A plot with its heading and its time ticks, as low as it may be and still be read.
constexpr float smallestPanel = headingRoom + 90 + axisBelow + panelGap;

constexpr std::array<Figure, figureCount> figures{Figure::base, Figure::internal, Figure::active, Figure::standby};

/// A text's width in CSS pixels by the panel face's own advance widths (Liberation Sans has
/// Arial's), as the labels are laid out: to break the legend into lines and keep a ratio inside
/// its plot, never measured by a host.
float widthOf(std::string_view text, float size, bool bold = false)
{
    return designTextSize({layout::panelFace, size * 0.75f, bold}, text).width / twipsPerPixel;
}

/// The smallest of 1, 2, 2.5 (from 25 on, so that it stays whole) and 5 times a power of ten that
/// is at least `raw` (and at least 1).
double niceStep(double raw)
{
    for (double power = 1; power < 1e300; power *= 10)
        for (double m : {1.0, 2.0, 2.5, 5.0})
            if ((m != 2.5 || power >= 10) && m * power >= raw) return m * power;
    return 1e300;
}

class Builder {
public:
    Builder(ChartView& view, float ratio) : view_(view), r_(ratio) {}

    void rect(float x, float y, float w, float h, Rgb colour)
    {
        ChartItem i;
        i.kind = ChartItem::Kind::rect;
        i.colour = colour;
        i.x = x * r_, i.y = y * r_, i.x2 = w * r_, i.y2 = h * r_;
        view_.items.push_back(std::move(i));
    }
    /// A line `width` CSS pixels wide, its ends put on the device grid so that a one-pixel line is sharp.
    void line(float x1, float y1, float x2, float y2, Rgb colour, float width, ChartItem::Dash dash = ChartItem::Dash::solid)
    {
        ChartItem i;
        i.kind = ChartItem::Kind::line;
        i.colour = colour;
        i.dash = dash;
        i.width = std::max(1.0f, std::round(width * r_));
        const float half = std::fmod(i.width, 2.0f) / 2;
        const auto snap = [&](float v, bool across) { return across ? std::floor(v * r_) + half : v * r_; };
        i.x = snap(x1, x1 == x2), i.x2 = snap(x2, x1 == x2);
        i.y = snap(y1, y1 == y2), i.y2 = snap(y2, y1 == y2);
        view_.items.push_back(std::move(i));
    }
    void text(float x, float y, std::string_view words, float size, Rgb colour, ChartItem::Anchor anchor = ChartItem::Anchor::start,
              bool bold = false)
    {
        ChartItem i;
        i.kind = ChartItem::Kind::text;
        i.colour = colour;
        i.anchor = anchor;
        i.bold = bold;
        i.x = std::round(x * r_), i.y = std::round(y * r_);
        i.width = size * r_;
        i.text = std::string(words);
        view_.items.push_back(std::move(i));
    }
    /// Starts a polyline; its points follow with point().
    void beginPolyline(Rgb colour, float width, ChartItem::Dash dash)
    {
        ChartItem i;
        i.kind = ChartItem::Kind::polyline;
        i.colour = colour;
        i.dash = dash;
        i.width = std::max(1.0f, std::round(width * r_));
        i.first = std::uint32_t(view_.points.size() / 2);
        view_.items.push_back(std::move(i));
    }
    /// A point of the polyline begun last, device pixels.
    void point(float x, float y)
    {
        view_.points.push_back(x);
        view_.points.push_back(y);
        ++view_.items.back().count;
    }
    [[nodiscard]] float ratio() const { return r_; }

private:
    ChartView& view_;
    float r_;
};

/// The value axis of one plot.
struct ValueScale {
    bool log = false;
    double top = 1;   ///< the value at the plot's top
    double step = 1;  ///< linear: between two ticks
    float y0 = 0, y1 = 0;  ///< CSS pixels of the bottom and the top

    [[nodiscard]] float at(double v) const
    {
        double f;
        if (log) f = std::log10(std::max(v, 1.0)) / std::log10(top);
        else f = v / top;
        if (!std::isfinite(f)) f = 0;
        return float(y0 + (y1 - y0) * std::clamp(f, 0.0, 1.0));
    }
};

ValueScale valueScale(double largest, bool log, float y0, float y1)
{
    ValueScale s;
    s.log = log;
    s.y0 = y0, s.y1 = y1;
    if (log) {
        // Whole decades: 1, 10, 100, ... up to the first at or above the largest value (at least 10).
        s.top = 10;
        while (s.top < largest && s.top < 1e300) s.top *= 10;
        return s;
    }
    // Of the whole steps that need no more ticks than fit (one each 24 pixels), the one whose top
    // lies lowest over the largest value: the curves fill the plot.
    const int most = std::max(2, int((y0 - y1) / 24));
    const double wanted = std::max(largest, 1.0);
    s.top = 1e300;
    for (double step = niceStep(wanted / most); step <= wanted * 10; step = niceStep(step * 1.0001)) {
        const double top = std::max(1.0, std::ceil(wanted / step - 1e-9)) * step;
        if (top < s.top) s.top = top, s.step = step;
    }
    return s;
}

/// The time between two ticks of the time axis: no closer than about 56 CSS pixels.
std::int64_t timeStep(std::int64_t span, float width)
{
    static constexpr std::int64_t steps[] = {1000, 2000, 5000, 10000, 15000, 30000, 60000, 120000, 300000,
                                             600000, 900000, 1800000, 3600000, 7200000, 18000000, 36000000};
    const double most = std::max(1.0, double(width) / 56);
    for (std::int64_t s : steps)
        if (double(span) / double(s) <= most) return s;
    return std::int64_t(std::ceil(double(span) / most / 36000000)) * 36000000;
}

}  // namespace

std::string germanWhole(double value)
{
    if (!std::isfinite(value)) return "?";
    const double rounded = std::round(std::fabs(value));
    std::string digits;
    if (rounded < 1e15) {
        digits = std::to_string(std::int64_t(rounded));
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
        digits = buffer;
    }
    if (digits.size() > 4)
        for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ".");
    return (value < 0 && rounded != 0 ? "-" : "") + digits;
}

std::string clockTicks(std::int64_t ms)
{
    const std::int64_t s = std::max<std::int64_t>(ms, 0) / 1000;
    const auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    if (s >= 3600) return std::to_string(s / 3600) + ':' + two(s / 60 % 60) + ':' + two(s % 60);
    return std::to_string(s / 60) + ':' + two(s % 60);
}

std::string_view figureName(Figure figure)
{
    switch (figure) {
    case Figure::base: return tr("Nachrichten an die Basis");
    case Figure::internal: return tr("Interne Nachrichten");
    case Figure::active: return tr("Aktive Knoten");
    case Figure::standby: return tr("Knoten in Standby");
    }
    return {};
}

std::optional<std::string> ratioText(Figure figure, double central, double distributed)
{
    if (!(central > 0) || !(distributed > 0) || !std::isfinite(central) || !std::isfinite(distributed)) return std::nullopt;
    const double ratio = central / distributed;
    // Whole where it is whole to a tenth, else one decimal with a comma.
    const double tenths = std::round(ratio * 10);
    std::string number;
    if (std::fmod(tenths, 10) == 0) {
        number = germanWhole(tenths / 10);
    } else {
        number = germanWhole(std::floor(tenths / 10)) + ',' + std::to_string(int(std::fmod(tenths, 10)));
    }
    std::string_view pattern;
    switch (figure) {
    case Figure::base: pattern = tr("%1-mal so viele Nachrichten an die Basis"); break;
    case Figure::internal: pattern = tr("%1-mal so viele interne Nachrichten"); break;
    case Figure::active: pattern = tr("%1-mal so viele aktive Knoten"); break;
    case Figure::standby: pattern = tr("%1-mal so viele Knoten in Standby"); break;
    }
    return fill(pattern, {number});
}

std::int64_t ChartTimeAxis::momentAt(float x) const
{
    if (!(right > left)) return 0;
    const double f = (double(x) - left) / (double(right) - left);
    const auto ms = std::int64_t(std::llround(std::clamp(f, 0.0, 1.0) * double(spanMs)));
    return std::clamp<std::int64_t>(ms, 0, duration);
}

Chart drawChart(const DriveSeries& series, const ChartRequest& q)
{
    Chart chart;
    ChartView& v = chart.view;
    const float r = q.ratio > 0 ? q.ratio : 1;
    v.ratio = r;
    v.width = std::round(q.width * r);
    v.height = std::round(q.height * r);
    Builder b(v, r);
    const float w = q.width, h = q.height;

    // The heading and the legend: each approach's line as its curves are drawn, and the mark of a
    // change of cell.
    float y = pad + titleSize;
    b.text(pad, y, tr("Verlauf (aufsummiert über die Fahrzeit)"), titleSize, textColour, ChartItem::Anchor::start, true);
    struct Entry {
        std::string_view words;
        int kind;  // 0 central, 1 distributed, 2 change of cell
    };
    const Entry entries[] = {{tr("Zentraler Ansatz (extrem)"), 0}, {tr("Verteilter Ansatz (VE-VIR)"), 1},
                             {tr("Zellwechsel (9 interne Nachrichten)"), 2}};
    float x = pad;
    y += lineGap + 2;
    for (const Entry& e : entries) {
        const float need = 30 + widthOf(e.words, textSize);
        if (x > pad && x + need > w - pad) {
            x = pad;
            y += lineGap;
        }
        if (e.kind == 2) {
            b.line(x + 12, y + 1, x + 12, y + 1 - markHeight, cellChangeColour, 2);
        } else {
            b.line(x, y - 4, x + 24, y - 4, e.kind == 0 ? centralColour : distributedColour, 2,
                   e.kind == 0 ? ChartItem::Dash::solid : ChartItem::Dash::dashed);
        }
        b.text(x + 30, y, e.words, textSize, textColour);
        x += need + 14;
    }
    const float top = y + 8;
    chart.plotsTop = top;

    // The time axis, shared by the four plots.
    const float left = axisLeft, right = std::max(left + 1, w - pad - 4);
    const std::int64_t span = chartTimeSpan(q.duration);
    chart.axis = {left, right, span, std::max<std::int64_t>(q.duration, 0)};
    const auto xAt = [&](std::int64_t ms) {
        return float(left + (right - left) * std::clamp(double(ms) / double(span), 0.0, 1.0));
    };
    const std::int64_t tStep = timeStep(span, right - left);

    const auto& points = series.points();
    // The totals where the curves end: the drive's last interval.
    const SeriesPoint* last = points.empty() ? nullptr : &points.back();
    // Where each point lies on the time axis (CSS pixels) and the device-pixel column it falls in,
    // the same for the four plots; and the points at which the car entered another cell.
    std::vector<float> xs(points.size()), columns(points.size());
    std::vector<std::size_t> changes;
    for (std::size_t i = 0; i < points.size(); ++i) {
        xs[i] = xAt(points[i].ms);
        columns[i] = std::floor(xs[i] * r);
        if (series.cellChange(i)) changes.push_back(i);
    }

    const float panelHeight = std::max(1.0f, (h - top - pad) / float(figureCount));
    for (std::size_t k = 0; k < figureCount; ++k) {
        const Figure f = figures[k];
        const float panelTop = top + float(k) * panelHeight;
        const float plotTop = panelTop + headingRoom;
        const float plotBottom = std::max(plotTop + 1, panelTop + panelHeight - axisBelow - panelGap);
        b.text(left, panelTop + headingSize + 2, figureName(f), headingSize, textColour, ChartItem::Anchor::start, true);

        double largest = 0;
        for (const SeriesPoint& p : points)
            for (Approach a : {Approach::central, Approach::distributed})
                if (std::isfinite(p.total(f, a))) largest = std::max(largest, p.total(f, a));
        const ValueScale s = valueScale(largest, q.logarithmic, plotBottom, plotTop);

        // Value ticks and their grid.
        const auto valueTick = [&](double value) {
            const float ty = s.at(value);
            b.line(left, ty, right, ty, gridColour, 1);
            b.line(left - 4, ty, left, ty, axisColour, 1);
            b.text(left - 6, ty + 4, germanWhole(value), textSize, textColour, ChartItem::Anchor::end);
        };
        if (s.log) {
            for (double value = 1; value <= s.top * (1 + 1e-9); value *= 10) valueTick(value);
        } else {
            for (double value = 0; value <= s.top * (1 + 1e-9); value += s.step) valueTick(value);
        }
        // Time ticks.
        for (std::int64_t t = 0; t <= span; t += tStep) {
            const float tx = xAt(t);
            b.line(tx, plotBottom, tx, plotBottom + 4, axisColour, 1);
            const auto anchor = t == 0 ? ChartItem::Anchor::start : ChartItem::Anchor::middle;
            if (t == 0 || tx + 14 <= right + pad)
                b.text(tx, plotBottom + 4 + textSize, clockTicks(t), textSize, textColour, anchor);
        }
        b.line(left, plotTop, left, plotBottom, axisColour, 1);
        b.line(left, plotBottom, right, plotBottom, axisColour, 1);

        // The curves, each from zero at the start; at most the first and the last point of each
        // device-pixel column (the totals only grow, so nothing between them shows).
        for (Approach a : {Approach::central, Approach::distributed}) {
            const bool central = a == Approach::central;
            b.beginPolyline(central ? centralColour : distributedColour, 2, central ? ChartItem::Dash::solid : ChartItem::Dash::dashed);
            const float startX = xAt(0) * r;
            b.point(startX, s.at(0) * r);
            float lastColumn = std::floor(startX);
            std::size_t pending = SIZE_MAX;  // the last point of the column, not yet placed
            const auto place = [&](std::size_t i) { b.point(xs[i] * r, s.at(points[i].total(f, a)) * r); };
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (!std::isfinite(points[i].total(f, a))) continue;
                if (columns[i] == lastColumn) {
                    pending = i;
                    continue;
                }
                if (pending != SIZE_MAX) place(pending);
                pending = SIZE_MAX;
                place(i);
                lastColumn = columns[i];
            }
            if (pending != SIZE_MAX) place(pending);
        }

        // The changes of cell, one mark a device-pixel column.
        float marked = -1;
        for (std::size_t i : changes) {
            if (columns[i] == marked) continue;
            marked = columns[i];
            b.line(xs[i], plotBottom - 1, xs[i], plotBottom - 1 - markHeight, cellChangeColour, 2);
        }

        // The ratio where the curves end, between them (the higher curve rises to its end from
        // the left, so the corner below it and above the lower one is free); in two lines where
        // one would reach over half the plot.
        if (last) {
            const double c = last->total(f, Approach::central), d = last->total(f, Approach::distributed);
            if (auto words = ratioText(f, c, d)) {
                std::vector<std::string> lines{*words};
                const std::size_t cut = words->find(" so viele ");
                if (widthOf(*words, textSize, true) > 0.6f * (right - left) && cut != std::string::npos) {
                    const std::size_t at = cut + std::string_view(" so viele").size();
                    lines = {words->substr(0, at), words->substr(at + 1)};
                }
                float widest = 0;
                for (const std::string& l : lines) widest = std::max(widest, widthOf(l, textSize, true));
                const float endX = std::clamp(xAt(last->ms) - 4, std::min(right, left + widest + 4), right);
                const float block = float(lines.size()) * (textSize + 3);
                const float middle = (s.at(c) + s.at(d)) / 2;
                float ty = std::clamp(middle - block / 2 + textSize, plotTop + textSize, plotBottom - block + textSize - 2);
                for (const std::string& l : lines) {
                    b.text(endX, ty, l, textSize, textColour, ChartItem::Anchor::end, true);
                    ty += textSize + 3;
                }
            }
        }
    }

    // The moment shown, across all four plots.
    if (q.position < 0) return chart;
    const float cx = xAt(q.position);
    b.line(cx, top + headingRoom - 4, cx, top + float(figureCount) * panelHeight - axisBelow - panelGap, cursorColour, 1);
    v.hasCursor = true;
    return chart;
}

}  // namespace zelvora

namespace zelvora {

std::int64_t chartTimeSpan(std::int64_t duration)
{
    static constexpr std::int64_t minutes[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 30, 45, 60, 90, 120};
    const std::int64_t d = std::max<std::int64_t>(duration, 0);
    for (std::int64_t s : {10, 15, 20, 30, 40, 45})
        if (d <= s * 1000) return s * 1000;
    for (std::int64_t m : minutes)
        if (d <= m * 60000) return m * 60000;
    // Beyond two hours, whole hours.
    return (d + 3599999) / 3600000 * 3600000;
}

float chartNeededHeight(float width)
{
    ChartRequest q;
    q.width = width;
    q.position = -1;
    return std::ceil(drawChart(DriveSeries{}, q).plotsTop + float(figureCount) * smallestPanel + pad);
}

}  // namespace zelvora
