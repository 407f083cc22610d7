// SPDX-License-Identifier: MIT
#include "draw/chart_table.h"

#include <algorithm>

#include "draw/chart.h"
#include "words/words.h"

namespace zelvora {

// Walks the series once while stepping through the row times, so its points must be in rising
// order of time. The last point reached carries over into rows with no new interval. A duration of
// 25000 gives rows at 10 and 20 seconds, one below 10000 none.
ChartTable chartTable(const DriveSeries& series, std::int64_t duration)
{
    ChartTable t;
    t.caption = std::string(tr("Verlauf als Tabelle: die Summen beider Ansätze alle 10 Sekunden Fahrzeit"));
    t.header.emplace_back(tr("Fahrzeit"));
    for (Figure f : {Figure::base, Figure::internal, Figure::active, Figure::standby}) {
        t.header.push_back(fill(tr("Zentral: %1"), {figureName(f)}));
        t.header.push_back(fill(tr("Verteilt: %1"), {figureName(f)}));
    }
    const auto& points = series.points();
    std::size_t next = 0;
    const SeriesPoint* last = nullptr;
    for (std::int64_t at = chartTableEveryMs; at <= duration; at += chartTableEveryMs) {
        while (next < points.size() && points[next].ms <= at) last = &points[next++];
        std::vector<std::string> row{clockTicks(at)};
        // Totals go out in index order, which the header's pairs must match.
        for (std::size_t k = 0; k < 2 * figureCount; ++k) row.push_back(germanWhole(last ? last->totals[k] : 0));
        t.rows.push_back(std::move(row));
    }
    return t;
}

}  // namespace zelvora
