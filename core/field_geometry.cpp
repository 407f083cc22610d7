// SPDX-License-Identifier: MIT
#include "core/field_geometry.h"

#include "core/frm_main.h"

namespace zelvora {

namespace {

// Left, top of each node's rectangle. The positions are irregular within each cell: they are data,
// not a formula. Node k belongs to cell k / 9, and lies wholly inside it and inside no other cell.
constexpr float nodePositions[nodeCount][2] = {
    {360, 480},   {1080, 360},  {2040, 360},  {2640, 1680}, {600, 1680},  {1680, 2400}, {2640, 2280},
    {720, 2520},  {2280, 2760}, {3720, 240},  {4320, 600},  {5160, 240},  {5640, 840},  {3600, 1080},
    {4560, 1440}, {5760, 1920}, {4080, 2520}, {5280, 2640}, {7080, 240},  {8040, 360},  {8880, 240},
    {7080, 960},  {7800, 1320}, {9000, 960},  {6960, 1920}, {7440, 2520}, {8280, 2160}, {240, 3480},
    {1440, 4080}, {840, 4560},  {240, 5520},  {1320, 6000}, {2280, 5760}, {2160, 4920}, {2640, 4320},
    {2520, 3600}, {3720, 3600}, {4200, 3360}, {3840, 4440}, {5640, 3720}, {4560, 4200}, {3600, 5280},
    {4560, 5520}, {5760, 5400}, {5520, 6120}, {7080, 3600}, {7800, 3960}, {8760, 3360}, {6960, 4680},
    {7800, 5040}, {9240, 5280}, {8880, 4200}, {7080, 6000}, {8640, 5880}, {240, 6720},  {1200, 8640},
    {2760, 7920}, {2760, 6720}, {2040, 6960}, {360, 8880},  {1920, 7800}, {2400, 8760}, {840, 7560},
    {4680, 8880}, {5880, 9120}, {5520, 8040}, {3840, 9000}, {5400, 6720}, {6120, 7320}, {4680, 7320},
    {3720, 6840}, {4320, 7800}, {7200, 7680}, {9360, 7080}, {8280, 9120}, {8160, 7920}, {7080, 8760},
    {9240, 7920}, {9240, 9000}, {7920, 6840}, {6960, 6600},
};

// The outlines on the map are not exact thirds of the cells: the middle and right columns stand 30
// and 20 twips further left, and all but the first are 5 twips shorter. The marks follow the exact
// third, so a trail near a column edge crosses the outline a little off.
constexpr RectF cellOutlines[cellCount] = {
    {0, 0, 1125, 1085},       {1090, 0, 1125, 1080},    {2220, 0, 1125, 1080},
    {0, 1080, 1125, 1080},    {1090, 1080, 1125, 1080}, {2220, 1080, 1125, 1080},
    {0, 2160, 1125, 1080},    {1090, 2160, 1125, 1080}, {2220, 2160, 1125, 1080},
};

}  // namespace

void createFieldControls(FrmMain& form)
{
    form.field = PictureBox{
        .rect = geometry::field,
        .border = false,
        .backColor = colour::white,
        .foreColor = colour::darkRed,
        .drawWidthPx = 5,
    };

    for (int k = 0; k < nodeCount; ++k) {
        form.s[k] = Shape{
            .rect = {nodePositions[k][0], nodePositions[k][1], geometry::nodeWidth, geometry::nodeHeight},
            .kind = ShapeKind::Circle,
            .outlined = true,
            .borderColor = colour::grey,
            .borderWidthPx = 2,
            .backOpaque = true,
            .backColor = colour::white,
            .fillSolid = true,
            .fillColor = colour::white,
            .visible = true,
        };
    }

    for (int i = 0; i < cellCount; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        form.cell[i] = Shape{
            .rect = {column * geometry::cellPitchX, row * geometry::cellPitchY, geometry::cellWidth,
                     geometry::cellHeight},
            .kind = ShapeKind::Rectangle,
            .outlined = true,
            .borderColor = colour::lightGrey,
            .borderWidthPx = 4,
            .backOpaque = true,
            .backColor = colour::windowBackground,
            .fillSolid = false,
            .visible = false,
        };
    }

    form.car = Image{.rect = geometry::carStart, .picture = Picture::Car, .stretched = false};

    form.Picture1 = PictureBox{
        .rect = geometry::map,
        .border = true,
        .backColor = colour::windowBackground,
        .foreColor = colour::black,
        .drawWidthPx = 2,
    };
    for (int i = 0; i < cellCount; ++i) {
        form.cellcopy[i] = Shape{
            .rect = cellOutlines[i],
            .kind = ShapeKind::Rectangle,
            .outlined = true,
            .borderColor = colour::lightGrey,
            .borderWidthPx = 2,
            .backOpaque = false,
            .fillSolid = false,
            .visible = true,
        };
    }
}

}  // namespace zelvora
