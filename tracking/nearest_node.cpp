// SPDX-License-Identifier: MIT
// The node nearest to the car over the whole field, its yellow marking, and the tracked path.
#include "core/field_geometry.h"
#include "core/frm_main.h"
#include "tracking/interval_tick.h"

namespace zelvora {

namespace {

/// A node's centre on the map, each coordinate rounded once to single precision in map twips.
bool mapPointOf(const FrmMain& form, int k, float& x, float& y)
{
    if (k < 0 || k >= nodeCount) return false;
    const RectF& r = form.s[k].rect;
    x = float((double(r.left) + double(r.width) / 2) / geometry::mapScale);
    y = float((double(r.top) + double(r.height) / 2) / geometry::mapScale);
    return true;
}

}  // namespace

void trackNearestNode(FrmMain& form, IntervalTick& tick)
{
    // Starts from what the leader election left in `nearest`; ties keep the lower index.
    tick.minDistance = searchCeiling;
    for (int k = 0; k < nodeCount; ++k) {
        const double distance = distanceTo(nodeCentre(form.s[k]), tick.carCentreX, tick.carCentreY);
        if (distance < tick.minDistance) {
            tick.minDistance = distance;
            tick.nearest = std::int16_t(k);
        }
    }

    // Only on a change of the nearest node, and never over the leader: its navy wins over yellow.
    if (form.lastNearest != tick.nearest) {
        if (form.lastNearest != form.leaderNode) form.setNodeFill(form.lastNearest, marking::idleNode);
        if (tick.nearest != form.leaderNode) form.setNodeFill(tick.nearest, marking::nearest);
    }

    // A segment every interval, of zero length when the nearest node stays.
    form.Picture1.foreColor = marking::track;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (mapPointOf(form, form.lastNearest, x1, y1) && mapPointOf(form, tick.nearest, x2, y2))
        form.mapLine(x1, y1, x2, y2);
    form.lastNearest = tick.nearest;
}

}  // namespace zelvora
