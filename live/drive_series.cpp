// SPDX-License-Identifier: MIT
#include "live/drive_series.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "core/checked.h"
#include "core/number_text.h"
#include "live/live_session.h"
#include "live/series_reader.h"

namespace zelvora {

namespace {

constexpr double unreadable = std::numeric_limits<double>::quiet_NaN();

double totalOf(std::string_view caption) { return parseDecimal(caption).value_or(unreadable); }

/// The fields of one CSV row, unquoted.
std::vector<std::string> fields(std::string_view row)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted) {
            if (c != '"') out.back() += c;
            else if (i + 1 < row.size() && row[i + 1] == '"') out.back() += row[++i];
            else quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

/// The next row of `csv` from `at` (a quoted field may hold a line break), without its line end.
std::string_view nextRow(std::string_view csv, std::size_t& at)
{
    const std::size_t begin = at;
    bool quoted = false;
    while (at < csv.size() && (quoted || csv[at] != '\n')) {
        if (csv[at] == '"') quoted = !quoted;
        ++at;
    }
    std::string_view row = csv.substr(begin, at - begin);
    if (at < csv.size()) ++at;
    return row;
}

}  // namespace

bool CsvColumns::complete() const
{
    if (interval < 0 || time < 0) return false;
    for (int t : totals)
        if (t < 0) return false;
    return true;
}

CsvColumns csvColumns(std::string_view header)
{
    CsvColumns c;
    c.totals.fill(-1);
    static constexpr const char* totals[] = {"base_central",     "base_distributed",   "internal_central",
                                             "internal_distributed", "active_central", "active_distributed",
                                             "standby_central",  "standby_distributed"};
    const std::vector<std::string> names = fields(header);
    int simulated = -1;
    for (int i = 0; i < int(names.size()); ++i) {
        const std::string& n = names[std::size_t(i)];
        if (n == "interval") c.interval = i;
        else if (n == "drive_ms") c.time = i;
        else if (n == "simulated_ms") simulated = i;
        for (std::size_t k = 0; k < c.totals.size(); ++k)
            if (n == totals[k]) c.totals[k] = i;
    }
    if (c.time < 0) c.time = simulated;
    return c;
}

DriveSeries DriveSeries::fromCsv(std::string_view csv)
{
    DriveSeries series;
    std::size_t at = 0;
    const CsvColumns columns = csvColumns(nextRow(csv, at));
    while (at < csv.size()) series.addCsvRow(nextRow(csv, at), columns);
    series.revision_ = 1;
    return series;
}

bool DriveSeries::addCsvRow(std::string_view row, const CsvColumns& c)
{
    if (!c.complete()) return false;
    const std::vector<std::string> f = fields(row);
    const auto at = [&](int i) -> const std::string* { return i < int(f.size()) ? &f[std::size_t(i)] : nullptr; };
    double interval = 0, ms = 0;
    if (!at(c.interval) || !at(c.time) || parseFixed(*at(c.interval), interval) != NumberParse::ok ||
        parseFixed(*at(c.time), ms) != NumberParse::ok)
        return false;
    SeriesPoint p;
    p.interval = std::int32_t(interval);
    p.ms = std::int64_t(ms);
    for (std::size_t i = 0; i < p.totals.size(); ++i) p.totals[i] = at(c.totals[i]) ? totalOf(*at(c.totals[i])) : unreadable;
    points_.push_back(p);
    ++revision_;
    return true;
}

bool DriveSeries::cellChange(std::size_t i) const
{
    const auto internal = [&](std::size_t k) { return points_[k].total(Figure::internal, Approach::distributed); };
    return i < points_.size() && internal(i) - (i == 0 ? 0.0 : internal(i - 1)) == 9;
}

bool DriveSeries::counted(const FrmMain& f, std::int64_t ms)
{
    SeriesPoint p;
    p.interval = f.intervalCount;
    p.ms = ms;
    std::size_t i = 0;
    for (const auto* pair : {&f.lblBase, &f.lblInternal, &f.lblActive, &f.lblStandby})
        for (const Label& label : *pair) p.totals[i++] = totalOf(label.caption);
    return put(p);
}

bool DriveSeries::put(const SeriesPoint& p)
{
    if (p.interval < 1) return true;
    const std::size_t index = std::size_t(p.interval) - 1;
    if (index > points_.size()) return false;
    if (index == points_.size()) {
        points_.push_back(p);
        ++revision_;
        return true;
    }
    // Running a stretch of the drive again (going back replays it) finds what it found before;
    // anything else is a new drive from here on.
    const auto same = [](const SeriesPoint& a, const SeriesPoint& b) {
        if (a.interval != b.interval || a.ms != b.ms) return false;
        for (std::size_t k = 0; k < a.totals.size(); ++k)
            if (a.totals[k] != b.totals[k] && !(std::isnan(a.totals[k]) && std::isnan(b.totals[k]))) return false;
        return true;
    };
    if (same(points_[index], p)) return true;
    points_.resize(index);
    points_.push_back(p);
    ++revision_;
    return true;
}

void DriveSeries::truncate(std::int32_t interval)
{
    const std::size_t keep = std::size_t(std::max<std::int32_t>(interval, 0));
    if (keep >= points_.size()) return;
    points_.resize(keep);
    ++revision_;
}

std::vector<SeriesPoint> DriveSeries::takeAfter(std::int32_t interval)
{
    const std::size_t keep = std::size_t(std::max<std::int32_t>(interval, 0));
    if (keep >= points_.size()) return {};
    std::vector<SeriesPoint> after(points_.begin() + std::ptrdiff_t(keep), points_.end());
    points_.resize(keep);
    ++revision_;
    return after;
}

void DriveSeries::append(std::vector<SeriesPoint> points)
{
    if (points.empty()) return;
    points_.insert(points_.end(), points.begin(), points.end());
    ++revision_;
}

void DriveSeries::clear()
{
    if (points_.empty()) return;
    points_.clear();
    ++revision_;
}

void DriveSeries::replace(DriveSeries other)
{
    points_ = std::move(other.points_);
    ++revision_;
}

LiveSeries::LiveSeries(LiveSession& live) : live_(live)
{
    TickScheduler& clock = live_.session().clock;
    chained_ = std::move(clock.afterTick);
    clock.afterTick = [this] {
        if (chained_) chained_();
        // Only an interval tick counts. It is told by its timer's next due time: the car's timer
        // runs first when both are due at once, so after a car tick the interval's is never a
        // whole period away. (Going back restores an earlier model between two ticks, so the count
        // alone cannot tell.) A direct tick of a script's `tick system` line is not seen here; only
        // a replay has those, and its series is read whole from its CSV.
        const FrmMain& form = live_.form();
        const TickScheduler& clock = live_.session().clock;
        const auto due = clock.phases().systemDue;
        if (!due || *due != clock.now() + form.tmrSystem.intervalMs) return;
        if (!series_.counted(form, live_.position())) stale_ = true;
    };
    // Come in during a drive, the series is what the drive counted so far.
    stale_ = live_.intervalNumber() > 0;
    live_.onReplaced([this](bool undone) { replaced(undone); });
}

LiveSeries::~LiveSeries()
{
    live_.onReplaced(nullptr);
    live_.session().clock.afterTick = std::move(chained_);
}

void LiveSeries::replaced(bool undone)
{
    // Both come at the moment of the take-over: the intervals up to it are the same drive's. A
    // reading of the drive as it was goes.
    reader_.reset();
    const std::int32_t at = live_.intervalNumber();
    if (!undone) {
        aside_ = series_.takeAfter(at);
        // A replay's series holds its future once it was read whole.
        asideKnown_ = !stale_ && (!live_.replayed() || replayLoaded_);
        return;
    }
    if (!asideKnown_) {
        // Read anew, a frame's share at each settle (what lies after the moment no tick counts).
        reader_ = std::make_unique<SeriesReader>(live_);
        return;
    }
    series_.truncate(at);
    series_.append(std::move(aside_));
    aside_.clear();
    asideKnown_ = false;
}

bool LiveSeries::readOn()
{
    // A frame's share at most: the rest in the next frames.
    constexpr auto share = std::chrono::milliseconds(8);
    if (!reader_->step(std::chrono::steady_clock::now() + share)) return false;
    series_.replace(reader_->take());
    reader_.reset();
    replayLoaded_ = true;
    stale_ = false;
    return true;
}

void LiveSeries::rebuild()
{
    stale_ = false;
    // Once the drive's start is forgotten no CSV is at hand: the series keeps what it counted up
    // to the moment shown.
    if (!live_.figuresRefused().empty()) return series_.truncate(live_.intervalNumber());
    series_.replace(DriveSeries::fromCsv(live_.intervalCsv(false)));
}

void LiveSeries::settle()
{
    if (live_.replaying() && !replayLoaded_ && live_.shown() && !reader_) reader_ = std::make_unique<SeriesReader>(live_);
    // Meanwhile the series is what was counted so far.
    if (reader_ && !readOn()) return;
    if (stale_) return rebuild();
    // At the live edge of a drive nothing lies after the moment shown: what the series still
    // holds beyond it was a future that taking over dropped.
    if (!live_.replaying() && live_.position() == live_.duration()) series_.truncate(live_.intervalNumber());
}

}  // namespace zelvora
