// SPDX-License-Identifier: MIT
#include "live/spoken_scene.h"

#include <algorithm>
#include <map>

#include "core/frm_main.h"

namespace zelvora {

std::vector<SpokenLabel> spokenLabels(const FrmMain& form)
{
    // A figure is named by its approach's heading and its row's caption, read from the model so
    // that the names follow the captions.
    std::map<const Label*, std::string> figureNames;
    for (int i = 0; i < 2; ++i) {
        const std::string approach = form.Label2[i].caption + ", ";
        figureNames[&form.lblBase[i]] = approach + form.Label3[i].caption;
        figureNames[&form.lblInternal[i]] = approach + form.Label4[i].caption;
        figureNames[&form.lblActive[i]] = approach + form.Label5[i].caption;
        figureNames[&form.lblStandby[i]] = approach + form.Label6[i].caption;
    }
    figureNames[&form.lblIntervals] = form.Label6[2].caption;

    std::vector<SpokenLabel> spoken;
    for (const Label* label : form.labels()) {
        const auto figure = figureNames.find(label);
        if (figure != figureNames.end())
            spoken.push_back({label, figure->second, true});
        else
            spoken.push_back({label, label->caption, false});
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
    return "Zelle " + std::to_string(form.currentCell + 1) + ", Leiterknoten " + std::to_string(form.leaderNode + 1) +
           ", nächster Knoten " + std::to_string(form.lastNearest + 1);
}
}  // namespace

std::string fieldDescription(const FrmMain& form)
{
    // The car's centre as the interval tick takes it, in field twips.
    const double x = double(form.car.rect.width) / 2 + double(form.car.rect.left);
    const double y = double(form.car.rect.height) / 2 + double(form.car.rect.top);
    const bool onField = x >= 0 && y >= 0 && x < form.field.rect.width && y < form.field.rect.height;
    const bool measured = form.currentCell >= 0 && form.currentCell < cellCount;
    if (!onField) return measured ? "Auto außerhalb des Feldes, zuletzt in " + tracked(form) : "Auto außerhalb des Feldes";
    if (!measured) return "Auto im Feld, noch nicht gemessen";
    return "Auto in " + tracked(form);
}

}  // namespace zelvora
