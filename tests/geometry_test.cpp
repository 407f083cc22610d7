// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "tracking/interval_tick.h"

namespace zelvora {

namespace {
bool strictlyInside(const RectF& r, double x, double y)
{
    return r.left < x && x < r.right() && r.top < y && y < r.bottom();
}
std::vector<int> cellsHolding(const FrmMain& f, double x, double y)
{
    std::vector<int> result;
    for (int i = 0; i < cellCount; ++i)
        if (strictlyInside(f.cell[i].rect, x, y)) result.push_back(i);
    return result;
}
}  // namespace

// The leader election searches nodes 9i..9i+8 only: that is right only if each node's centre lies
// in its own cell and in no other.
TEST(FieldGeometry, EveryNodeCentreLiesInItsOwnCellOnly)
{
    testing::Started w;
    for (int k = 0; k < nodeCount; ++k) {
        const NodeCentre c = nodeCentre(w.form.s[k]);
        EXPECT_EQ(cellsHolding(w.form, c.x, c.y), std::vector<int>{k / nodesPerCell}) << "node " << k;
    }
}

// Neighbouring cells overlap by 15 twips; the bottom row reaches 15 twips below the field.
TEST(FieldGeometry, OverlapBandsAndEdges)
{
    testing::Started w;
    const struct { double x, y; std::vector<int> cells; } cases[] = {
        {3367, 1000, {0, 1}},
        {3367, 3247, {0, 1, 3, 4}},
        {6727, 6487, {4, 5, 7, 8}},
        {1342, 998, {0}},     // the car's start centre
        {3360, 1000, {0}},    // on cell 1's left edge: outside cell 1
        {3375, 1000, {1}},    // on cell 0's right edge: outside cell 0
        {5000, 9727, {7}},    // below the visible field, still in the bottom row
        {5000, 9735, {}},
        {10095, 1000, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(cellsHolding(w.form, c.x, c.y), c.cells) << c.x << "," << c.y;
}

// The map's outlines are not exact thirds of the cells; the right column ends at the field's edge.
TEST(FieldGeometry, MapCoversCellEightAtAThird)
{
    testing::Started w;
    EXPECT_EQ(w.form.Picture1.rect.left, w.form.field.rect.left + w.form.cell[8].rect.left);
    EXPECT_EQ(w.form.Picture1.rect.top, w.form.field.rect.top + w.form.cell[8].rect.top);
    EXPECT_EQ(w.form.cell[2].rect.right(), w.form.field.rect.width);
    EXPECT_EQ(w.form.cellcopy[4].rect, (RectF{1090, 1080, 1125, 1080}));
    EXPECT_EQ(w.form.cellcopy[0].rect, (RectF{0, 0, 1125, 1085}));
}

// A press reaches the mouse handler only on the window's own surface; the band is surface.
TEST(FieldGeometry, SurfaceExcludesFieldMapLabelsAndImages)
{
    testing::Started w;
    const struct { float x, y; bool surface; } cases[] = {
        {16000, 11000, true},   // the light-grey band beside the panel
        {16950, 300, true},     // the white top strip, right of the title
        {5000, 12000, true},    // below the band
        {5000, 5000, false},    // the field
        {8000, 9000, false},    // the map
        {100, 700, false},      // the striped frame
        {11200, 3100, false},   // a caption of the panel
        {w.form.lblTitle.rect.left + 10, 300, false},
        {w.form.imgLogo.rect.left + 10, 300, false},
    };
    for (const auto& c : cases) EXPECT_EQ(w.form.isOnSurface(c.x, c.y), c.surface) << c.x << "," << c.y;
}

// No two labels overlap, in the sizes their captions take.
TEST(WindowLayout, NoTwoLabelsOverlap)
{
    testing::Started w;
    const auto labels = w.form.labels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i]->rect.intersects(labels[j]->rect))
                << labels[i]->caption << " / " << labels[j]->caption;
}

// Value labels fit their figure and keep their right edge, so the figures stay in one column.
TEST(WindowLayout, ValueLabelsKeepTheirRightEdge)
{
    testing::Started w;
    Label& label = w.form.lblBase[0];
    const float narrow = label.rect.width;
    w.form.setCaption(label, "1234567");
    EXPECT_GT(label.rect.width, narrow);
    EXPECT_EQ(label.rect.right(), 15000);
    EXPECT_EQ(w.form.lblIntervals.rect.right(), 15000);
}

}  // namespace zelvora
