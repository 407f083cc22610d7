// SPDX-License-Identifier: MIT
#include "draw/chart_svg.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>

#include "draw/chart.h"
#include "script/script_runner.h"

namespace zelvora {

namespace {

/// A coordinate in hundredths, without trailing zeros ("12.5", "7", "-0.25").
std::string number(float value)
{
    // Rounding to an integer first keeps the digits below exact and writes a tiny negative as "0",
    // not "-0": -0.004 gives 0 hundredths.
    const long long hundredths = std::llround(double(value) * 100);
    std::string out = std::to_string(std::llabs(hundredths) / 100);
    const long long fraction = std::llabs(hundredths) % 100;
    if (fraction != 0) {
        out += '.';
        // The tens digit is written even when it is 0, so 7.05 does not become 7.5; a zero in the
        // last place is dropped.
        out += char('0' + fraction / 10);
        if (fraction % 10 != 0) out += char('0' + fraction % 10);
    }
    // The sign comes from the rounded value, because the whole part of -0.25 is 0 and carries
    // none.
    return (hundredths < 0 ? "-" : "") + out;
}

std::string hex(Rgb c)
{
    // Room for '#', six digits and the terminator; the mask below keeps the number to six digits.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06X", unsigned(c & 0xFFFFFF));
    return buffer;
}

// Appends to `out`. The four replaced characters are ASCII, so the bytes of a UTF-8 letter pass
// through unchanged.
void escaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

// The pattern grows with the line: a width of 1.5 gives "4.5 3". It starts with a space because
// callers append it straight after a closing quote.
std::string dashOf(const ChartItem& i)
{
    if (i.dash != ChartItem::Dash::dashed) return "";
    return " stroke-dasharray=\"" + number(3 * i.width) + ' ' + number(2 * i.width) + '"';
}

/// Takes the CSV a headless run writes, row by row, into a series, up to a bound.
class SeriesSink : public std::streambuf {
public:
    explicit SeriesSink(DriveSeries& series) : series_(series) {}
    [[nodiscard]] bool overflowed() const { return overflowed_; }

protected:
    // No put area is set, so each character written to the stream arrives here; a row is taken at
    // its line break.
    int_type overflow(int_type c) override
    {
        // There is no character to store; answering eof itself would report a failure to the
        // stream.
        if (c == traits_type::eof()) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        if (ch != '\n') {
            // A row is short; a quoted caption the model never writes cannot make it grow unbounded.
            if (row_.size() < 4096) row_ += ch;
            // Dropped characters count as written too, so the stream stays good and the run goes
            // on.
            return c;
        }
        // The first row only names the columns and adds no point; later rows are read by them.
        if (header_) {
            header_ = false;
            columns_ = csvColumns(row_);
        } else if (series_.points().size() >= svgMostIntervals) {
            // Tested before adding, so a series of exactly `svgMostIntervals` points still passes.
            // The row is dropped and the caller asks once the run is over.
            overflowed_ = true;
        } else {
            series_.addCsvRow(row_, columns_);
        }
        row_.clear();
        return c;
    }

private:
    DriveSeries& series_;
    std::string row_;
    CsvColumns columns_;
    bool header_ = true;
    bool overflowed_ = false;
};

}  // namespace

// Items are written in list order, since SVG paints later elements over earlier ones. A polyline's
// range must lie within `points`.
std::string svgOf(const ChartView& v)
{
    std::string out;
    out.reserve(64 * 1024);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(v.width) + "\" height=\"" + number(v.height) +
           "\" viewBox=\"0 0 " + number(v.width) + ' ' + number(v.height) + "\" font-family=\"Liberation Sans, Arial, sans-serif\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"" + hex(v.background) + "\"/>\n";
    for (const ChartItem& i : v.items) {
        switch (i.kind) {
        case ChartItem::Kind::rect:
            out += "<rect x=\"" + number(i.x) + "\" y=\"" + number(i.y) + "\" width=\"" + number(i.x2) + "\" height=\"" +
                   number(i.y2) + "\" fill=\"" + hex(i.colour) + "\"/>\n";
            break;
        case ChartItem::Kind::ellipse:
            // SVG wants a centre and radii where the item holds a box: left 10 and width 6 give cx
            // 13, rx 3.
            out += "<ellipse cx=\"" + number(i.x + i.x2 / 2) + "\" cy=\"" + number(i.y + i.y2 / 2) + "\" rx=\"" +
                   number(i.x2 / 2) + "\" ry=\"" + number(i.y2 / 2) + "\" fill=\"" + hex(i.colour) + '"';
            if (i.width > 0) out += " stroke=\"" + hex(i.outline) + "\" stroke-width=\"" + number(i.width) + '"';
            out += "/>\n";
            break;
        case ChartItem::Kind::line:
            out += "<line x1=\"" + number(i.x) + "\" y1=\"" + number(i.y) + "\" x2=\"" + number(i.x2) + "\" y2=\"" +
                   number(i.y2) + "\" stroke=\"" + hex(i.colour) + "\" stroke-width=\"" + number(i.width) + '"' +
                   dashOf(i) + "/>\n";
            break;
        case ChartItem::Kind::polyline: {
            // Without fill="none" SVG would fill the area under the curve black.
            out += "<polyline fill=\"none\" stroke=\"" + hex(i.colour) + "\" stroke-width=\"" + number(i.width) +
                   "\" stroke-linejoin=\"round\"" + dashOf(i) + " points=\"";
            for (std::uint32_t k = 0; k < i.count; ++k) {
                if (k) out += ' ';
                // `first` counts points, not floats: with `first` 3, the point at k = 1 is floats
                // 8 and 9.
                out += number(v.points[2 * (i.first + k)]) + ',' + number(v.points[2 * (i.first + k) + 1]);
            }
            out += "\"/>\n";
            break;
        }
        case ChartItem::Kind::text: {
            // Indexed by the value of `Anchor`, so both must keep the same order.
            static const char* anchors[] = {"start", "middle", "end"};
            out += "<text x=\"" + number(i.x) + "\" y=\"" + number(i.y) + "\" font-size=\"" + number(i.width) + '"';
            if (i.anchor != ChartItem::Anchor::start) out += std::string(" text-anchor=\"") + anchors[int(i.anchor)] + '"';
            if (i.bold) out += " font-weight=\"bold\"";
            // Black is SVG's default fill and needs no attribute.
            if (i.colour != 0) out += " fill=\"" + hex(i.colour) + '"';
            out += '>';
            escaped(out, i.text);
            out += "</text>\n";
            break;
        }
        }
    }
    out += "</svg>\n";
    return out;
}

std::string chartSvg(const DriveSeries& series, bool logarithmic)
{
    ChartRequest request;
    request.width = svgChartWidth;
    request.height = svgChartHeight;
    // The axis ends at the last point; the test keeps `back()` from an empty series.
    request.duration = series.empty() ? 0 : series.points().back().ms;
    request.position = -1;
    request.logarithmic = logarithmic;
    return svgOf(drawChart(series, request).view);
}

}  // namespace zelvora

namespace zelvora {

// The run's CSV goes through the sink into the series, and `out` is touched only at the end, so a
// failed read or too long a drive leaves it empty. Other statuses, even nonzero ones, still write
// the chart and are passed on.
int writeChartSvg(std::istream& script, std::ostream& out, std::ostream& err, bool logarithmic, std::string* readFailure,
                  Language messages)
{
    DriveSeries series;
    SeriesSink sink(series);
    std::ostream rows(&sink);
    ScriptRunner runner(rows, err);
    runner.writeIntervalCsv();
    runner.messagesIn(messages);
    const int status = runner.run(script);
    if (status == 2) {
        if (readFailure) *readFailure = runner.readFailure();
        return status;
    }
    if (sink.overflowed()) {
        err << "zelvora-script: "
            << fill(tr(messages, trNoop("die Fahrt ist zu lang für ein Diagramm (mehr als %1 Intervalle)")),
                    {std::to_string(svgMostIntervals)})
            << '\n';
        return 1;
    }
    out << chartSvg(series, logarithmic);
    return status;
}

}  // namespace zelvora
