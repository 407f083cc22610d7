// SPDX-License-Identifier: MIT
#include "draw/chart_damage.h"

#include <algorithm>
#include <cmath>

#include "core/design_metrics.h"
#include "core/layout.h"

namespace zelvora {

namespace {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool sameItem(const ChartItem& a, const ChartItem& b)
{
    return a.kind == b.kind && a.colour == b.colour && a.dash == b.dash && a.anchor == b.anchor && a.bold == b.bold &&
           a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 && a.width == b.width && a.outline == b.outline &&
           a.text == b.text;
}

/// What an item may paint, device pixels, with a pixel to spare for antialiasing.
Box boxOf(const ChartView& v, const ChartItem& i, std::uint32_t fromPoint = 0)
{
    const float pad = i.width / 2 + 2;
    switch (i.kind) {
    case ChartItem::Kind::rect:
    case ChartItem::Kind::ellipse: return {i.x - pad, i.y - pad, i.x + i.x2 + pad, i.y + i.y2 + pad};
    case ChartItem::Kind::line:
        return {std::min(i.x, i.x2) - pad, std::min(i.y, i.y2) - pad, std::max(i.x, i.x2) + pad, std::max(i.y, i.y2) + pad};
    case ChartItem::Kind::polyline: {
        Box b{1e30f, 1e30f, -1e30f, -1e30f};
        for (std::uint32_t k = fromPoint; k < i.count; ++k) {
            const float px = v.points[2 * (i.first + k)], py = v.points[2 * (i.first + k) + 1];
            b = {std::min(b.x0, px - pad), std::min(b.y0, py - pad), std::max(b.x1, px + pad), std::max(b.y1, py + pad)};
        }
        return b;
    }
    case ChartItem::Kind::text: {
        // The run's advance by the panel face's widths, with room for another rasteriser's.
        const float size = i.width;
        const float w = designTextSize({layout::panelFace, size * 0.75f, i.bold}, i.text).width / twipsPerPixel * 1.1f + 4;
        const float left = i.anchor == ChartItem::Anchor::start ? i.x : i.anchor == ChartItem::Anchor::end ? i.x - w : i.x - w / 2;
        return {left - 2, i.y - size * 1.1f, left + w + 2, i.y + size * 0.35f};
    }
    }
    return {};
}

/// The points of two polylines before the first that differs (the segment into it changes too).
std::uint32_t samePoints(const ChartView& a, const ChartItem& pa, const ChartView& b, const ChartItem& pb)
{
    std::uint32_t k = 0;
    while (k < pa.count && k < pb.count && a.points[2 * (pa.first + k)] == b.points[2 * (pb.first + k)] &&
           a.points[2 * (pa.first + k) + 1] == b.points[2 * (pb.first + k) + 1])
        ++k;
    return k;
}

bool meets(const Box& b, const ChartArea& a)
{
    return b.x0 < float(a.x + a.w) && float(a.x) < b.x1 && b.y0 < float(a.y + a.h) && float(a.y) < b.y1;
}

}  // namespace

std::vector<ChartArea> joinChartAreas(std::vector<ChartArea> areas, int slack)
{
    const auto pixels = [](const ChartArea& a) { return double(a.w) * double(a.h); };
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < areas.size() && !joined; ++j) {
                const ChartArea &a = areas[i], &b = areas[j];
                if (a.x > b.x + b.w + slack || b.x > a.x + a.w + slack || a.y > b.y + b.h + slack ||
                    b.y > a.y + a.h + slack)
                    continue;
                const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
                const ChartArea both{x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
                if (pixels(both) > 2 * (pixels(a) + pixels(b))) continue;
                areas[i] = both;
                areas.erase(areas.begin() + std::ptrdiff_t(j));
                joined = true;
            }
    }
    return areas;
}

bool chartItemTouches(const ChartView& view, const ChartItem& item, const ChartArea& area)
{
    return meets(boxOf(view, item), area);
}

