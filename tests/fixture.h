// SPDX-License-Identifier: MIT
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/design_metrics.h"
#include "core/frm_main.h"
#include "core/layout.h"

namespace zelvora::testing {

/// The inner size of the window at its design width, where a live session shows its map.
constexpr SizeF designInner{layout::designInnerWidth, layout::designInnerHeight};

/// The bytes of a file (a script, its expected output), empty when it cannot be read.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

/// A host that measures text without a font engine and keeps every mark drawn on the map.
struct RecordingHost : Host {
    SizeF measureText(const FontSpec& font, std::string_view text) const override
    {
        return designTextSize(font, text);
    }
    void drawOnMap(const Mark& mark) override { marks.push_back(mark); }
    std::vector<Mark> marks;
};

/// The window right after start-up: created, loaded, and resized once to its design width.
struct Started {
    Started()
    {
        form.Form_Load();
        form.Form_Resize();
        form.damage.clear();
    }
    /// Puts the car so that its rounded centre is (x, y).
    void centreCarAt(float x, float y)
    {
        form.car.rect.left = x - form.car.rect.width / 2;
        form.car.rect.top = y - form.car.rect.height / 2;
    }
    RecordingHost host;
    FrmMain form{host};
};

inline Mark point(float x, float y, Colour c) { return {Mark::Kind::Point, x, y, x, y, c, 2}; }
inline Mark line(float x1, float y1, float x2, float y2, Colour c) { return {Mark::Kind::Line, x1, y1, x2, y2, c, 2}; }

}  // namespace zelvora::testing
