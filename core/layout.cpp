// SPDX-License-Identifier: MIT
#include "core/layout.h"

#include <string>

#include "core/frm_main.h"

namespace zelvora {

namespace {

// Fills in the window's settings, band, images, title and figure panel with their design
// positions. It writes the controls directly and records no damage. The sizes of fitting labels
// are provisional: the FrmMain constructor measures them afterwards, and right-aligned ones then
// keep the right edge stored here as `designRight`. Two panel blocks come from one loop, and the
// rows below them are placed singly.
Label panelLabel(std::string caption, RectF rect, bool bold, Colour colour, bool fitsText = true,
                 Alignment alignment = Alignment::Left)
{
    Label label;
    label.rect = rect;
    label.caption = std::move(caption);
    label.font = FontSpec{layout::panelFace, layout::panelSizePt, bold};
    label.foreColor = colour;
    label.alignment = alignment;
    label.fitsText = fitsText;
    label.designRight = float(rect.right());
    return label;
}

// Values span 13800 to 15000, so all of them end at 15000 however many digits they grow to.
Label valueLabel(float top)
{
    return panelLabel("0", {13800, top, 1200, 330}, false, colour::black, true, Alignment::Right);
}

}  // namespace

void createLayoutControls(FrmMain& form)
{
    form.caption = layout::windowCaption;
    form.backColor = colour::white;

    form.background = Shape{
        .rect = {0, 600, 16695, 10575},
        .kind = ShapeKind::Rectangle,
        .outlined = false,
        .backOpaque = true,
        .backColor = colour::lightGrey,
        .fillSolid = true,
        .fillColor = colour::lightGrey,
        .visible = true,
    };
    form.Image1 = Image{.rect = {0, 600, 10905, 10605}, .picture = Picture::Stripes, .stretched = true};

    // Form_Resize replaces the left: an inner width of 17280 and a title width of 1875 give 17280
    // - 1875 - 400 = 15005.
    form.lblTitle.rect = {9600, 120, 1875, 840};
    form.lblTitle.caption = "Demo";
    form.lblTitle.font = FontSpec{layout::titleFace, layout::titleSizePt, true};
    form.lblTitle.foreColor = colour::navy;
    form.lblTitle.fitsText = true;
    form.lblTitle.designRight = float(form.lblTitle.rect.right());

    // The left follows the title's: from 15005 it becomes 15005 - 1425 - 100 = 13480.
    form.imgLogo = Image{.rect = {9840, 60, 1425, 1125}, .picture = Picture::Logo, .stretched = false};

    for (int i = 0; i < 2; ++i) {
        // 0 for the first block and 4080 for the second, so the row at 3000 recurs at 7080.
        const float dy = float(i) * layout::blockOffset;
        form.Label2[i] = panelLabel(i == 0 ? "Zentraler Ansatz (extrem)" : "Verteilter Ansatz (VE-VIR)",
                                    {11160, 1920 + dy, i == 0 ? 3480.0f : 3675.0f, 330}, true, colour::navy);
        form.Label1[i] = panelLabel("Nachrichten", {11160, 2520 + dy, 1680, 330}, true, colour::grey);
        form.Label3[i] = panelLabel("Multi-Hop an Basis:", {11160, 3000 + dy, 2415, 330}, false, colour::black);
        form.lblBase[i] = valueLabel(3000 + dy);
        form.Label4[i] = panelLabel("Intern an Nachbarn:", {11160, 3480 + dy, 2445, 330}, false, colour::black);
        form.lblInternal[i] = valueLabel(3480 + dy);
        form.Label7[i] = panelLabel("Zustandsenergie", {11160, 4080 + dy, 2340, 330}, true, colour::grey);
        form.Label5[i] = panelLabel("Aktive Knoten:", {11160, 4560 + dy, 1815, 330}, false, colour::black);
        form.lblActive[i] = valueLabel(4560 + dy);
        form.Label6[i] = panelLabel("Knoten in Standby:", {11160, 5040 + dy, 2370, 330}, false, colour::black);
        form.lblStandby[i] = valueLabel(5040 + dy);
    }
    // Not fitted to its text, so it keeps this size whatever the host measures.
    form.Label8 = panelLabel("+ Berechnung auf Knoten", {11160, 9720, 3735, 375}, true, colour::grey, false);
    form.Label6[2] = panelLabel("Anzahl Messungen:", {11160, 10320, 2460, 330}, false, colour::black);
    form.lblIntervals = valueLabel(10320);
}

}  // namespace zelvora
