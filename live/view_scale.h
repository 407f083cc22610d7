// SPDX-License-Identifier: MIT
#pragma once

// The one scale between the window model and the screen. The model keeps its twips; the window
// shows them at `scale()` device-independent pixels per 15 twips. Where the window is smaller than
// the design's content the scale goes down so that all of it shows; where it fits the scale is 1
// and the picture is the design's own. The zoom keys override that in steps of 10%. Below the
// scene the window may keep a band for its own controls (the time bar); the scene fits above it.
// Zoomed beyond the fit, the view shows a part of the scene and can be moved over all of it.

#include <algorithm>
#include <optional>
#include <vector>

#include "core/types.h"

namespace zelvora {

struct FrmMain;

/// What must show for the whole design to be seen, from the window's origin, in twips: the
/// striped frame with the field and the map, the figure panel with a margin as wide as the frame's
/// left one, and room right of the frame for the logo and the title. The band, the title and the
/// logo follow the window's width, so they count by what they need, not where they are.
[[nodiscard]] SizeF designContent(const FrmMain& form);

struct PointF {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

/// How a view shows the model's two parts, the field (the striped frame with the field and the
/// map) and the panel of figures with the title: as the design has them, one scale for both; or,
/// where that scale would set the figures too small to read, each part at a scale of its own with
/// the panel below the field (upright) or beside it (on its side), its rows packed in one or two
/// columns. The model keeps its twips: only where the view shows them differs.
enum class Placement { joined, panelBelow, panelBeside };

/// A part of the model shown at a scale of its own: its twips rectangle, logical pixels per design
/// pixel, and where the rectangle's top left corner lands in the view, logical pixels.
struct ViewPart {
    RectF twips;
    double scale = 1;
    PointF at;
    [[nodiscard]] double width() const { return twips.width * scale / twipsPerPixel; }
    [[nodiscard]] double height() const { return twips.height * scale / twipsPerPixel; }
    [[nodiscard]] bool contains(PointF p) const
    {
        return p.x >= at.x && p.y >= at.y && p.x < at.x + width() && p.y < at.y + height();
    }
    friend bool operator==(const ViewPart&, const ViewPart&) = default;
};

struct ViewLayout {
    Placement placement = Placement::joined;
    /// Apart from joined: the field's part; the panel's rows (a caption with its figure), each a
    /// part, then the title with the logo as the last.
    ViewPart field;
    std::vector<ViewPart> panel;
    /// Behind the panel's rows, in the band's colour, logical pixels.
    double panelX = 0, panelY = 0, panelWidth = 0, panelHeight = 0;
    /// What the parts span from the view's origin, logical pixels.
    double width = 0, height = 0;
    friend bool operator==(const ViewLayout&, const ViewLayout&) = default;

    /// A point of the view in the model's twips, through the part it falls in; none where it falls
    /// in no part (apart from joined only).
    [[nodiscard]] std::optional<PointF> toModel(PointF viewDip) const;
    /// The part of the panel a model rectangle (a caption, the logo) is shown in, if any.
    [[nodiscard]] const ViewPart* panelPartOf(const RectF& twips) const;
};

/// The panel's text size in logical pixels below which a view places the parts apart, and the
/// size it then sets the figures at, at least.
inline constexpr double readableTextPx = 12.0;
inline constexpr double placedTextPx = 12.5;

/// The placement for a view of `widthDip` x `heightDip` logical pixels at the joined scale
/// `joinedScale` (automatic), zoomed by `zoom` (1: none) beyond it.
[[nodiscard]] ViewLayout placeParts(const FrmMain& form, double widthDip, double heightDip, double joinedScale,
                                    double zoom = 1.0);

class ViewScale {
public:
    static constexpr int minZoomPercent = 50;
    static constexpr int maxZoomPercent = 300;
    static constexpr int zoomStepPercent = 10;
    /// Below this even the automatic scale stops: a window that small shows a corner.
    static constexpr double smallestScale = 0.1;

    explicit ViewScale(SizeF content) : content_(content) {}

    /// The window's inner size in device-independent pixels.
    void setWindowSize(double widthDip, double heightDip);
    /// The height kept free below the scene for the window's own controls, device-independent
    /// pixels; the scene fits into what is left.
    void setReservedBottom(double heightDip) { reservedDip_ = heightDip; }
    [[nodiscard]] double reservedBottom() const { return reservedDip_; }
    void zoomIn();
    void zoomOut();
    /// Back to the automatic scale.
    void zoomReset() { zoomPercent_.reset(); }

    [[nodiscard]] double scale() const;
    /// min(1, the scale at which the content just fits), the scale without a zoom.
    [[nodiscard]] double automaticScale() const;
    [[nodiscard]] std::optional<int> zoomPercent() const { return zoomPercent_; }

    /// The window's inner size as the model sees it, in twips; where the scene is larger than the
    /// window (zoomed beyond the fit) the scene's, so it is laid out whole and the view moves over it.
    [[nodiscard]] SizeF modelInnerSize() const;

    /// Where the view stands over the scene: the scene's point at the window's top left corner, in
    /// device-independent pixels at the scale; (0, 0) wherever the scene fits.
    [[nodiscard]] PointF scroll() const;
    /// Moves the view, never beyond the scene, to a multiple of `gridDip` (the host picks a step that
    /// is whole pixels both logically and on its screen).
    void scrollBy(double dxDip, double dyDip, double gridDip = 1.0);
    /// The view can move: zoomed, the scene is larger than the window above the reserve.
    [[nodiscard]] bool canScroll() const;

    /// A window point (device-independent pixels) in the model's twips, and back; both follow the
    /// view's place over the scene.
    [[nodiscard]] PointF toModel(PointF windowDip) const;
    [[nodiscard]] PointF toWindow(PointF twips) const;

    /// Where the view shows the model's parts (the page's choice: a window keeps them joined).
    [[nodiscard]] ViewLayout layout(const FrmMain& form) const;

private:
    /// The current scale in whole percent, as the zoom steps count it.
    [[nodiscard]] double currentPercent() const { return scale() * 100.0; }
    /// How far the view can move, device-independent pixels.
    [[nodiscard]] PointF scrollRange() const;
    /// The window's height above the reserve.
    [[nodiscard]] double sceneHeightDip() const { return std::max(0.0, heightDip_ - reservedDip_); }

    SizeF content_;
    double widthDip_ = 0;
    double heightDip_ = 0;
    double reservedDip_ = 0;
    PointF scroll_;      ///< as asked; scroll() keeps it inside the range at the current scale
    double grid_ = 1.0;  ///< the view's steps, device-independent pixels
    std::optional<int> zoomPercent_;
};

}  // namespace zelvora
