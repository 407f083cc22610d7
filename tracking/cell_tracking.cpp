// SPDX-License-Identifier: MIT
// Which cell holds the car, and the leader of a cell the car has just entered.
#include "core/field_geometry.h"
#include "core/frm_main.h"
#include "tracking/interval_tick.h"

namespace zelvora {

namespace {

/// Strictly inside, compared in single precision: a centre on a cell's edge is outside it.
bool holds(const RectF& cell, std::int32_t x, std::int32_t y)
{
    const float fx = float(x);
    const float fy = float(y);
    const bool inX = cell.left < fx && fx < float(cell.right());
    if (!inX) return false;
    return cell.top < fy && fy < float(cell.bottom());
}

void electLeader(FrmMain& form, IntervalTick& tick, int cellIndex)
{
    // Node k belongs to cell k / 9: the nine nodes of a cell are the ones searched.
    tick.minDistance = searchCeiling;
    for (int j = cellIndex * nodesPerCell; j < (cellIndex + 1) * nodesPerCell; ++j) {
        const double distance = distanceTo(nodeCentre(form.s[j]), tick.carCentreX, tick.carCentreY);
        if (distance < tick.minDistance) {  // ties keep the lower index
            tick.minDistance = distance;
            tick.nearest = std::int16_t(j);
        }
    }
}

}  // namespace

void trackCell(FrmMain& form, IntervalTick& tick)
{
    // No early exit: neighbouring cells overlap by 15 twips, so a centre in an overlap band is held
    // by two cells (four where bands cross). Each of them in turn becomes current and elects its
    // leader, and the highest-indexed one ends up current; the interval counts one change.
    for (int i = 0; i < cellCount; ++i) {
        if (!holds(form.cell[i].rect, tick.carCentreX, tick.carCentreY)) continue;
        if (i == form.currentCell) continue;

        form.setCellBackColor(i, marking::currentCell);
        if (form.currentCell >= 0 && form.currentCell < cellCount)
            form.setCellBackColor(form.currentCell, marking::otherCell);
        form.currentCell = std::int16_t(i);
        form.setNodeFill(form.leaderNode, marking::idleNode);
        electLeader(form, tick, i);
        form.setNodeFill(tick.nearest, marking::leader);
        form.leaderNode = tick.nearest;
        tick.amounts.distributedInternal = 9;
    }
}

}  // namespace zelvora
