// SPDX-License-Identifier: MIT
#pragma once

// Executes a chart's drawing data with QPainter, in the painter's logical pixels (the view's
// device pixels over its ratio). It decides nothing: every colour, size and place is the view's.

class QPainter;

namespace zelvora {

struct ChartView;

void paintChartView(QPainter& p, const ChartView& view);

}  // namespace zelvora
