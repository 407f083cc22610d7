// SPDX-License-Identifier: MIT
#pragma once

// What the scene shows and what the two columns compare, in German on screen: each symbol of the
// field and the map drawn as the scene draws it (the model's own shapes, colours and widths at the
// scene's scale), with its meaning, then a short explanation of the two approaches. Laid out in
// CSS pixels at a width, the text broken into lines by the panel font's own advance widths (the
// same metrics the labels are laid out with), never measured by a host.

#include "core/frm_main.h"
#include "draw/chart_view.h"

namespace zelvora {

struct LegendRequest {
    float width = 0;       ///< CSS pixels
    float ratio = 1;       ///< device pixels per CSS pixel
    double sceneScale = 1; ///< the scene's logical pixels per design pixel, so symbols show at its size
};

/// The legend and the explanation; the view's height is what they need.
[[nodiscard]] ChartView drawLegend(const FrmMain& form, const LegendRequest& request);

}  // namespace zelvora
