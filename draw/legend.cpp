// SPDX-License-Identifier: MIT
#include "draw/legend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/design_metrics.h"
#include "core/field_geometry.h"
#include "core/layout.h"
#include "draw/mark_stream.h"
#include "draw/scene_drawer.h"
#include "words/words.h"

namespace zelvora {

namespace {

using draw::DeviceGrid;

// Builds the legend as two parallel outputs: a list of text items and a list of drawing commands
// for the symbols, both in device pixels. A running y in CSS pixels goes down the page; each table
// row breaks its words into lines, takes the taller of words and symbol as its height, and centres
// both in it. Layout turns positions into device pixels as it stores each text, while Symbols
// appends commands and notes where each symbol starts and how far it was shifted. The end of the
// last symbol is closed once the rows are done, and the total height is known only after the last
// paragraph.
constexpr float pad = 10;
constexpr float textSize = 14;
constexpr float headingSize = 16;
constexpr float lineStep = 19;
constexpr float minSymbolColumn = 44;  ///< the symbols' column at its narrowest, then the words

/// A text's width in CSS pixels at `size`, by the panel face's advance widths.
float widthOf(std::string_view text, float size, bool bold)
{
    // The font takes points, and a CSS pixel is three quarters of one: 14 pixels become 10.5
    // points. The width comes back in twips, hence the division.
    const FontSpec font{layout::panelFace, size * 0.75f, bold};
    return designTextSize(font, text).width / twipsPerPixel;
}

/// `text` broken at spaces into lines no wider than `width`.
std::vector<std::string> lines(std::string_view text, float width, float size, bool bold)
{
    std::vector<std::string> out;
    std::string line;
    std::size_t at = 0;
    // Running up to and including text.size() lets an empty text pass once, with an empty word and
    // so no lines. After the last word `at` is size + 1, which ends the loop before substr could
    // be given a start beyond the text.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        const std::string tried = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        // A word wider than `width` still gets a line to itself, whole: with `line` empty it is
        // taken without a check. Otherwise the word that would overflow opens the next line.
        if (!line.empty() && widthOf(tried, size, bold) > width) {
            out.push_back(line);
            line = std::string(word);
        } else {
            line = tried;
        }
        at = end + 1;
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

class Layout {
public:
    Layout(ChartView& v, float ratio) : v_(v), r_(ratio) {}
    void text(float x, float y, std::string_view words, float size, bool bold, Rgb colour = 0)
    {
        ChartItem i;
        i.kind = ChartItem::Kind::text;
        i.colour = colour;
        i.bold = bold;
        // Positions land on whole device pixels but the size stays fractional: at a ratio of 1.25,
        // x = 10 gives 12.5 and is stored as 13, while size 14 is stored as 17.5.
        i.x = std::round(x * r_), i.y = std::round(y * r_);
        i.width = size * r_;
        i.text = std::string(words);
        v_.items.push_back(std::move(i));
    }
private:
    ChartView& v_;
    float r_;
};

/// The symbols, each made as the scene makes the same thing and moved to its place in the legend.
class Symbols {
public:
    Symbols(LegendView& v, const DeviceGrid& grid) : v_(v), grid_(grid) {}
    /// A shape of the field, its centre at (cx, cy) CSS pixels, moved on whole device pixels from
    /// where the field's layer has it.
    void shape(LegendSymbol s, const Shape& shape, float cx, float cy)
    {
        const draw::Box at = grid_.rect(shape.rect);
        place(s, at, cx, cy, 0, 0, draw::shapeCommands(shape, grid_, movedX(at, cx), movedY(at, cy)));
    }
    /// The car as the scene shows it (from the scene's origin, not the field's).
    void car(const FrmMain& form, float cx, float cy)
    {
        const draw::Box at = grid_.rect(form.car.rect);
        const draw::Box field = grid_.rect(form.field.rect);
        // The scene places the car from the field's corner, on the same grid.
        const double x = movedX(at, cx), y = movedY(at, cy);
        // carCommand takes the corner to draw from, which is the field's in the scene and (x, y)
        // here. The move recorded is therefore the difference of the two: with the field at 100
        // and x at -20 it is -120.
        place(LegendSymbol::car, at, cx, cy, field.x, field.y, {draw::carCommand(form, grid_, x, y)});
    }
    /// The map's marks, in its twips from (0, 0), their middle at (cx, cy).
    void marks(LegendSymbol s, const std::vector<Mark>& marks, float cx, float cy)
    {
        std::vector<draw::Command> out;
        for (const Mark& m : marks) out.push_back(draw::MarkStream::command(m, grid_.scale(), grid_.ratio()));
        // The box starts from the first command, so `marks` must not be empty.
        double left = out[0].x, top = out[0].y, right = left, bottom = top;
        for (const draw::Command& c : out) {
            const draw::Box b = draw::MarkStream::bounds(c);
            left = std::min(left, b.x), top = std::min(top, b.y);
            right = std::max(right, b.right()), bottom = std::max(bottom, b.bottom());
        }
        const draw::Box at{left, top, right - left, bottom - top};
        const double x = movedX(at, cx), y = movedY(at, cy);
        // One shift for every command keeps the marks' distances from each other, so a path stays
        // joined and evenly spaced.
        for (draw::Command& c : out) c.x += x, c.y += y;
        place(s, at, cx, cy, 0, 0, std::move(out), x, y);
    }
    void finish()
    {
        // The entry after the last symbol holds the total, so the last symbol's range has an end
        // like the others. It must be written after the last `place`; a symbol added later would
        // fall outside both this range and the layer's count.
        v_.first[legendSymbolCount] = std::uint32_t(v_.symbols.commands.size());
        draw::Layer& scene = v_.symbols.layers[0];
        scene.count = std::uint32_t(v_.symbols.commands.size());
    }

private:
    /// The whole device pixels that move a box's middle nearest to (cx, cy) CSS pixels.
    double movedX(const draw::Box& b, float cx) const { return std::round(cx * grid_.ratio() - (b.x + b.w / 2)); }
    double movedY(const draw::Box& b, float cy) const { return std::round(cy * grid_.ratio() - (b.y + b.h / 2)); }
    // NaN for x means that the shift is worked out here from the box; `marks` passes the shift it
    // has already applied to its commands.
    void place(LegendSymbol s, const draw::Box& at, float cx, float cy, double fromX, double fromY,
               std::vector<draw::Command> commands, double x = NAN, double y = NAN)
    {
        // The start is noted before the commands go in. A range ends where the next symbol's
        // begins, so symbols must be placed in the order of LegendSymbol.
        v_.first[std::size_t(s)] = std::uint32_t(v_.symbols.commands.size());
        if (std::isnan(x)) x = movedX(at, cx), y = movedY(at, cy);
        v_.moved[std::size_t(s)] = {x - fromX, y - fromY};
        v_.symbols.commands.insert(v_.symbols.commands.end(), commands.begin(), commands.end());
    }

    LegendView& v_;
    const DeviceGrid& grid_;
};

}  // namespace

LegendView drawLegend(const FrmMain& form, const LegendRequest& q)
{
    LegendView legend;
    ChartView& v = legend.words;
    // A ratio of zero, below zero or NaN fails this test and becomes 1, so the divisions by r
    // below stay defined.
    const float r = q.ratio > 0 ? q.ratio : 1;
    v.ratio = r;
    v.width = std::round(q.width * r);
    Layout b(v, r);
    // Symbols follow the scene's size only between half and double: a scene at 3 gets symbols at
    // 2.
    const double scale = std::clamp(q.sceneScale, 0.5, 2.0);
    const DeviceGrid grid(scale, r);
    legend.symbols.ratio = r;
    legend.symbols.scale = scale;
    legend.symbols.layers.assign(draw::layerCount, draw::Layer{});
    // Each layer's id equals its index, which listText relies on when it looks up a layer by id.
    // All but the first stay empty.
    for (std::uint32_t id = 0; id < draw::layerCount; ++id) legend.symbols.layers[id].id = draw::LayerId(id);
    Symbols symbols(legend, grid);

    // The car is the widest symbol: the column holds it at the scene's size.
    const draw::Box carAt = grid.rect(form.car.rect);
    // The car's width is in device pixels, so it goes back to CSS pixels first: 50 at a ratio of
    // 1.25 is 40, and with the gap of 8 the column becomes 48.
    const float symbolColumn = std::max(minSymbolColumn, float(carAt.w / r) + 8);
    // With the narrowest column the words start at 54, so a legend 300 wide leaves them 236. Below
    // 144 the minimum of 80 takes over.
    const float wordsLeft = pad + symbolColumn, wordsWidth = std::max(80.0f, q.width - wordsLeft - pad);

    float y = pad + headingSize;
    b.text(pad, y, tr("Was die Szene zeigt"), headingSize, true);
    y += 8;
    // Node and cell are copies, so they can be made visible and coloured here whatever the form
    // shows at the moment.
    Shape node = form.s[0];
    node.visible = true;
    Shape cell = form.cell[0];
    cell.visible = true;
    cell.backColor = marking::currentCell;
    // A sample of 32 by 20 design pixels stands for the cell, whose real size would not suit a
    // row.
    cell.rect = {0, 0, 32 * twipsPerPixel, 20 * twipsPerPixel};
    const int pen = form.Picture1.drawWidthPx;
    // Four points of the car's path, and two steps from nearest node to nearest node (map twips).
    std::vector<Mark> trail, track;
    for (int k = 0; k < 4; ++k)
        trail.push_back({Mark::Kind::Point, 120.0f * float(k), 0, 120.0f * float(k), 0, marking::trail, pen});
    // The second step starts at (180, 0), where the first ends, so the two lines read as one path
    // with a bend.
    track.push_back({Mark::Kind::Line, 0, 150, 180, 0, marking::track, pen});
    track.push_back({Mark::Kind::Line, 180, 0, 420, 120, marking::track, pen});
    struct Row {
        LegendSymbol symbol;
        std::string_view words;
        float height;  ///< the symbol's, CSS pixels
    };
    const auto heightOf = [&](const draw::Box& b) { return float(b.h / r); };
    // The rows keep the order of LegendSymbol, as the ranges in `first` need. Heights taken from
    // the grid are in device pixels and are divided by r; the two map rows give theirs in CSS
    // pixels directly.
    const Row rows[] = {
        {LegendSymbol::node, tr("Knoten des Sensornetzes (81 in 9 Zellen)"), heightOf(grid.rect(node.rect))},
        {LegendSymbol::leader, tr("Leiterknoten: gewählt in der Zelle, in die das Auto gefahren ist"), heightOf(grid.rect(node.rect))},
        {LegendSymbol::nearest, tr("nächster Knoten: der dem Auto am nächsten liegt"), heightOf(grid.rect(node.rect))},
        {LegendSymbol::car, tr("das Auto, das über das Feld fährt"), heightOf(carAt)},
        {LegendSymbol::cell, tr("Zelle, in der das Auto ist"), heightOf(grid.rect(cell.rect))},
        {LegendSymbol::trail, tr("Übersichtskarte: wahrer Weg des Autos als graue Punkte"), 4},
        {LegendSymbol::track, tr("Übersichtskarte: verfolgter Weg, von nächstem zu nächstem Knoten"), 12},
    };
    for (const Row& row : rows) {
        const std::vector<std::string> words = lines(row.words, wordsWidth, textSize, false);
        // Two lines of words need 38, more than a symbol 20 high with its 6 of space, so the row
        // is 38 high; with one line the symbol's 26 would decide.
        const float block = std::max(row.height + 6, float(words.size()) * lineStep);
        const float cx = pad + (symbolColumn - 8) / 2, cy = y + block / 2 + 2;
        switch (row.symbol) {
        // The three node rows share one copy, so each must set its fill before the commands are
        // made from it.
        case LegendSymbol::node: node.fillColor = marking::idleNode; symbols.shape(row.symbol, node, cx, cy); break;
        case LegendSymbol::leader: node.fillColor = marking::leader; symbols.shape(row.symbol, node, cx, cy); break;
        case LegendSymbol::nearest: node.fillColor = marking::nearest; symbols.shape(row.symbol, node, cx, cy); break;
        case LegendSymbol::car: symbols.car(form, cx, cy); break;
        case LegendSymbol::cell: symbols.shape(row.symbol, cell, cx, cy); break;
        case LegendSymbol::trail: symbols.marks(row.symbol, trail, cx, cy); break;
        case LegendSymbol::track: symbols.marks(row.symbol, track, cx, cy); break;
        }
        // Centres the lines in the row: one line in a row of 38 starts 9.5 down, plus 15 to where
        // the text is placed, 24.5 below y.
        float ty = y + (block - float(words.size()) * lineStep) / 2 + textSize + 1;
        for (const std::string& l : words) {
            b.text(wordsLeft, ty, l, textSize, false);
            ty += lineStep;
        }
        y += block + 6;
    }
    symbols.finish();

    y += 12 + headingSize;
    b.text(pad, y, tr("Was die zwei Spalten vergleichen"), headingSize, true);
    y += 6;
    const std::pair<std::string_view, std::string_view> paragraphs[] = {
        {tr("Zentraler Ansatz (extrem):"),
         tr("Alle 81 Knoten sind aktiv. Jeder schickt in jedem Intervall (150 ms) eine Nachricht über mehrere Knoten "
            "hinweg (Multi-Hop) an die Basis.")},
        {tr("Verteilter Ansatz (VE-VIR):"),
         tr("Nur die 9 Knoten der Zelle des Autos sind aktiv, 18 Knoten stehen bereit (Standby). Sie tauschen 8 "
            "interne Nachrichten mit ihren Nachbarn aus, 9 in einem Intervall, in dem das Auto die Zelle wechselt, "
            "und nur eine Nachricht geht an die Basis.")},
        {tr("Das Ergebnis:"),
         tr("Der zentrale Ansatz schickt 81-mal so viele Nachrichten an die Basis und hält 9-mal so viele Knoten "
            "wach. Der Verlauf (G) zeigt es über die Fahrt.")},
    };
    for (const auto& [heading, body] : paragraphs) {
        // From here y moves before each text is placed, so after the loop it is the last line's
        // own position, not the next free one.
        y += lineStep + 4;
        b.text(pad, y, heading, textSize, true, draw::rgb(colour::navy));
        for (const std::string& l : lines(body, q.width - 2 * pad, textSize, false)) {
            y += lineStep;
            b.text(pad, y, l, textSize, false);
        }
    }
    // Only the padding is added below the last line. Rounding makes the height whole, as the width
    // already is, so the casts below lose nothing and both lists cover the same area.
    v.height = std::round((y + pad) * r);
    legend.symbols.deviceWidth = int(v.width);
    legend.symbols.deviceHeight = int(v.height);
    return legend;
}

}  // namespace zelvora
