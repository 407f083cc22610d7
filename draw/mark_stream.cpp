// SPDX-License-Identifier: MIT
#include "draw/mark_stream.h"

#include <algorithm>
#include <cmath>

namespace zelvora::draw {

void MarkStream::setView(double scale, double ratio)
{
    if (scale == scale_ && ratio == ratio_) return;
    scale_ = scale;
    ratio_ = ratio;
    redraw();
}

void MarkStream::redraw()
{
    restart();
    resample_ = !allKept_;
    if (allKept_)
        for (const Mark& mark : kept_) pending_.push_back(toCommand(mark));
    total_ = pending_.size();
}

void MarkStream::clear()
{
    kept_.clear();
    allKept_ = true;
    restart();
    total_ = 0;
}

void MarkStream::restart()
{
    pending_.clear();
    ++revision_;
    resample_ = false;
}

void MarkStream::add(const Mark& mark)
{
    if (allKept_) {
        if (kept_.size() < keptMarks) {
            kept_.push_back(mark);
        } else {
            allKept_ = false;
            kept_ = {};
        }
    }
    pending_.push_back(toCommand(mark));
    ++total_;
}

Command MarkStream::toCommand(const Mark& mark) const { return command(mark, scale_, ratio_); }

Command MarkStream::command(const Mark& mark, double scale, double ratio)
{
    const double s = scale / twipsPerPixel;
    const double x1 = double(mark.x1) * s, y1 = double(mark.y1) * s;
    const double x2 = double(mark.x2) * s, y2 = double(mark.y2) * s;
    const double width = mark.widthPx * scale;
    Command c;
    if (mark.kind == Mark::Kind::Point) {
        // A point as wide as the pen: a square centred on it, on whole device pixels, so a trail
        // stays a row of sharp dots at any scale and ratio.
        const double side = std::max(1.0, std::round(width * ratio));
        c.op = Op::fillRect;
        c.fill = rgb(mark.color);
        c.x = std::round((x1 - width / 2) * ratio);
        c.y = std::round((y1 - width / 2) * ratio);
        c.w = c.h = side;
    } else {
        c.op = Op::line;
        c.flags = antialiased;
        c.line = rgb(mark.color);
        c.x = x1 * ratio;
        c.y = y1 * ratio;
        c.w = x2 * ratio - c.x;
        c.h = y2 * ratio - c.y;
        c.pen = width * ratio;
        // How far its round caps and antialiased edges reach beyond its box, as `bounds` says.
        c.reach = std::uint32_t(std::ceil(c.pen / 2 + 1));
    }
    return c;
}

Box MarkStream::bounds(const Command& mark)
{
    if (mark.op != Op::line) return {mark.x, mark.y, mark.w, mark.h};
    // A round cap reaches half the pen beyond each end; a pixel more for the antialiased edge.
    const double reach = mark.pen / 2 + 1;
    const double left = std::min(mark.x, mark.x + mark.w), top = std::min(mark.y, mark.y + mark.h);
    return {left - reach, top - reach, std::abs(mark.w) + 2 * reach, std::abs(mark.h) + 2 * reach};
}

}  // namespace zelvora::draw
