// SPDX-License-Identifier: MIT
#include "live/spoken_scene.h"

#include <algorithm>

#include "core/frm_main.h"
#include "core/number_text.h"
#include "live/spoken_sentences.h"
#include "words/words.h"

namespace zelvora {

namespace {
std::string tracked(const FrmMain& form)
{
    return fill(tr("Zelle %1, Leiterknoten %2, nächster Knoten %3"),
                {std::to_string(form.currentCell + 1), std::to_string(form.leaderNode + 1), std::to_string(form.lastNearest + 1)});
}

/// Characters, not bytes: a reader counts what it shows.
std::size_t lengthOf(const std::string& utf8)
{
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padded(std::string text, std::size_t length)
{
    const std::size_t now = lengthOf(text);
    if (now < length) text.append(length - now, ' ');
    return text;
}

// A figure has at most the digits of a 32-bit count and a sign; the field's text the longest
// description (off the field, last in a cell) and the map after it.
constexpr std::size_t figureRoom = 11;
constexpr std::size_t fieldRoom = 220;

RectF unite(const RectF& a, const RectF& b)
{
    const float left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const float right = std::max(a.right(), b.right()), bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}
}  // namespace

bool carOnField(const FrmMain& form)
{
    // The car's centre as the interval tick takes it, in field twips.
    const double x = double(form.car.rect.width) / 2 + double(form.car.rect.left);
    const double y = double(form.car.rect.height) / 2 + double(form.car.rect.top);
    return x >= 0 && y >= 0 && x < form.field.rect.width && y < form.field.rect.height;
}

std::string fieldDescription(const FrmMain& form)
{
    const bool measured = form.currentCell >= 0 && form.currentCell < cellCount;
    if (!carOnField(form))
        return measured ? fill(tr("Auto außerhalb des Feldes, zuletzt in %1"), {tracked(form)})
                        : std::string(tr("Auto außerhalb des Feldes"));
    if (!measured) return std::string(tr("Auto im Feld, noch nicht gemessen"));
    return fill(tr("Auto in %1"), {tracked(form)});
}

std::vector<SpokenItem> spokenItems(const FrmMain& form)
{
    std::vector<SpokenItem> items;
    const auto text = [&items](const Label& label) {
        // A caption in the language shown, as it is shown.
        const std::string shown(tr(label.caption));
        items.push_back({SpokenItem::Role::text, shown, shown, {}, label.rect, 0});
    };
    // A figure is read with its row's caption and, in the two approaches, the approach's heading:
    // its number alone, or the row without the approach, says nothing.
    const auto figure = [&items](const std::string& approach, const Label& row, const Label& number) {
        const std::string rowCaption(tr(row.caption));
        const std::string name = approach + rowCaption + " " + number.caption;
        double value = 0;  // a caption that is no number is read as it shows, with 0 as its value
        if (parseFixed(number.caption, value) != NumberParse::ok) value = 0;
        items.push_back({SpokenItem::Role::figure, name, padded(name, lengthOf(approach + rowCaption) + 1 + figureRoom), {},
                         unite(row.rect, number.rect), value});
    };

    // The title above everything, then the field (the map lies in its corner and is read with it:
    // on its own the map would fall between two rows of the panel), then the panel row by row.
    text(form.lblTitle);
    const std::string where = fieldDescription(form);
    const std::string field(tr("Feld"));
    // A reader says a graphic by its name and role, not its description: where the car is goes
    // into the name too.
    items.push_back({SpokenItem::Role::field, field + ": " + where, padded(field + ": " + where + ". " + mapSentence(), fieldRoom),
                     where, form.field.rect, 0});
    for (int i = 0; i < 2; ++i) {
        const std::string approach = std::string(tr(form.Label2[i].caption)) + ", ";
        text(form.Label2[i]);
        text(form.Label1[i]);
        figure(approach, form.Label3[i], form.lblBase[i]);
        figure(approach, form.Label4[i], form.lblInternal[i]);
        text(form.Label7[i]);
        figure(approach, form.Label5[i], form.lblActive[i]);
        figure(approach, form.Label6[i], form.lblStandby[i]);
    }
    text(form.Label8);
    figure("", form.Label6[2], form.lblIntervals);
    return items;
}

std::vector<std::size_t> SpokenScene::follow(const FrmMain& form, bool running, std::int64_t realMs)
{
    if (running && told_ && realMs - *told_ < tellEveryMs) {
        held_ = true;  // checked when due, without reading the model sixty times a second
        return {};
    }
    std::vector<SpokenItem> now = spokenItems(form);
    std::vector<std::size_t> changed;
    const bool first = items_.empty();
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!first && (i >= items_.size() || now[i].text != items_[i].text || now[i].name != items_[i].name))
            changed.push_back(i);
    if (first || !changed.empty()) told_ = realMs;
    before_ = std::move(items_);
    items_ = std::move(now);
    held_ = false;
    return changed;
}

std::optional<std::int64_t> SpokenScene::due() const
{
    if (!held_ || !told_) return std::nullopt;
    return *told_ + tellEveryMs;
}

}  // namespace zelvora
