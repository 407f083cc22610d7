// SPDX-License-Identifier: MIT
#pragma once

// The scene of the window model as a display list: back to front the window, the band, the
// striped frame, the logo and the labels; the field with its cells and nodes (a layer of its own,
// kept in a picture); the car; the overview map with its marks, its cell outlines and its border.
// Each call compares the new list with the last one and names the device pixels that changed.

#include <vector>

#include "core/frm_main.h"
#include "draw/device_grid.h"
#include "draw/display_list.h"
#include "draw/mark_stream.h"
#include "live/view_scale.h"

namespace zelvora::draw {

/// One thing of the scene as `SceneDrawer::draw` draws it, on the grid and moved by an origin on
/// it (device pixels): a shape of the model (a node, a cell), and the car's picture. The legend
/// shows its symbols with these, so they are the scene's own commands.
[[nodiscard]] std::vector<Command> shapeCommands(const Shape& shape, const DeviceGrid& grid, double originX = 0,
                                                 double originY = 0);
[[nodiscard]] Command carCommand(const FrmMain& form, const DeviceGrid& grid, double originX, double originY);

/// How the scene is shown.
struct ViewState {
    double scale = 1.0;  ///< logical pixels per design pixel (15 twips)
    double ratio = 1.0;  ///< device pixels per logical pixel
    /// The logical pixels the scene spans from its origin: the window, and beyond it where the
    /// view has moved over a larger scene.
    double width = 0, height = 0;
    bool cellsHidden = false;  ///< the view hides the model's cells ("Zellen ausblenden")
    /// Where the view shows the field and the panel; joined, both at `scale` from the origin.
    ViewLayout layout = {};
    friend bool operator==(const ViewState&, const ViewState&) = default;
};

class SceneDrawer {
public:
    /// The list for the model as it stands; the marks' layer holds what `marks()` has pending.
    const DisplayList& draw(const FrmMain& form, const ViewState& view);
    /// The host clears the model's damage only after each list: where the model touched nothing,
    /// the car stayed, no mark came and the view is the same, the list is the last one and
    /// nothing changed, found without making it anew (most frames of a running demo).
    void trustDamage(bool trust) { trustDamage_ = trust; }
    /// The language shown changed: the captions' words differ though the model touched nothing,
    /// so the next list is made anew and compared whatever the damage says.
    void wordsChanged() { wordsChanged_ = true; }
    [[nodiscard]] const DisplayList& list() const { return list_; }
    /// The device pixels whose picture changed between the last two lists (rounded out to whole
    /// pixels), the marks pending among them. More than `manyChanged` rectangles outside the car's
    /// layer are their bounding box, once; the car's own stay apart, since a host that moves the
    /// car on a layer of its own leaves them out.
    [[nodiscard]] const std::vector<DeviceRect>& changed() const { return changed_; }
    static constexpr std::size_t manyChanged = 12;
    [[nodiscard]] MarkStream& marks() { return marks_; }
    [[nodiscard]] const MarkStream& marks() const { return marks_; }

    /// The car's box on the device grid, and the map's inner area, in device pixels.
    [[nodiscard]] static Box carBox(const FrmMain& form, const DeviceGrid& grid, double originX = 0, double originY = 0);
    [[nodiscard]] static Box mapInnerBox(const FrmMain& form, const DeviceGrid& grid, double originX = 0,
                                         double originY = 0);

private:
    void compare(const DisplayList& before, const std::vector<Box>& boundsBefore);
    /// Only the car moved: its layer anew in the last list, and what it covered and covers changed.
    void moveCar(const FrmMain& form, const ViewState& view);
    /// The device pixels of `b`, rounded out, as changed in `layer`.
    void changedAt(const Box& b, LayerId layer);
    /// The marks pending into the list's marks layer.
    void takeMarks();
    /// What the marks that came changed; everything of the map's inner area where they start anew.
    void compareMarks(bool anew);
    /// Many small rectangles outside the car's layer into their bounding box.
    void mergeMany();

    DisplayList list_;
    std::vector<Box> bounds_;  ///< what each command of `list_` may paint, clipped, in the scene
    DisplayList previous_;
    std::vector<Box> previousBounds_;
    std::vector<DeviceRect> changed_;
    MarkStream marks_;
    Command lastMark_;  ///< the map's last mark reported as changed
    std::uint32_t revisions_[layerCount] = {};
    bool first_ = true;
    bool trustDamage_ = false;
    bool wordsChanged_ = false;
    ViewState lastView_;
    RectF lastCar_;
    SizeF lastSize_;
};

}  // namespace zelvora::draw
