// SPDX-License-Identifier: MIT
#pragma once

// Executes a chart's drawing data with QPainter, in the painter's logical pixels (the view's
// device pixels over its ratio). It decides nothing: every colour, size and place is the view's.

#include <cstddef>
#include <cstdint>

class QPainter;

namespace zelvora {

struct ChartView;

/// Paints the view's items from `first` to before `end` (all by default), over the view's
/// background where `first` is 0.
void paintChartView(QPainter& p, const ChartView& view, std::size_t first = 0, std::size_t end = SIZE_MAX);

}  // namespace zelvora
