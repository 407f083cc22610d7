// SPDX-License-Identifier: MIT
#pragma once

// Executes a chart's drawing data with QPainter, in the painter's logical pixels (the view's
// device pixels over its ratio). It decides nothing: every colour, size and place is the view's.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QPainterPath;

namespace zelvora {

struct ChartView;
struct ChartItem;

/// What painting a chart lays out and keeps for its next painting: each dashed curve's dashes,
/// one outline a dash, so that a curve that grew at its end lays out only the dashes it gained or
/// that changed (the rest are the very outlines its dashed pen strokes), and the widths of the
/// texts placed by their ends or middles.
class ChartStrokes {
public:
    ChartStrokes();
    ~ChartStrokes();
    ChartStrokes(const ChartStrokes&) = delete;
    ChartStrokes& operator=(const ChartStrokes&) = delete;
    /// How many dashes were laid out anew, over all paintings with these strokes kept.
    [[nodiscard]] std::uint64_t dashesLaidOut() const;
    struct Kept;

private:
    friend struct ChartStrokesAccess;
    std::unique_ptr<Kept> kept_;
};

/// Paints the view's items from `first` to before `end` (all by default), over the view's
/// background where `first` is 0; with `kept`, what was laid out for the view painted before.
void paintChartView(QPainter& p, const ChartView& view, std::size_t first = 0, std::size_t end = SIZE_MAX,
                    ChartStrokes* kept = nullptr);

struct ChartArea;
/// Paints each area (device pixels) anew as paintChartView(p, view, 0, end) paints it: the
/// background there, then only the items that reach into it, a polyline only by its segments
/// there (a dashed one by its dashes there).
void paintChartAreas(QPainter& p, const ChartView& view, const std::vector<ChartArea>& areas, std::size_t end = SIZE_MAX,
                     ChartStrokes* kept = nullptr);

/// The outline (logical pixels, the view's device pixels over `ratio`) of a dashed polyline of
/// the view as a pen of its width dashed 3 and 2 widths, flat caps and round joins strokes it,
/// element for element; its dashes laid out anew only where they differ from those kept.
[[nodiscard]] QPainterPath chartDashedOutline(const ChartView& view, const ChartItem& item, double ratio, ChartStrokes& kept);

}  // namespace zelvora
