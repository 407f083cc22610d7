// SPDX-License-Identifier: MIT
#pragma once

// The overview map's marks as drawing commands: an append-only stream in device pixels of the
// map's inner area. A back end paints what came since it last looked into a picture that keeps
// every mark; a jump in time or a change of view starts the stream anew, from the marks kept here.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/controls.h"
#include "draw/device_grid.h"
#include "draw/display_list.h"

namespace zelvora::draw {

class MarkStream {
public:
    /// So many marks are kept to be drawn anew (about three hours of a running demo, 28 MiB); past
    /// that a change of view resamples the picture, which still loses no mark.
    static constexpr std::size_t keptMarks = std::size_t(1) << 20;

    /// The map's scale (logical pixels per design pixel) and the screen's ratio: a change draws
    /// every kept mark anew.
    void setView(double scale, double ratio);
    /// A mark drawn on the map, in its twips.
    void add(const Mark& mark);
    /// Every kept mark once more, from a stream started anew (for a picture of its own).
    void redraw();
    /// The map was cleared (the drive went to another moment): the marks that follow start anew.
    void clear();
    /// Moves the commands that came since the last call into `into`, replacing what it held.
    void take(std::vector<Command>& into)
    {
        into.clear();
        std::swap(into, pending_);
    }

    /// The commands that came since the last `take`, from index `first()` of the whole stream.
    [[nodiscard]] const std::vector<Command>& pending() const { return pending_; }
    [[nodiscard]] std::uint32_t first() const { return std::uint32_t(total_ - pending_.size()); }
    /// Changes when the stream starts anew; the back end then starts from an empty map.
    [[nodiscard]] std::uint32_t revision() const { return revision_; }
    /// Where the stream started anew without every mark kept: the back end resamples its picture
    /// to the new size before it paints on.
    [[nodiscard]] bool resample() const { return resample_; }
    /// The device pixels a command of the stream covers, in the map's inner area.
    [[nodiscard]] static Box bounds(const Command& mark);
    /// A mark of the map (its twips) as the stream draws it at a scale and ratio, in device pixels
    /// of the map's inner area.
    [[nodiscard]] static Command command(const Mark& mark, double scale, double ratio);

private:
    [[nodiscard]] Command toCommand(const Mark& mark) const;
    void restart();

    double scale_ = 1.0, ratio_ = 1.0;
    std::vector<Mark> kept_;
    bool allKept_ = true;
    std::vector<Command> pending_;
    std::size_t total_ = 0;
    std::uint32_t revision_ = 1;
    bool resample_ = false;
};

/// 0xBBGGRR, as the model holds a colour, to 0xRRGGBB.
[[nodiscard]] constexpr std::uint32_t rgb(Colour c)
{
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace zelvora::draw
