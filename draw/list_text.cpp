// SPDX-License-Identifier: MIT
#include "draw/list_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/number_text.h"

namespace zelvora::draw {

namespace {

// Writes a display list as lines of words and numbers, and reads a view's size, scale and ratio
// from text. Out gathers the text and decides where spaces go, `command` turns one drawing command
// into one line, and listText puts a header line before the layers and the changed rectangles
// after them. A layer whose revision matches the earlier list is left out, while the marks are
// written each time. parseView stands apart: it splits at fixed separators and refuses anything
// out of range.
const char* layerName(LayerId id)
{
    switch (id) {
    case LayerId::scene: return "scene";
    case LayerId::field: return "field";
    case LayerId::car: return "car";
    case LayerId::map: return "map";
    case LayerId::mapMarks: return "marks";
    }
    return "?";
}

const char* pictureName(std::uint32_t id)
{
    // The number may match no picture at all; it then falls out of the switch and prints as
    // "none".
    switch (PictureId(id)) {
    case PictureId::car: return "car";
    case PictureId::logoBitmap: return "logo-bitmap";
    case PictureId::logoSvg: return "logo-svg";
    case PictureId::fieldLayer: return "field";
    case PictureId::mapMarks: return "marks";
    }
    return "none";
}

const char* roleName(std::uint32_t role)
{
    switch (FontRole(role)) {
    case FontRole::panel: return "panel";
    case FontRole::panelBold: return "panel-bold";
    case FontRole::title: return "title";
    case FontRole::help: return "help";
    }
    return "?";
}

class Out {
public:
    Out& word(const char* w)
    {
        if (!text.empty() && text.back() != '\n') text += ' ';
        text += w;
        return *this;
    }
    Out& number(double v)
    {
        // No space follows a comma or an x, so pairs come out as "3,4" and "20x10". A word ending
        // in x would also be joined to a number after it.
        if (!text.empty() && !std::strchr("\n ,x", text.back())) text += ' ';
        text += formatShortest(v);
        return *this;
    }
    Out& box(const Command& c)
    {
        number(c.x);
        text += ',';
        number(c.y);
        text += ' ';
        number(c.w);
        text += 'x';
        number(c.h);
        return *this;
    }
    Out& colour(std::uint32_t c)
    {
        // Tested before the mask below, which would turn this value into an ordinary colour. The
        // mask keeps the text to six digits, so with "#" and the closing zero it fills the buffer
        // exactly.
        if (c == noColour) return word("none");
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%06x", unsigned(c & 0xFFFFFFu));
        return word(buf);
    }
    void end() { text += '\n'; }
    std::string text;
};

void command(Out& out, const DisplayList& list, const Command& c)
{
    switch (c.op) {
    case Op::fillRect: out.word("fill").box(c).colour(c.fill); break;
    case Op::ellipse:
        out.word("ellipse").box(c).word("fill").colour(c.fill).word("line").colour(c.line).word("pen").number(c.pen);
        break;
    case Op::line:
        out.word("line").box(c).colour(c.line).word("pen").number(c.pen);
        break;
    case Op::text: {
        out.word("text").word(roleName(c.role)).number(c.pen).word((c.flags & anchorRight) ? "right" : "left").box(c);
        out.word("scale").number(c.scale).word("ascent").number(c.ascent);
        if (c.spacing != 0) out.word("spacing").number(c.spacing);
        out.colour(c.line);
        out.text += " \"";
        // The captions are the model's printable text; quotes and backslashes escaped.
        for (char ch : list.strings.substr(c.ref, c.bytes)) {
            // A caption a"b is written a\"b, so a bare quote can only be the closing one.
            if (ch == '"' || ch == '\\') out.text += '\\';
            out.text += ch;
        }
        out.text += '"';
        break;
    }
    case Op::picture:
        out.word("picture").word(pictureName(c.ref)).box(c);
        // The drawn size appears only where it differs from the box.
        if (c.drawnW != c.w || c.drawnH != c.h) {
            out.word("drawn").number(c.drawnW).text += 'x';
            out.number(c.drawnH);
        }
        break;
    case Op::pushClip: out.word("clip").box(c); break;
    case Op::popClip: out.word("unclip"); break;
    // For this command `spacing` holds the corner radius, where for text it is the letter spacing.
    case Op::roundedRect:
        out.word("rounded").box(c).word("radius").number(c.spacing).word("fill").colour(c.fill).word("line").colour(c.line);
        out.word("pen").number(c.pen);
        break;
    }
    // Lines and ellipses never get this word, even with the flag set.
    if ((c.flags & antialiased) && c.op != Op::line && c.op != Op::ellipse) out.word("aa");
    out.end();
}

}  // namespace

std::string listText(const DisplayList& list, const std::vector<DeviceRect>& changed, const DisplayList* since)
{
    Out out;
    out.word("draw").number(list.deviceWidth);
    out.text += 'x';
    out.number(list.deviceHeight);
    out.word("scale").number(list.scale).word("ratio").number(list.ratio);
    out.end();
    for (const Layer& layer : list.layers) {
        const bool marks = layer.id == LayerId::mapMarks;
        // The id serves as an index into the earlier list, so both lists must keep their layers in
        // id order; if their numbers of layers differ, nothing is skipped.
        if (!marks && since && since->layers.size() == list.layers.size() &&
            since->layers[std::size_t(layer.id)].revision == layer.revision)
            continue;
        out.word("layer").word(layerName(layer.id)).word("revision").number(layer.revision);
        out.word("at").number(layer.x);
        out.text += ',';
        out.number(layer.y);
        out.text += ' ';
        out.number(layer.w);
        out.text += 'x';
        out.number(layer.h);
        if (layer.keptIn) out.word("in").word(pictureName(layer.keptIn));
        if (marks) out.word("from").number(layer.first);
        out.end();
        if (marks) {
            // Marks have a list of their own and are written whole; `first` is their place in the
            // stream, not an index into `commands`.
            for (const Command& c : list.marks) command(out, list, c);
        } else {
            for (std::uint32_t i = 0; i < layer.count; ++i) command(out, list, list.commands[layer.first + i]);
        }
    }
    for (const DeviceRect& r : changed) {
        out.word("changed").number(r.x);
        out.text += ',';
        out.number(r.y);
        out.text += ' ';
        out.number(r.w);
        out.text += 'x';
        out.number(r.h);
        out.word(layerName(r.layer));
        out.end();
    }
    return out.text;
}

std::optional<ViewState> parseView(std::string_view text)
{
    const std::size_t by = text.find('x'), comma = text.find(',');
    // A missing comma is passed on as npos, because npos + 1 wraps to 0 and would search from the
    // start again.
    const std::size_t second = comma == std::string_view::npos ? comma : text.find(',', comma + 1);
    // In 1280x1024,1,1.25 the x is at 4 and the commas at 9 and 11. An x after the first comma is
    // refused, since the height's length would wrap below zero.
    if (by == std::string_view::npos || second == std::string_view::npos || by > comma) return std::nullopt;
    double w = 0, h = 0, scale = 0, ratio = 0;
    if (parseFixed(text.substr(0, by), w) != NumberParse::ok ||
        parseFixed(text.substr(by + 1, comma - by - 1), h) != NumberParse::ok ||
        parseFixed(text.substr(comma + 1, second - comma - 1), scale) != NumberParse::ok ||
        parseFixed(text.substr(second + 1), ratio) != NumberParse::ok)
        return std::nullopt;
    // Sizes must be whole: 1280.5 is refused, not rounded.
    if (w != std::floor(w) || h != std::floor(h) || w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
    if (scale < 0.1 || scale > 3 || ratio < 0.5 || ratio > 4) return std::nullopt;
    return ViewState{scale, ratio, w, h};
}

}  // namespace zelvora::draw
