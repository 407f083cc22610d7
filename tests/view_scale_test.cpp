// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/fixture.h"
#include "live/view_scale.h"

namespace zelvora {

namespace {
ViewScale designScale()
{
    testing::Started w;
    return ViewScale(designContent(w.form));
}
}  // namespace

// The content ends with the striped frame at the bottom and a frame's margin right of the panel;
// the band's, the title's and the logo's current places do not count.
TEST(ViewScale, ContentIsTheFramePanelAndTitleGroup)
{
    testing::Started w;
    const SizeF content = designContent(w.form);
    EXPECT_EQ(content.width, 15000 + 360);
    EXPECT_EQ(content.height, 11205);
    w.form.setInnerSize(4000, 3000);
    w.form.Form_Resize();
    EXPECT_EQ(designContent(w.form).width, content.width);
    EXPECT_EQ(designContent(w.form).height, content.height);
}

// Window size to scale: 1:1 wherever the content fits, otherwise just small enough to show it all;
// the model's inner size is the window's in twips at that scale, so the band reaches the right edge.
TEST(ViewScale, AutomaticScaleByWindowSize)
{
    const struct { double width, height, scale; } cases[] = {
        {1920, 1061, 1},              // a full-HD screen: the picture as designed
        {1152, 831, 1},               // the restored window
        {1024, 747, 1},               // just fits both ways
        {1280, 701, 701 * 15 / 11205.0},  // a projector at 1280x720 under a window manager
        {1366, 681, 681 * 15 / 11205.0},  // a 768-line laptop with a desktop's panels
        {800, 900, 800 * 15 / 15360.0},   // narrow: the width decides
        {0, 0, ViewScale::smallestScale},  // minimised: never zero
    };
    for (const auto& c : cases) {
        ViewScale view = designScale();
        view.setWindowSize(c.width, c.height);
        EXPECT_DOUBLE_EQ(view.scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(view.modelInnerSize().width, float(c.width * 15 / c.scale)) << c.width;
        EXPECT_FLOAT_EQ(view.modelInnerSize().height, float(c.height * 15 / c.scale)) << c.width;
    }
    ViewScale projector = designScale();
    projector.setWindowSize(1280, 701);
    EXPECT_GE(projector.scale(), 0.8);
    // At 1:1 the model's size is exactly the window's pixels times 15, as without a scale.
    ViewScale full = designScale();
    full.setWindowSize(1920, 1061);
    EXPECT_EQ(full.modelInnerSize().width, 28800);
    EXPECT_EQ(full.modelInnerSize().height, 15915);
}

// Zoom steps of 10% from the scale that shows, clamped to 50..300%, and back to automatic.
TEST(ViewScale, ZoomSteps)
{
    enum Key { In, Out, Reset };
    const struct { double width, height; std::vector<Key> keys; std::optional<int> percent; double scale; } cases[] = {
        {1920, 1061, {In}, 110, 1.1},
        {1920, 1061, {Out}, 90, 0.9},
        {1280, 701, {In}, 100, 1.0},      // from 93.8% the next step up is 100%
        {1280, 701, {Out}, 90, 0.9},      // and the next down 90%
        {1280, 701, {In, In, In}, 120, 1.2},
        {1280, 701, {Out, Out, Out, Out, Out, Out}, 50, 0.5},  // stops at 50%
        {1920, 1061, std::vector<Key>(25, In), 300, 3.0},       // stops at 300%
        {1280, 701, {In, In, Reset}, std::nullopt, 701 * 15 / 11205.0},
        {1280, 701, {In, Out}, 90, 0.9},  // steps go from the zoom, not from the automatic scale
        {400, 250, {In}, 50, 0.5},        // a tiny window at 33%: the first step up is the smallest zoom
        {400, 250, {Out}, std::nullopt, 250 * 15 / 11205.0},  // and a step down leaves it as it is
    };
    for (const auto& c : cases) {
        ViewScale view = designScale();
        view.setWindowSize(c.width, c.height);
        for (Key k : c.keys) k == In ? view.zoomIn() : k == Out ? view.zoomOut() : view.zoomReset();
        EXPECT_EQ(view.zoomPercent(), c.percent) << c.width << " after " << c.keys.size() << " keys";
        EXPECT_DOUBLE_EQ(view.scale(), c.scale) << c.width << " after " << c.keys.size() << " keys";
    }
    // A zoom holds when the window's size changes; the automatic scale does not.
    ViewScale view = designScale();
    view.setWindowSize(1280, 701);
    view.zoomIn();
    view.setWindowSize(800, 600);
    EXPECT_DOUBLE_EQ(view.scale(), 1.0);
}

// A window point maps to model twips through the scale and back; at 1:1 a pixel is 15 twips. The
// bottom-right corner of the window is the model's inner size, so the surface is the same for a
// press at any scale.
TEST(ViewScale, MouseMappingThereAndBack)
{
    const struct { double width, height; int zoom; PointF window, twips; } cases[] = {
        {1152, 831, 0, {100, 700}, {1500, 10500}},
        {1152, 831, 200, {100, 700}, {750, 5250}},
        {1152, 831, 50, {100, 700}, {3000, 21000}},
        {1280, 701, 0, {1280, 701}, {1280 * 11205 / 701.0, 11205}},
    };
    for (const auto& c : cases) {
        ViewScale view = designScale();
        view.setWindowSize(c.width, c.height);
        for (int z = 100; c.zoom && z < c.zoom; z += 10) view.zoomIn();
        for (int z = 100; c.zoom && z > c.zoom; z -= 10) view.zoomOut();
        const PointF twips = view.toModel(c.window);
        EXPECT_NEAR(twips.x, c.twips.x, 1e-6) << c.zoom;
        EXPECT_NEAR(twips.y, c.twips.y, 1e-6) << c.zoom;
        const PointF back = view.toWindow(twips);
        EXPECT_NEAR(back.x, c.window.x, 1e-9);
        EXPECT_NEAR(back.y, c.window.y, 1e-9);
    }
}

}  // namespace zelvora

namespace zelvora {

// A band kept below the scene (the time bar) takes its height from the fit: the scene and the band
// together fit the window; where the width decides, or the scene fits anyway, nothing changes.
TEST(ViewScale, ReservedBottomFitsSceneAndBar)
{
    const struct { double width, height, reserved, scale; } cases[] = {
        {1280, 701, 40, 661 * 15 / 11205.0},  // the projector with the bar
        {1280, 701, 0, 701 * 15 / 11205.0},   // and without
        {1600, 900, 40, 1},                   // room enough for both at 1:1
        {800, 900, 40, 800 * 15 / 15360.0},   // narrow: still the width
        {1280, 30, 40, ViewScale::smallestScale},  // shorter than the bar: never zero
    };
    for (const auto& c : cases) {
        ViewScale view = designScale();
        view.setWindowSize(c.width, c.height);
        view.setReservedBottom(c.reserved);
        EXPECT_DOUBLE_EQ(view.scale(), c.scale) << c.width << "x" << c.height << " less " << c.reserved;
        if (c.height > c.reserved) {
            EXPECT_LE(11205 * view.scale() / 15 + c.reserved, c.height + 1e-9) << c.width;
        }
        EXPECT_FALSE(view.canScroll()) << c.width << "x" << c.height;  // the automatic scale never moves
        // The model's inner size stays the whole window's: the band is not the model's.
        EXPECT_FLOAT_EQ(view.modelInnerSize().height, float(c.height * 15 / c.scale));
    }
}

// Zoomed beyond the fit the view moves over the scene, never past its edges, and a window point
// maps to the model point shown under it wherever the view stands; the model is laid out whole.
TEST(ViewScale, ScrollZoomedBeyondTheFit)
{
    ViewScale view = designScale();
    view.setWindowSize(1280, 701);
    view.setReservedBottom(40);
    EXPECT_FALSE(view.canScroll());
    view.scrollBy(100, 100);
    EXPECT_EQ(view.scroll().x, 0);
    EXPECT_EQ(view.scroll().y, 0);
    for (int i = 0; i < 12; ++i) view.zoomIn();  // 90%, 100%, ... 200%
    ASSERT_DOUBLE_EQ(view.scale(), 2.0);
    EXPECT_TRUE(view.canScroll());
    // The scene is 2048 x 1494 pixels at 200%; the window shows 1280 x 661 of it.
    EXPECT_FLOAT_EQ(view.modelInnerSize().width, 15360);
    EXPECT_FLOAT_EQ(view.modelInnerSize().height, 11205);
    const struct { double dx, dy; PointF scroll; } moves[] = {
        {300, 200, {300, 200}},
        {-500, 0, {0, 200}},           // never before the scene's left edge
        {5000, 5000, {768, 833}},      // nor past its right and bottom edges
        {-0.4, -0.6, {768, 832}},      // whole device pixels
    };
    for (const auto& m : moves) {
        view.scrollBy(m.dx, m.dy);
        EXPECT_DOUBLE_EQ(view.scroll().x, m.scroll.x) << m.dx << "," << m.dy;
        EXPECT_DOUBLE_EQ(view.scroll().y, m.scroll.y) << m.dx << "," << m.dy;
        const PointF twips = view.toModel({100, 50});
        EXPECT_DOUBLE_EQ(twips.x, (100 + m.scroll.x) * 7.5);
        EXPECT_DOUBLE_EQ(twips.y, (50 + m.scroll.y) * 7.5);
        const PointF back = view.toWindow(twips);
        EXPECT_NEAR(back.x, 100, 1e-9);
        EXPECT_NEAR(back.y, 50, 1e-9);
    }
    // Steps of half a pixel (whole device pixels at ratio 2), of two (at 1.5); back at the fit the
    // view stands at the origin again.
    view.scrollBy(-0.5, 0, 0.5);
    EXPECT_DOUBLE_EQ(view.scroll().x, 767.5);
    view.scrollBy(-0.6, 0, 2.0);
    EXPECT_DOUBLE_EQ(view.scroll().x, 766);
    view.zoomReset();
    EXPECT_EQ(view.scroll().x, 0);
    EXPECT_EQ(view.scroll().y, 0);
    EXPECT_DOUBLE_EQ(view.toModel({100, 50}).x, 100 * 15 / view.scale());
}

}  // namespace zelvora

namespace zelvora {

// Where the joined scale sets the figures below 12 px, the parts show apart, each at its own
// scale: upright the panel below the field, on its side beside it; the figures at 12 px at least,
// no part over another, every caption in a part, and a point of a caption as shown is in its box.
TEST(ViewScale, PlacesThePartsApartWhereTheFiguresWouldBeTooSmall)
{
    const struct { double width, height; Placement placement; bool fits; } cases[] = {
        {1280, 823, Placement::joined, true},       // a desktop page
        {820, 902, Placement::joined, true},        // a tablet upright: 15 px joined
        {903, 767, Placement::joined, true},        // on its side
        {390, 518, Placement::panelBelow, true},    // a phone upright
        {390, 369, Placement::panelBeside, true},   // ... with the time bar: one column beside, a larger field
        {567, 289, Placement::panelBeside, true},   // a phone on its side
        {567, 188, Placement::panelBeside, true},   // ... with the time bar
    };
    for (const auto& c : cases) {
        testing::Started w;
        ViewScale view(designContent(w.form));
        view.setWindowSize(c.width, c.height);
        const SizeF inner = view.modelInnerSize();
        w.form.setInnerSize(inner.width, inner.height);
        w.form.Form_Resize();
        const ViewLayout l = view.layout(w.form);
        const std::string at = std::to_string(int(c.width)) + "x" + std::to_string(int(c.height));
        ASSERT_EQ(l.placement, c.placement) << at;
        if (c.placement == Placement::joined) {
            EXPECT_GE(19 * view.scale(), readableTextPx) << at;
            continue;
        }
        EXPECT_EQ(l.width <= c.width + 1e-9 && l.height <= c.height + 1e-9, c.fits) << at << ": " << l.width << "x" << l.height;
        EXPECT_LE(l.width, c.width + 1e-9) << at;
        std::vector<ViewPart> parts = l.panel;
        parts.push_back(l.field);
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const ViewPart& a = parts[i];
                const ViewPart& b = parts[j];
                const bool apart = a.at.x + a.width() <= b.at.x + 1e-9 || b.at.x + b.width() <= a.at.x + 1e-9 ||
                                   a.at.y + a.height() <= b.at.y + 1e-9 || b.at.y + b.height() <= a.at.y + 1e-9;
                EXPECT_TRUE(apart) << at << ": parts " << i << " and " << j;
            }
        for (const Label* label : w.form.labels()) {
            const ViewPart* part = l.panelPartOf(label->rect);
            ASSERT_NE(part, nullptr) << at << ": " << label->caption;
            const double px = std::lround(double(label->font.sizePt) * 4.0 / 3.0) * part->scale;
            EXPECT_GE(px, readableTextPx) << at << ": " << label->caption;
            const PointF middle{part->at.x + (label->rect.left + label->rect.width / 2 - part->twips.left) * part->scale / 15,
                                part->at.y + (label->rect.top + label->rect.height / 2 - part->twips.top) * part->scale / 15};
            const std::optional<PointF> back = l.toModel(middle);
            ASSERT_TRUE(back) << at << ": " << label->caption;
            EXPECT_TRUE(label->rect.contains(back->x, back->y)) << at << ": " << label->caption;
        }
        // The field's middle is the field's, a point on the band between two rows the band's.
        const RectF& field = w.form.field.rect;
        const std::optional<PointF> centre = l.toModel(
            {l.field.at.x + (field.left + field.width / 2 - l.field.twips.left) * l.field.scale / 15,
             l.field.at.y + (field.top + field.height / 2 - l.field.twips.top) * l.field.scale / 15});
        ASSERT_TRUE(centre);
        EXPECT_TRUE(field.contains(centre->x, centre->y)) << at;
        const ViewPart& heading = l.panel.front();
        const std::optional<PointF> band = l.toModel({heading.at.x + 2, heading.at.y + 2});
        ASSERT_TRUE(band);
        EXPECT_TRUE(w.form.isOnSurface(float(band->x), float(band->y))) << at;
    }
}

}  // namespace zelvora
