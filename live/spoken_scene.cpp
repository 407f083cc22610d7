// SPDX-License-Identifier: MIT
#include "live/spoken_scene.h"

#include <algorithm>
#include <map>

#include "core/frm_main.h"
#include "words/words.h"

namespace zelvora {

std::vector<SpokenLabel> spokenLabels(const FrmMain& form)
{
    // A figure is named by its approach's heading and its row's caption, read from the model so
    // that the names follow the captions.
    std::map<const Label*, std::string> figureNames;
    for (int i = 0; i < 2; ++i) {
        // In the language shown, as the captions are shown.
        const auto named = [&](const Label& row) {
            return fill(tr("%1, %2"), {tr(form.Label2[i].caption), tr(row.caption)});
        };
        figureNames[&form.lblBase[i]] = named(form.Label3[i]);
        figureNames[&form.lblInternal[i]] = named(form.Label4[i]);
        figureNames[&form.lblActive[i]] = named(form.Label5[i]);
        figureNames[&form.lblStandby[i]] = named(form.Label6[i]);
    }
    figureNames[&form.lblIntervals] = std::string(tr(form.Label6[2].caption));

    std::vector<SpokenLabel> spoken;
    for (const Label* label : form.labels()) {
        const auto figure = figureNames.find(label);
        if (figure != figureNames.end())
            spoken.push_back({label, figure->second, true});
        else
            spoken.push_back({label, std::string(tr(label->caption)), false});
    }
    // Reading order: the title above everything, then the panel line by line, left to right. The
    // design rows, not the fitted boxes, decide: a figure shares its row caption's top.
    std::stable_sort(spoken.begin(), spoken.end(), [](const SpokenLabel& a, const SpokenLabel& b) {
        if (a.label->rect.top != b.label->rect.top) return a.label->rect.top < b.label->rect.top;
        return a.label->rect.left < b.label->rect.left;
    });
    return spoken;
}

namespace {
std::string tracked(const FrmMain& form)
{
    return fill(tr("Zelle %1, Leiterknoten %2, nächster Knoten %3"),
                {std::to_string(form.currentCell + 1), std::to_string(form.leaderNode + 1), std::to_string(form.lastNearest + 1)});
}
}  // namespace

std::string fieldDescription(const FrmMain& form)
{
    // The car's centre as the interval tick takes it, in field twips.
    const double x = double(form.car.rect.width) / 2 + double(form.car.rect.left);
    const double y = double(form.car.rect.height) / 2 + double(form.car.rect.top);
    const bool onField = x >= 0 && y >= 0 && x < form.field.rect.width && y < form.field.rect.height;
    const bool measured = form.currentCell >= 0 && form.currentCell < cellCount;
    if (!onField)
        return measured ? fill(tr("Auto außerhalb des Feldes, zuletzt in %1"), {tracked(form)})
                        : std::string(tr("Auto außerhalb des Feldes"));
    if (!measured) return std::string(tr("Auto im Feld, noch nicht gemessen"));
    return fill(tr("Auto in %1"), {tracked(form)});
}

}  // namespace zelvora
