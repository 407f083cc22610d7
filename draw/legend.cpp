// SPDX-License-Identifier: MIT
#include "draw/legend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/design_metrics.h"
#include "core/layout.h"
#include "words/words.h"

namespace zelvora {

namespace {

constexpr float pad = 10;
constexpr float textSize = 14;
constexpr float headingSize = 16;
constexpr float lineStep = 19;
constexpr float symbolColumn = 44;  ///< the symbols' column, then the words

/// The model's colours are 0xBBGGRR, as the design's toolkit had them.
Rgb rgbOf(Colour c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

/// A text's width in CSS pixels at `size`, by the panel face's advance widths.
float widthOf(std::string_view text, float size, bool bold)
{
    const FontSpec font{layout::panelFace, size * 0.75f, bold};
    return designTextSize(font, text).width / twipsPerPixel;
}

/// `text` broken at spaces into lines no wider than `width`.
std::vector<std::string> lines(std::string_view text, float width, float size, bool bold)
{
    std::vector<std::string> out;
    std::string line;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        const std::string tried = line.empty() ? std::string(word) : line + ' ' + std::string(word);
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
        i.x = std::round(x * r_), i.y = std::round(y * r_);
        i.width = size * r_;
        i.text = std::string(words);
        v_.items.push_back(std::move(i));
    }
    /// A node as the field draws it: a circle as wide as the shorter side of its box (a circle
    /// shape keeps round in a box that is not square), its outline on the inside.
    void node(float cx, float cy, const Shape& s, double scale, Colour fill)
    {
        const float w = float(std::min(s.rect.width, s.rect.height) / twipsPerPixel * scale), h = w;
        ChartItem i;
        i.kind = ChartItem::Kind::ellipse;
        i.colour = rgbOf(fill);
        i.outline = rgbOf(s.borderColor);
        const float pen = float(s.borderWidthPx * scale) * r_;
        i.width = s.outlined ? pen : 0;
        i.x = std::round((cx - w / 2) * r_) + pen / 2, i.y = std::round((cy - h / 2) * r_) + pen / 2;
        i.x2 = std::round(w * r_) - pen, i.y2 = std::round(h * r_) - pen;
        v_.items.push_back(std::move(i));
    }
    void rect(float x, float y, float w, float h, Rgb colour)
    {
        ChartItem i;
        i.kind = ChartItem::Kind::rect;
        i.colour = colour;
        i.x = std::round(x * r_), i.y = std::round(y * r_), i.x2 = std::round(w * r_), i.y2 = std::round(h * r_);
        v_.items.push_back(std::move(i));
    }
    void line(float x1, float y1, float x2, float y2, Rgb colour, float widthPx)
    {
        ChartItem i;
        i.kind = ChartItem::Kind::line;
        i.colour = colour;
        i.width = std::max(1.0f, std::round(widthPx * r_));
        i.x = x1 * r_, i.y = y1 * r_, i.x2 = x2 * r_, i.y2 = y2 * r_;
        v_.items.push_back(std::move(i));
    }

private:
    ChartView& v_;
    float r_;
};

}  // namespace

ChartView drawLegend(const FrmMain& form, const LegendRequest& q)
{
    ChartView v;
    const float r = q.ratio > 0 ? q.ratio : 1;
    v.ratio = r;
    v.width = std::round(q.width * r);
    Layout b(v, r);
    const double scale = std::clamp(q.sceneScale, 0.5, 2.0);
    const float wordsLeft = pad + symbolColumn, wordsWidth = std::max(80.0f, q.width - wordsLeft - pad);

    float y = pad + headingSize;
    b.text(pad, y, tr("Was die Szene zeigt"), headingSize, true);
    y += 8;
    const Shape& node = form.s[0];
    struct Row {
        int symbol;
        std::string_view words;
    };
    const Row rows[] = {
        {0, tr("Knoten des Sensornetzes (81 in 9 Zellen)")},
        {1, tr("Leiterknoten: gewählt in der Zelle, in die das Auto gefahren ist")},
        {2, tr("nächster Knoten: der dem Auto am nächsten liegt")},
        {3, tr("Zelle, in der das Auto ist")},
        {4, tr("Übersichtskarte: wahrer Weg des Autos als graue Punkte")},
        {5, tr("Übersichtskarte: verfolgter Weg, von nächstem zu nächstem Knoten")},
    };
    const float nodeHeight = float(std::min(node.rect.width, node.rect.height) / twipsPerPixel * scale);
    for (const Row& row : rows) {
        const std::vector<std::string> words = lines(row.words, wordsWidth, textSize, false);
        const float block = std::max(nodeHeight + 6, float(words.size()) * lineStep);
        const float cx = pad + symbolColumn / 2 - 4, cy = y + block / 2 + 2;
        switch (row.symbol) {
        case 0: b.node(cx, cy, node, scale, node.fillColor); break;
        case 1: b.node(cx, cy, node, scale, colour::navy); break;
        case 2: b.node(cx, cy, node, scale, colour::yellow); break;
        case 3: b.rect(pad, cy - 10, symbolColumn - 12, 20, rgbOf(colour::lightGrey)); break;
        case 4:
            for (int k = 0; k < 4; ++k) b.rect(pad + 2 + 8.0f * float(k), cy - 1, 2, 2, rgbOf(colour::grey));
            break;
        case 5:
            b.line(pad, cy + 5, pad + 12, cy - 5, rgbOf(colour::navy), 2);
            b.line(pad + 12, cy - 5, pad + 28, cy + 3, rgbOf(colour::navy), 2);
            break;
        }
        float ty = y + (block - float(words.size()) * lineStep) / 2 + textSize + 1;
        for (const std::string& l : words) {
            b.text(wordsLeft, ty, l, textSize, false);
            ty += lineStep;
        }
        y += block + 6;
    }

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
        y += lineStep + 4;
        b.text(pad, y, heading, textSize, true, rgbOf(colour::navy));
        for (const std::string& l : lines(body, q.width - 2 * pad, textSize, false)) {
            y += lineStep;
            b.text(pad, y, l, textSize, false);
        }
    }
    v.height = std::round((y + pad) * r);
    return v;
}

}  // namespace zelvora