ChartPointRange chartPolylineIn(const ChartView& view, const ChartItem& item, const ChartArea& area)
{
    // A segment's box, padded as the whole line's: the first and the last segment that meet the
    // area, and every one between them; a segment left out paints nothing there.
    const float pad = item.width / 2 + 2;
    std::uint32_t first = UINT32_MAX, last = 0;
    for (std::uint32_t k = 0; k + 1 < item.count; ++k) {
        const float ax = view.points[2 * (item.first + k)], ay = view.points[2 * (item.first + k) + 1];
        const float bx = view.points[2 * (item.first + k + 1)], by = view.points[2 * (item.first + k + 1) + 1];
        const Box b{std::min(ax, bx) - pad, std::min(ay, by) - pad, std::max(ax, bx) + pad, std::max(ay, by) + pad};
        if (!meets(b, area)) continue;
        first = std::min(first, k);
        last = k + 1;
    }
    if (first == UINT32_MAX) {
        // A single point paints nothing; a line of one point neither.
        return {0, 0};
    }
    return {first, last + 1};
}

std::vector<ChartArea> chartChanges(const ChartView& before, const ChartView& after, bool byBothEnds)
{
    const ChartArea whole{0, 0, int(after.width), int(after.height)};
    if (before.width != after.width || before.height != after.height || before.ratio != after.ratio ||
        before.items.empty() || after.items.empty() || (!byBothEnds && before.items.size() != after.items.size()))
        return {whole};
    // Items are told apart by their places in the list. Where one plot gained or lost items (a
    // value tick more as its scale grew) the items before it keep their places from the start and
    // those after it from the end: each item in between may differ, and is named as changed.
    const std::size_t n0 = before.items.size(), n1 = after.items.size();
    const auto alike = [](const ChartItem& a, const ChartItem& b) {
        return a.kind == b.kind && (a.kind != ChartItem::Kind::polyline || (a.colour == b.colour && a.dash == b.dash));
    };
    std::size_t head = 0, tail = 0;
    if (n0 == n1) {
        head = n1;
    } else {
        while (head < std::min(n0, n1) && alike(before.items[head], after.items[head])) ++head;
        while (head + tail < std::min(n0, n1) && alike(before.items[n0 - 1 - tail], after.items[n1 - 1 - tail])) ++tail;
    }
    std::vector<Box> boxes;
    for (std::size_t k = head; k < n0 - tail; ++k) boxes.push_back(boxOf(before, before.items[k]));
    for (std::size_t k = head; k < n1 - tail; ++k) boxes.push_back(boxOf(after, after.items[k]));
    for (std::size_t m = 0; m < head + tail; ++m) {
        const std::size_t i0 = m < head ? m : n0 - (head + tail - m), i1 = m < head ? m : n1 - (head + tail - m);
        const ChartItem &a = before.items[i0], &b = after.items[i1];
        if (a.kind == ChartItem::Kind::polyline && b.kind == ChartItem::Kind::polyline && a.colour == b.colour &&
            a.dash == b.dash && a.width == b.width) {
            const std::uint32_t same = samePoints(before, a, after, b);
            if (same == a.count && same == b.count) continue;
            // A dashed line's pattern runs on from its start: only the tail beyond the last dash
            // it had in common may differ, and that is at most a pattern back.
            const std::uint32_t from = same > 0 ? same - 1 : 0;
            boxes.push_back(boxOf(before, a, std::min(from, a.count)));
            boxes.push_back(boxOf(after, b, std::min(from, b.count)));
            continue;
        }
        if (sameItem(a, b)) continue;
        boxes.push_back(boxOf(before, a));
        boxes.push_back(boxOf(after, b));
    }
    std::vector<ChartArea> out;
    for (const Box& b : boxes) {
        if (!(b.x1 > b.x0) || !(b.y1 > b.y0)) continue;
        const int x0 = std::max(0, int(std::floor(b.x0))), y0 = std::max(0, int(std::floor(b.y0)));
        const int x1 = std::min(whole.w, int(std::ceil(b.x1))), y1 = std::min(whole.h, int(std::ceil(b.y1)));
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
}

}  // namespace zelvora
