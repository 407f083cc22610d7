// SPDX-License-Identifier: MIT
#include "ui/help_overlay.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "draw/actions.h"
#include "words/words.h"

namespace zelvora {

namespace {
// Lays the help panel over the scene and paints it from a display list. retranslate() marks the
// list stale, panel() makes it again when it is next asked for, and place() takes the widget's
// size from it, so both placing and painting go through panel().
QString shown(std::string_view words) { return QString::fromUtf8(words.data(), qsizetype(words.size())); }
}  // namespace

HelpOverlay::HelpOverlay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("helpOverlay"));
    setFocusPolicy(Qt::NoFocus);
    // Clicks land on the window, which closes the help: it holds the demo's input while it shows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    retranslate();
    hide();
}

void HelpOverlay::retranslate()
{
    setAccessibleName(shown(zelvora::tr(helpTitle())));
    QString description;
    for (const HelpRow& row : helpRows())
        description += shown(draw::helpKeysText(row)) + QStringLiteral(": ") + shown(zelvora::tr(row.what)) + QLatin1Char('\n');
    setAccessibleDescription(description.trimmed());
    stale_ = true;
    // A hidden overlay waits: its new list is made by the next place() or paint.
    if (!isHidden()) place(sceneHeight_);
    update();
}

const draw::HelpPanel& HelpOverlay::panel()
{
    const qreal ratio = devicePixelRatioF();
    // A window moved to a screen of another ratio gets a new list too, even with the words
    // unchanged.
    if (stale_ || panel_.list.ratio != ratio) panel_ = draw::drawHelp(ratio);
    stale_ = false;
    return panel_;
}

void HelpOverlay::place(int sceneHeight)
{
    sceneHeight_ = sceneHeight;
    const QWidget* p = parentWidget();
    const draw::HelpPanel& help = panel();
    // A panel wider than the parent starts at 0, so its left edge stays in sight.
    const int x = std::max(0, (p->width() - help.width) / 2);
    const int y = std::max(0, (sceneHeight - help.height) / 2);
    setGeometry(x, y, help.width, help.height);
    raise();
}

void HelpOverlay::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    painter_.paint(p, panel().list, QImage(), e->rect());
}

}  // namespace zelvora
