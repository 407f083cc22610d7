// SPDX-License-Identifier: MIT
#pragma once

// The picture as a flat list of drawing commands in device pixels, decided once for both the
// window and the page. Both only execute it: every colour, every edge on the device grid, the paint
// order and the font of every text are in the commands. The layout is plain data with no pointers,
// so the page reads it as typed arrays straight from the WebAssembly memory: `commands` as
// Uint32Array and Float64Array over the same bytes (112 bytes a command, the doubles from byte 32),
// `layers` likewise (64 bytes a layer), `strings` as UTF-8 bytes, by the field offsets written from
// these structures at build time. Changing this layout changes the golden files of
// `zelvora-script --draw`: grow it only at the end.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "draw/help_style.h"

namespace zelvora::draw {

/// What a command does. The page's constants are written from these at build time
/// (web/display_list_js.cpp), as are those of the pictures, layers, font roles and flags.
enum class Op : std::uint32_t {
    /// `fill` over x, y, w, h. Without `antialiased` the box is whole device pixels already: each
    /// edge on the device pixel whose centre it passes, so a host fills it as it stands.
    fillRect = 1,
    /// The ellipse whose centre line runs round the box x, y, w, h: filled with `fill` unless
    /// that is `noColour`, its centre line stroked `pen` wide in `line` unless `pen` is 0.
    ellipse = 2,
    /// From (x, y) to (x + w, y + h), `pen` wide in `line`, round caps, antialiased.
    line = 3,
    /// A text run, see `TextRun`.
    text = 4,
    /// Picture `ref` (a `PictureId`) on the whole device pixels x, y, w, h: a host holds it at
    /// that size and places it there as it stands. An SVG (the car, the logo's) is drawn in it
    /// from its top-left corner at `drawnW` x `drawnH`, its box before rounding, so its last
    /// column or row may be partly empty; any other picture has them w x h.
    picture = 5,
    /// From here to the matching `popClip`, nothing lands outside x, y, w, h (whole device
    /// pixels, as a fill's) nor outside the clip before it.
    pushClip = 6,
    popClip = 7,
    /// The box x, y, w, h with corners of radius `spacing`, filled with `fill`, its centre line
    /// stroked `pen` wide in `line` (the window's help panel; the page's help is its own dialog).
    roundedRect = 8,
};

/// No colour: no fill, or no outline.
inline constexpr std::uint32_t noColour = 0xFF000000u;

/// Flags of a command.
enum Flag : std::uint32_t {
    antialiased = 1u << 0,
    /// A text run anchored at its right end: the run ends at x + w.
    anchorRight = 1u << 1,
    /// A text run set in its face's bold.
    bold = 1u << 2,
};

/// The pictures a command can show; each back end holds them at their device size.
enum class PictureId : std::uint32_t {
    car = 1,
    /// The logo's bitmap, pixel for pixel: only where a design pixel is one device pixel.
    logoBitmap = 2,
    /// The logo from its SVG, at any other size.
    logoSvg = 3,
    /// The field layer (its own commands, in its own coordinates), where it changes seldom.
    fieldLayer = 4,
    /// The overview map's marks, kept in an image of the map's inner area.
    mapMarks = 5,
};

/// Which typeface a text run is set in; the size, weight and spacing are the command's own.
enum class FontRole : std::uint32_t {
    /// The panel's sans serif (Arial's metrics: Liberation Sans).
    panel = 1,
    panelBold = 2,
    /// The title's stand-in serif (EB Garamond), bold, spaced out to the named face's width.
    title = 3,
    /// The help's face (help_style.h), regular or `bold`.
    help = 4,
};

/// The face each role is set in, for both hosts: the family the window finds installed, and the
/// name under which the page ships the same glyphs as its own files (a name of its own, so that no
/// installed font of the name takes their place).
struct RoleFace {
    std::string_view installed;
    std::string_view shipped;
};
[[nodiscard]] constexpr RoleFace familyOf(FontRole role)
{
    switch (role) {
    case FontRole::title: return {"EB Garamond", "Zelvora Serif"};
    case FontRole::help: return {helpStyle::family, "Zelvora Sans"};
    case FontRole::panel:
    case FontRole::panelBold: break;
    }
    // Liberation Sans has Arial's advance widths glyph for glyph: what the design measured.
    return {"Arial", "Zelvora Sans"};
}
inline constexpr std::uint32_t fontRoleCount = 5;  ///< the roles are numbered below this

/// One drawing command. Positions and sizes are device pixels of the whole scene (of the layer,
/// for a layer's own commands); a text run lays out in its own pixels, `scale` device pixels each.
struct Command {
    Op op = Op::fillRect;
    std::uint32_t flags = 0;
    std::uint32_t fill = noColour;  ///< 0xRRGGBB
    std::uint32_t line = noColour;  ///< 0xRRGGBB: an outline, a line, a text's colour
    std::uint32_t ref = 0;          ///< a picture's `PictureId`; a text's first byte in `strings`
    std::uint32_t bytes = 0;        ///< a text's length in bytes of UTF-8
    std::uint32_t role = 0;         ///< a text's `FontRole`
    /// How many device pixels beyond its box (a text's box at its scale) a command may paint: a
    /// back end leaves out what reaches no nearer to the area it repaints.
    std::uint32_t reach = 0;
    double x = 0, y = 0, w = 0, h = 0;
    double pen = 0;  ///< an outline's or a line's width; a text's size in its own pixels
    /// A text: device pixels per pixel of its layout. (x, y) is where the run's box starts in
    /// device pixels, w and h the box in the run's own pixels, so a run is drawn by moving to
    /// (x, y), scaling by `scale` and setting the text in the box.
    double scale = 0;
    double spacing = 0;  ///< a text's letter spacing, in its own pixels, added after every glyph
    double ascent = 0;   ///< a text's baseline below the box's top, in its own pixels
    double drawnW = 0, drawnH = 0;  ///< a picture's size as drawn, in device pixels
};
static_assert(sizeof(Command) == 112, "the page reads commands by the layout it is written");

/// A run of commands painted as one: the scene's background, band, stripes, logo and labels; the
/// field with its cells and nodes; the car; the map with its outlines and border; the map's marks.
enum class LayerId : std::uint32_t {
    scene = 0,
    field = 1,
    car = 2,
    map = 3,
    /// The map's marks: an append-only stream in `DisplayList::marks`, in the map's inner area
    /// (device pixels from its top-left corner). `revision` changes when the stream starts anew (a
    /// jump in time, a change of view); otherwise commands only ever come at its end.
    mapMarks = 4,
};
inline constexpr std::uint32_t layerCount = 5;

struct Layer {
    LayerId id = LayerId::scene;
    std::uint32_t first = 0;     ///< its first command in `commands` (in `marks` for the marks)
    std::uint32_t count = 0;     ///< how many
    std::uint32_t revision = 0;  ///< changes whenever any of its commands changed
    /// The picture a layer is kept in and shown by (a `PictureId`): its commands are painted into
    /// that picture in the layer's own coordinates, and a `picture` command in another layer shows
    /// it. 0: painted in the scene's coordinates, in the order of `layers`.
    std::uint32_t keptIn = 0;
    /// The marks only: where their stream started anew without every mark kept, 1, and the picture
    /// so far is resampled to the new size; otherwise the picture starts as `background`.
    std::uint32_t resample = 0;
    std::uint32_t background = noColour;  ///< 0xRRGGBB: what a layer's picture starts as
    std::uint32_t spare = 0;
    /// Where the layer's own coordinates start, and its size; for a layer kept in a picture, whole
    /// device pixels: where its picture lands, and the picture's size.
    double x = 0, y = 0, w = 0, h = 0;
};
static_assert(sizeof(Layer) == 64, "the page reads layers 64 bytes apart");

/// A device-pixel rectangle that must be painted anew: whole device pixels, and the layer whose
/// change it is (a back end that shows a layer on its own moves that instead). 20 bytes apart.
struct DeviceRect {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    LayerId layer = LayerId::scene;
    friend bool operator==(const DeviceRect&, const DeviceRect&) = default;
};
static_assert(sizeof(DeviceRect) == 20, "the page reads changed rectangles 20 bytes apart");

struct DisplayList {
    std::vector<Command> commands;
    std::vector<Layer> layers;  ///< `layerCount` of them, by `LayerId`
    std::string strings;        ///< the texts' UTF-8, one after another
    std::vector<Command> marks; ///< the map's marks, see `LayerId::mapMarks`
    int deviceWidth = 0, deviceHeight = 0;
    double ratio = 1;  ///< device pixels per logical pixel of the window
    double scale = 1;  ///< logical pixels per design pixel (15 twips)

    [[nodiscard]] const Layer& layer(LayerId id) const { return layers[std::size_t(id)]; }
};

/// A text run's pixels per pixel of its layout, for a host that paints in logical pixels (device
/// pixels over `ratio`): the list's own scale where the run is at it, which spares a division's
/// rounding, so that a run at the scene's scale lands where the scene's boxes do.
[[nodiscard]] inline double logicalScale(const DisplayList& list, const Command& c)
{
    return c.scale == list.scale * list.ratio ? list.scale : c.scale / list.ratio;
}

}  // namespace zelvora::draw
