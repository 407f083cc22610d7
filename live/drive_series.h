// SPDX-License-Identifier: MIT
#pragma once

// The figures of both approaches at every interval of the drive, kept once for every view of them
// (the chart, its SVG, its table for a screen reader). They are the CSV's values: the captions the
// interval tick leaves in the value labels, read as numbers, with the simulated time from the
// drive's start. An interval in which the distributed approach sent 9 internal messages instead of
// 8 is one in which the car entered another cell.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/frm_main.h"

namespace zelvora {

class LiveSession;
class SeriesReader;

enum class Figure : std::uint8_t { base, internal, active, standby };
enum class Approach : std::uint8_t { central, distributed };
inline constexpr std::size_t figureCount = 4;

struct SeriesPoint {
    std::int32_t interval = 0;  ///< the interval number, from 1
    std::int64_t ms = 0;        ///< simulated milliseconds from the drive's start
    /// The running totals, figure by figure, the central approach first.
    std::array<double, 2 * figureCount> totals{};

    [[nodiscard]] double total(Figure f, Approach a) const { return totals[2 * std::size_t(f) + std::size_t(a)]; }
    bool operator==(const SeriesPoint&) const = default;
};

/// Where an interval CSV (zelvora-script's machine form) holds what a series takes, found by the
/// names in its header line: the interval, the time (the drive time where the CSV has it, else the
/// simulated time) and the eight totals.
struct CsvColumns {
    int interval = -1, time = -1;
    std::array<int, 2 * figureCount> totals{};
    [[nodiscard]] bool complete() const;
};
[[nodiscard]] CsvColumns csvColumns(std::string_view header);

class DriveSeries {
public:
    /// The rows of an interval CSV (its header line first). Rows it cannot read are left out.
    [[nodiscard]] static DriveSeries fromCsv(std::string_view csv);
    /// One row of an interval CSV (no line end) at the series' end. Answers whether it was a row of
    /// figures.
    bool addCsvRow(std::string_view row, const CsvColumns& columns);

    [[nodiscard]] const std::vector<SeriesPoint>& points() const { return points_; }
    [[nodiscard]] bool empty() const { return points_.empty(); }
    /// Whether the car entered another cell in the interval of point `i`.
    [[nodiscard]] bool cellChange(std::size_t i) const;
    /// Changes whenever a point is added, changed or dropped: a view redraws when it moved on.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    /// The interval tick has just counted `form.intervalCount` at `ms`. Answers false where that
    /// interval does not follow the points kept (the series missed some and must be built anew).
    bool counted(const FrmMain& form, std::int64_t ms);
    /// Only the intervals up to number `interval` stay.
    void truncate(std::int32_t interval);
    /// The points after interval number `interval`, taken out of the series.
    [[nodiscard]] std::vector<SeriesPoint> takeAfter(std::int32_t interval);
    /// Points that follow the series' last, at its end.
    void append(std::vector<SeriesPoint> points);
    void clear();
    /// Takes the points of `other`; the revision moves on all the same.
    void replace(DriveSeries other);

private:
    bool put(const SeriesPoint& point);
    std::vector<SeriesPoint> points_;
    std::uint64_t revision_ = 0;
};

/// Keeps a series in step with a live session: every interval the session counts (playing,
/// stepping, or replaying headless to a moment) lands in it; at the live edge of a drive what lay
/// after it (a future dropped by taking over) goes; a take-over sets the points after its moment
/// aside and its undo brings them back, so the series is the drive's as it then stands; a replay's series is the whole recording from the start. The host
/// calls settle() after every call it makes into the live session.
class LiveSeries {
public:
    explicit LiveSeries(LiveSession& live);
    ~LiveSeries();
    LiveSeries(const LiveSeries&) = delete;
    LiveSeries& operator=(const LiveSeries&) = delete;

    void settle();
    [[nodiscard]] const DriveSeries& series() const { return series_; }
    /// The drive's whole series is being read (a replay's, or after an undo), a frame's share at
    /// each settle(): the host settles again in its next frame, whether the drive moves or not.
    [[nodiscard]] bool reading() const { return reader_ != nullptr; }

private:
    void rebuild();
    void replaced(bool undone);
    /// Reads the drive's whole series on, for a frame's share of time; answers whether it is read.
    bool readOn();
    LiveSession& live_;
    DriveSeries series_;
    std::function<void()> chained_;  ///< what ran after every tick before the series hooked in
    bool stale_ = false;             ///< an interval came that does not follow the points kept
    bool replayLoaded_ = false;
    /// The whole series being read: a replay's at its start, or after an undo of what it did not hold.
    std::unique_ptr<SeriesReader> reader_;
    /// What lay after the moment of the last take-over, for its undo (known: the series held it all).
    std::vector<SeriesPoint> aside_;
    bool asideKnown_ = false;
};

}  // namespace zelvora
