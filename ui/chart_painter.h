// SPDX-License-Identifier: MIT
#pragma once

// Executes a chart's drawing data with QPainter, in the painter's logical pixels (the view's
// device pixels over its ratio). It decides nothing: every colour, size and place is the view's.

#include <cstddef>
#include <cstdint>
#include <vector>

class QPainter;

namespace zelvora {

struct ChartView;

/// Paints the view's items from `first` to before `end` (all by default), over the view's
/// background where `first` is 0.
void paintChartView(QPainter& p, const ChartView& view, std::size_t first = 0, std::size_t end = SIZE_MAX);

struct ChartArea;
/// Paints each area (device pixels) anew as paintChartView(p, view, 0, end) paints it: the
/// background there, then only the items that reach into it, a polyline only by its segments
/// there (a dashed one by its dashes there, laid out once for all the areas).
void paintChartAreas(QPainter& p, const ChartView& view, const std::vector<ChartArea>& areas, std::size_t end = SIZE_MAX);

}  // namespace zelvora
