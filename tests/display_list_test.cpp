// SPDX-License-Identifier: MIT
// The display list through the window's painter: the text's baseline where the rasteriser puts
// it, and a repaint of only what the list says changed, over the last picture, the same to the
// pixel as a picture painted whole, after every step of a drive.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>

#include "draw/help_layer.h"
#include "draw/help_style.h"
#include "draw/legend.h"
#include "draw/scene_drawer.h"
#include "draw/text_metrics.h"
#include "core/field_geometry.h"
#include "script/mark_log.h"
#include "script/replay.h"
#include "script/script_reader.h"
#include "ui/qt_host.h"
#include "ui/repaint_area.h"
#include "ui/scene_painter.h"
#include "words/words.h"

namespace zelvora {

namespace {

QFont fontOf(draw::FontRole role, int size)
{
    QFont font;
    font.setFamilies({role == draw::FontRole::title ? QStringLiteral("EB Garamond") : QStringLiteral("Liberation Sans")});
    font.setPixelSize(size);
    font.setBold(role != draw::FontRole::panel);
    font.setKerning(false);
    return font;
}

}  // namespace

TEST(DisplayList, AscentAndSpacingAreTheRasterisers)
{
    using draw::FontRole;
    for (FontRole role : {FontRole::panel, FontRole::panelBold, FontRole::title}) {
        for (int size : {9, 12, 13, 19, 24, 25, 38, 48, 57, 96, 144}) {
            EXPECT_EQ(draw::ascentPx(role, size), QFontMetricsF(fontOf(role, size)).ascent())
                << "role " << int(role) << " at " << size << " px";
        }
    }
    // The title's stand-in spaced out to the named face's width, as a spacing Qt would find.
    for (int size : {48, 24, 96}) {
        const double width = 140.0 * size / 48;
        const double natural = QFontMetricsF(fontOf(FontRole::title, size)).horizontalAdvance(QStringLiteral("Demo"));
        EXPECT_EQ(draw::standInSpacing("Demo", size, width), (width - natural) / 4) << size << " px";
    }
    EXPECT_EQ(draw::standInSpacing("Démo", 48, 140), 0) << "a glyph without a known advance";
}

namespace {

/// A drive as the window paints it: the model, its Qt host with the list and the map's image.
struct Drive {
    Drive(QSize windowDip, double scale, double ratio) : window(windowDip), scale(scale), ratio(ratio)
    {
        session.resize(float(windowDip.width() * 15 / scale), float(windowDip.height() * 15 / scale));
    }
    const draw::DisplayList& drawList()
    {
        host.drawer.draw(session.form, {scale, ratio, double(window.width()), double(window.height())});
        session.form.damage.clear();  // as the window clears it, after the list
        host.map.follow(host.drawer.list());
        return host.drawer.list();
    }
    QImage whole()
    {
        QImage image((QSizeF(window) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        freshPainter.paint(p, host.drawer.list(), host.map.image(), QRect(QPoint(0, 0), window));
        return image;
    }
    /// Paints what changed over `last`, each rectangle on its own, as the window's paint event does.
    void repaintChanges(QImage& last)
    {
        const QRegion changed = onDeviceGrid(toLogical(host.drawer.changed(), ratio, {}), ratio);
        QPainter p(&last);
        for (const QRect& r : changed) {
            p.setClipRect(r);
            painter.paint(p, host.drawer.list(), host.map.image(), r);
        }
    }

    QSize window;
    double scale, ratio;
    QtHost host;
    Session session{host};
    ScenePainter painter, freshPainter;
};

/// Whether two lists draw the same: every layer's box and commands, field by field (the marks aside).
bool sameDrawing(const draw::DisplayList& a, const draw::DisplayList& b)
{
    if (a.commands.size() != b.commands.size() || a.layers.size() != b.layers.size()) return false;
    for (std::size_t i = 0; i + 1 < a.layers.size(); ++i) {
        const draw::Layer &x = a.layers[i], &y = b.layers[i];
        if (x.first != y.first || x.count != y.count || x.x != y.x || x.y != y.y || x.w != y.w || x.h != y.h) return false;
    }
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const draw::Command &x = a.commands[i], &y = b.commands[i];
        if (x.op != y.op || x.flags != y.flags || x.fill != y.fill || x.line != y.line || x.role != y.role || x.reach != y.reach ||
            x.x != y.x || x.y != y.y || x.w != y.w || x.h != y.h || x.pen != y.pen || x.scale != y.scale ||
            x.spacing != y.spacing || x.ascent != y.ascent ||
            (x.op == draw::Op::text ? a.strings.substr(x.ref, x.bytes) != b.strings.substr(y.ref, y.bytes) : x.ref != y.ref))
            return false;
    }
    return true;
}

/// The drive's lines, each `advance` cut into steps of at most 50 ms.
std::vector<ScriptLine> steps(const char* path)
{
    std::ifstream in(path);
    std::vector<ScriptLine> out;
    for (std::string text; std::getline(in, text);) {
        ScriptLine line = readScriptLine(text);
        if (line.kind == ScriptLine::Kind::advance) {
            for (std::int64_t left = line.count; left > 0; left -= 50) {
                ScriptLine slice = line;
                slice.count = std::min<std::int64_t>(left, 50);
                out.push_back(slice);
            }
        } else if (line.kind != ScriptLine::Kind::empty && line.kind != ScriptLine::Kind::state) {
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace

TEST(DisplayList, RepaintOfWhatChangedEqualsAWholePicture)
{
    const std::vector<ScriptLine> drive = steps(ZELVORA_TEST_SCRIPTS "/drive.script");
    ASSERT_GT(drive.size(), 100u);
    struct Case { QSize window; double scale, ratio; };
    for (const Case& c : {Case{{1152, 831}, 1.0, 1.0}, Case{{1152, 831}, 1.0, 1.25}, Case{{1280, 701}, 701 * 15 / 11205.0, 1.5},
                          Case{{1152, 831}, 1.2, 2.0}, Case{{900, 600}, 0.8, 1.75}}) {
        Drive d(c.window, c.scale, c.ratio);
        d.drawList();
        QImage last = d.whole();
        MarkLog marks;
        std::ostringstream states;
        int step = 0, differing = 0;
        for (const ScriptLine& line : drive) {
            runScriptCommand(d.session, line, states, marks);
            d.drawList();
            d.repaintChanges(last);
            ++step;
            if (last != d.whole() && ++differing == 1)
                ADD_FAILURE() << "step " << step << " at ratio " << c.ratio << ", scale " << c.scale;
            // The list the window kept and amended (only the car moved, or nothing) is the one made anew.
            draw::SceneDrawer fresh;
            if (!sameDrawing(d.host.drawer.list(), fresh.draw(d.session.form, {c.scale, c.ratio, double(c.window.width()), double(c.window.height())})) &&
                ++differing == 1)
                ADD_FAILURE() << "the kept list differs from a new one at step " << step << ", ratio " << c.ratio;
        }
        EXPECT_EQ(differing, 0) << "ratio " << c.ratio << ", scale " << c.scale;
    }
}

// Fills and clips without antialiasing come on whole device pixels, which each host fills as they
// stand; so do pictures and the layers kept in them, which each host holds and places as they
// stand (an SVG drawn inside at a size within half a pixel of its pixels'); the list's device size
// is the view's edge on the device grid, as a fill's. At fractional
// ratios, where rounding up would leave a column or a row that nothing paints, every device pixel
// of a picture of that size is painted, through a drive and its marks.
TEST(DisplayList, FillsClipsPicturesAndTheDeviceSizeAreWholeDevicePixels)
{
    const std::vector<ScriptLine> drive = steps(ZELVORA_TEST_SCRIPTS "/drive.script");
    struct Case { QSize window; double scale, ratio; int deviceWidth, deviceHeight; };
    for (const Case& c : {Case{{1001, 757}, 1.0, 1.25, 1251, 946}, Case{{1152, 831}, 1.1, 1.75, 2016, 1454},
                          Case{{1001, 757}, 0.9, 1.5, 1502, 1136}}) {
        Drive d(c.window, c.scale, c.ratio);
        int step = 0;
        const auto check = [&](const draw::DisplayList& list) {
            EXPECT_EQ(list.deviceWidth, c.deviceWidth) << "ratio " << c.ratio;
            EXPECT_EQ(list.deviceHeight, c.deviceHeight) << "ratio " << c.ratio;
            const auto whole = [](double v) { return std::floor(v) == v; };
            for (const std::vector<draw::Command>* commands : {&list.commands, &list.marks})
                for (const draw::Command& k : *commands)
                    if ((k.op == draw::Op::fillRect && !(k.flags & draw::antialiased)) || k.op == draw::Op::pushClip ||
                        k.op == draw::Op::picture) {
                        EXPECT_TRUE(whole(k.x) && whole(k.y) && whole(k.w) && whole(k.h))
                            << "ratio " << c.ratio << ", step " << step << ": " << k.x << "," << k.y << " " << k.w << "x" << k.h;
                        if (k.op == draw::Op::picture) {
                            EXPECT_LE(std::abs(k.drawnW - k.w), 0.5) << "ratio " << c.ratio << ", picture " << k.ref;
                            EXPECT_LE(std::abs(k.drawnH - k.h), 0.5) << "ratio " << c.ratio << ", picture " << k.ref;
                        }
                    }
            for (const draw::Layer& layer : list.layers)
                if (layer.keptIn != 0) {
                    EXPECT_TRUE(whole(layer.x) && whole(layer.y) && whole(layer.w) && whole(layer.h))
                        << "ratio " << c.ratio << ", layer " << int(layer.id) << ": " << layer.w << "x" << layer.h;
                }
            QImage image(list.deviceWidth, list.deviceHeight, QImage::Format_RGB32);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::magenta);
            QPainter p(&image);
            d.freshPainter.paint(p, list, d.host.map.image(), QRect(QPoint(0, 0), c.window));
            p.end();
            int unpainted = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) unpainted += image.pixel(x, y) == QColor(Qt::magenta).rgb();
            EXPECT_EQ(unpainted, 0) << "ratio " << c.ratio << ", step " << step;
        };
        check(d.drawList());
        MarkLog marks;
        std::ostringstream states;
        for (const ScriptLine& line : drive) {
            runScriptCommand(d.session, line, states, marks);
            d.drawList();
            if (++step % 40 == 0) check(d.host.drawer.list());
        }
        check(d.host.drawer.list());
    }
}

namespace {

/// A legend symbol's commands moved back to where the scene draws the same thing.
std::vector<draw::Command> symbolAtScene(const LegendView& legend, LegendSymbol s)
{
    std::vector<draw::Command> out(legend.symbols.commands.begin() + legend.first[std::size_t(s)],
                                   legend.symbols.commands.begin() + legend.first[std::size_t(s) + 1]);
    for (draw::Command& c : out) c.x -= legend.moved[std::size_t(s)].x, c.y -= legend.moved[std::size_t(s)].y;
    return out;
}

/// The commands of one layer, from its `at`th on, `count` of them.
std::vector<draw::Command> layerCommands(const draw::DisplayList& list, draw::LayerId id, std::uint32_t at, std::uint32_t count)
{
    const draw::Layer& layer = list.layer(id);
    EXPECT_LE(at + count, layer.count);
    return {list.commands.begin() + layer.first + at, list.commands.begin() + layer.first + at + count};
}

bool sameCommands(const std::vector<draw::Command>& a, const std::vector<draw::Command>& b)
{
    draw::DisplayList x, y;
    x.commands = a, y.commands = b;
    return sameDrawing(x, y);
}

}  // namespace

// The legend's symbols are the scene's own commands, only moved: a node idle, as leader and as
// nearest node (the colours the drive gives them), the car, the light-grey cell the car is in,
// and the map's two paths as the drive draws them; and painted, the same pixels as the scene's.
TEST(DisplayList, LegendSymbolsAreTheScenesOwnMoved)
{
    const std::vector<ScriptLine> drive = steps(ZELVORA_TEST_SCRIPTS "/drive.script");
    struct Case { QSize window; double scale, ratio; };
    for (const Case& c : {Case{{1152, 831}, 1.0, 1.0}, Case{{1280, 701}, 701 * 15 / 11205.0, 1.5}, Case{{1152, 831}, 1.2, 2.0},
                          Case{{900, 600}, 0.8, 1.75}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", ratio " << c.ratio);
        Drive d(c.window, c.scale, c.ratio);
        MarkLog marks;
        std::ostringstream states;
        std::vector<draw::Command> points, lines;
        for (const ScriptLine& line : drive) {
            runScriptCommand(d.session, line, states, marks);
            for (const draw::Command& m : d.drawList().marks) (m.op == draw::Op::line ? lines : points).push_back(m);
        }
        FrmMain& form = d.session.form;
        ASSERT_GE(form.leaderNode, 0);
        ASSERT_GE(form.currentCell, 0);
        const LegendView legend = drawLegend(form, {320, float(c.ratio), c.scale});
        const auto symbol = [&](LegendSymbol s) { return symbolAtScene(legend, s); };

        // The colours the drive gave the nodes are the legend's.
        const Colour leader = form.s[form.leaderNode].fillColor;
        const Colour nearest = form.s[form.lastNearest != form.leaderNode ? form.lastNearest : 0].fillColor;
        EXPECT_EQ(symbol(LegendSymbol::leader).at(0).fill, draw::rgb(leader));
        if (form.lastNearest != form.leaderNode) {
            EXPECT_EQ(symbol(LegendSymbol::nearest).at(0).fill, draw::rgb(nearest));
        }
        // Node 0 in each of the three colours: the field layer's first node.
        for (const LegendSymbol s : {LegendSymbol::node, LegendSymbol::leader, LegendSymbol::nearest}) {
            const std::vector<draw::Command> shown = symbol(s);
            ASSERT_EQ(shown.size(), 1u);
            form.s[0].fillColor = form.s[0].backColor = shown[0].fill == draw::rgb(marking::leader) ? marking::leader
                                                       : shown[0].fill == draw::rgb(marking::nearest) ? marking::nearest
                                                                                                       : marking::idleNode;
            draw::SceneDrawer scene;
            const draw::DisplayList& list = scene.draw(form, {c.scale, c.ratio, double(c.window.width()), double(c.window.height())});
            const draw::Layer& fieldLayer = list.layer(draw::LayerId::field);
            std::uint32_t first = 0;
            while (first < fieldLayer.count && list.commands[fieldLayer.first + first].op != draw::Op::ellipse) ++first;
            EXPECT_TRUE(sameCommands(shown, layerCommands(list, draw::LayerId::field, first, 1))) << "symbol " << int(s);
        }
        draw::SceneDrawer scene;
        const draw::DisplayList& list = scene.draw(form, {c.scale, c.ratio, double(c.window.width()), double(c.window.height())});
        // The car's layer: the field's clip, the car's picture, the clip's end.
        EXPECT_TRUE(sameCommands(symbol(LegendSymbol::car), layerCommands(list, draw::LayerId::car, 1, 1)));

        // The cell: a piece of the one the car is in, as the field draws it once cells show.
        form.cell[form.currentCell].visible = true;
        const std::vector<draw::Command> cell = draw::shapeCommands(form.cell[form.currentCell], draw::DeviceGrid(c.scale, c.ratio));
        const std::vector<draw::Command> legendCell = symbol(LegendSymbol::cell);
        ASSERT_EQ(legendCell.size(), cell.size());
        for (std::size_t i = 0; i < cell.size(); ++i) {
            EXPECT_EQ(legendCell[i].fill, cell[i].fill) << i;
            EXPECT_EQ(legendCell[i].op, cell[i].op) << i;
            // The outline's strips as thick (the interior's size is the piece's own).
            if (i > 0) {
                EXPECT_EQ(std::min(legendCell[i].w, legendCell[i].h), std::min(cell[i].w, cell[i].h)) << i;
            }
        }

        // The map's paths: every point and every line the drive drew, in colour, size and pen.
        ASSERT_FALSE(points.empty());
        ASSERT_FALSE(lines.empty());
        for (const draw::Command& p : symbol(LegendSymbol::trail))
            EXPECT_TRUE(std::all_of(points.begin(), points.end(), [&](const draw::Command& m) {
                return m.op == p.op && m.fill == p.fill && m.w == p.w && m.h == p.h && m.flags == p.flags;
            }));
        for (const draw::Command& l : symbol(LegendSymbol::track))
            EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [&](const draw::Command& m) {
                return m.op == l.op && m.line == l.line && m.pen == l.pen && m.flags == l.flags;
            }));

        // Painted by the scene's painter, a node's and the car's pixels are the scene's: each
        // symbol's box, a device pixel round it, in the legend and in the scene.
        QImage shownLegend(int(legend.words.width), int(legend.words.height), QImage::Format_RGB32);
        shownLegend.setDevicePixelRatio(c.ratio);
        shownLegend.fill(Qt::white);
        {
            QPainter p(&shownLegend);
            ScenePainter painter;
            painter.paint(p, legend.symbols, QImage(), shownLegend.rect());
        }
        const draw::Box field = draw::DeviceGrid(c.scale, c.ratio).rect(form.field.rect);
        const auto samePixels = [&](LegendSymbol s, double fromX, double fromY) {
            d.drawList();
            const QImage shownScene = d.whole();
            const draw::Command& at = legend.symbols.commands[legend.first[std::size_t(s)]];
            const QRect box(int(std::floor(at.x)) - 1, int(std::floor(at.y)) - 1, int(std::ceil(at.w)) + 3, int(std::ceil(at.h)) + 3);
            const QPoint scenePlace(int(fromX - legend.moved[std::size_t(s)].x), int(fromY - legend.moved[std::size_t(s)].y));
            EXPECT_EQ(shownLegend.copy(box), shownScene.copy(box.translated(scenePlace))) << "symbol " << int(s);
        };
        // Node 0 idle with the car away; then the car over the bare field (no cell, no node).
        // Changed behind the model's back: the list is made anew each time.
        d.host.drawer.trustDamage(false);
        for (Shape& cell : form.cell) cell.visible = false;
        form.s[0].fillColor = form.s[0].backColor = marking::idleNode;
        const RectF car = form.car.rect;
        form.car.rect.left = -1e5f;
        samePixels(LegendSymbol::node, field.x, field.y);
        form.car.rect = car;
        for (Shape& node : form.s) node.visible = false;
        samePixels(LegendSymbol::car, 0, 0);
    }
}

// The help's list in both languages and at three ratios: its title and then every row of the
// table of actions, keys and words, in order; each text at least as wide as the rasteriser sets it
// (kerning off, as the window paints it), so no key reaches into its words and no text out of the
// panel; the rows a line apart; and everything at the ratio's multiple of its logical place.
TEST(DisplayList, HelpIsTheTableOfActionsAndItsTextsFit)
{
    const Language before = language();
    for (const Language shownIn : {Language::de, Language::en}) {
        setLanguage(shownIn);
        const draw::HelpPanel one = draw::drawHelp(1.0);
        for (const double ratio : {1.0, 1.25, 2.0}) {
            const draw::HelpPanel help = draw::drawHelp(ratio);
            const draw::DisplayList& list = help.list;
            EXPECT_EQ(help.width, one.width);
            EXPECT_EQ(help.height, one.height);
            ASSERT_EQ(list.commands.size(), 2 + 2 * helpRows().size());
            EXPECT_EQ(list.commands[0].op, draw::Op::roundedRect);
            std::vector<std::string> expected{std::string(tr(helpTitle()))};
            for (const HelpRow& row : helpRows()) {
                expected.push_back(draw::helpKeysText(row));
                expected.emplace_back(tr(row.what));
            }
            double keyRight = 0;
            for (std::size_t i = 1; i < list.commands.size(); ++i) {
                const draw::Command& c = list.commands[i];
                const draw::Command& first = one.list.commands[i];
                ASSERT_EQ(c.op, draw::Op::text);
                const std::string words = list.strings.substr(c.ref, c.bytes);
                EXPECT_EQ(words, expected[i - 1]);
                QFont font(QString::fromLatin1(helpStyle::family.data(), qsizetype(helpStyle::family.size())));
                font.setPixelSize(int(c.pen));
                font.setBold((c.flags & draw::bold) != 0);
                font.setKerning(false);
                const double set = QFontMetricsF(font).horizontalAdvance(QString::fromStdString(words));
                EXPECT_GE(c.w + 0.5, set) << words;
                EXPECT_LE(c.w, set + 3) << words;
                EXPECT_NEAR(c.x, first.x * ratio, 1e-9);
                EXPECT_NEAR(c.y, first.y * ratio, 1e-9);
                EXPECT_LE(c.x / ratio + c.w, help.width - helpStyle::padding + 0.5) << words;
                if (i >= 2 && i % 2 == 0) keyRight = std::max(keyRight, c.x / ratio + set);
                if (i >= 3 && i % 2 == 1) {
                    EXPECT_LE(keyRight + helpStyle::columnGap, c.x / ratio + 0.5) << words;
                    EXPECT_NEAR(c.y, list.commands[i - 1].y, 1e-9);
                }
                if (i >= 4 && i % 2 == 0) {
                    EXPECT_NEAR(c.y - list.commands[i - 2].y, ratio * c.h, 1e-9);
                }
            }
        }
    }
    setLanguage(before);
}

}  // namespace zelvora
