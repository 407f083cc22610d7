// SPDX-License-Identifier: MIT
#include "draw/legend_cells.h"

#include <algorithm>
#include <cmath>

#include "words/words.h"

namespace zelvora::draw {

// Decides what a press of the cells button means and which words it carries, from the model's
// cells and the view's own hiding. The words follow from the same decision as the press, so the
// two cannot disagree.
bool cellsRevealed(const FrmMain& form)
{
    return std::all_of(form.cell.begin(), form.cell.end(), [](const Shape& c) { return c.visible; });
}

CellsPress cellsPress(const FrmMain& form, bool hiddenInView)
{
    // The model comes first: while even one cell is hidden there, the view's flag has no effect.
    if (!cellsRevealed(form)) return CellsPress::reveal;
    return hiddenInView ? CellsPress::show : CellsPress::hide;
}

std::string_view cellsButtonWords(const FrmMain& form, bool hiddenInView)
{
    return cellsPress(form, hiddenInView) == CellsPress::hide ? trNoop("Zellen ausblenden") : trNoop("Zellen zeigen");
}

std::optional<SizeF> surfacePoint(const FrmMain& form)
{
    // The band's middle first, then a grid over the window: the first point that is surface.
    const RectF band = form.background.rect;
    // Steps of an eighth leave out the band's edges: a band 800 wide is tried at 100 to 700 from
    // its left.
    for (int i = 1; i < 8; ++i)
        for (int j = 1; j < 8; ++j) {
            const float x = std::round(band.left + band.width * float(i) / 8), y = std::round(band.top + band.height * float(j) / 8);
            if (form.isOnSurface(x, y)) return SizeF{x, y};
        }
    for (int i = 1; i < 16; ++i)
        for (int j = 1; j < 16; ++j) {
            const float x = std::round(form.scaleWidth * float(i) / 16), y = std::round(form.scaleHeight * float(j) / 16);
            if (form.isOnSurface(x, y)) return SizeF{x, y};
        }
    return std::nullopt;
}

}  // namespace zelvora::draw
