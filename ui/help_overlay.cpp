// SPDX-License-Identifier: MIT
#include "ui/help_overlay.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "draw/actions.h"
#include "draw/help_style.h"
#include "words/words.h"

namespace zelvora {

namespace {
QString shown(std::string_view german) { return QString::fromStdString(std::string(tr(german))); }

QString keysOf(const HelpRow& row)
{
    QString keys;
    for (std::string_view k : row.keys) {
        if (!keys.isEmpty()) keys += QStringLiteral(", ");
        keys += shown(k);
    }
    return keys;
}

QFont helpFont(int px, bool bold)
{
    QFont f(QString::fromLatin1(helpStyle::family.data(), qsizetype(helpStyle::family.size())));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}
QFont bodyFont() { return helpFont(helpStyle::bodyPx, false); }
QFont keyFont() { return helpFont(helpStyle::bodyPx, true); }
QFont titleFont() { return helpFont(helpStyle::titlePx, true); }
QColor colourOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)); }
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
    setAccessibleName(shown(helpTitle()));
    QString description;
    for (const HelpRow& row : helpRows()) description += keysOf(row) + QStringLiteral(": ") + shown(row.what) + QLatin1Char('\n');
    setAccessibleDescription(description.trimmed());
    if (!isHidden()) place(sceneHeight_);
    update();
}

QSize HelpOverlay::panelSize() const
{
    const QFontMetrics body(bodyFont());
    const QFontMetrics bold(keyFont());
    int keyWidth = 0;
    int whatWidth = 0;
    for (const HelpRow& row : helpRows()) {
        keyWidth = std::max(keyWidth, bold.horizontalAdvance(keysOf(row)));
        whatWidth = std::max(whatWidth, body.horizontalAdvance(shown(row.what)));
    }
    const QFontMetrics head(titleFont());
    const int width = std::max(keyWidth + helpStyle::columnGap + whatWidth, head.horizontalAdvance(shown(helpTitle())));
    const int height = head.height() + helpStyle::titleGap + int(helpRows().size()) * body.lineSpacing();
    return {width + 2 * helpStyle::padding, height + 2 * helpStyle::padding};
}

void HelpOverlay::place(int sceneHeight)
{
    sceneHeight_ = sceneHeight;
    const QWidget* p = parentWidget();
    const QSize size = panelSize();
    const int x = std::max(0, (p->width() - size.width()) / 2);
    const int y = std::max(0, (sceneHeight - size.height()) / 2);
    setGeometry(x, y, size.width(), size.height());
    raise();
}

void HelpOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colourOf(helpStyle::border), helpStyle::borderWidth));
    p.setBrush(colourOf(helpStyle::background));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), helpStyle::cornerRadius, helpStyle::cornerRadius);

    const QFont head = titleFont();
    const QFont body = bodyFont();
    const QFont bold = keyFont();
    const QFontMetrics headMetrics(head);
    const QFontMetrics bodyMetrics(body);
    const QFontMetrics boldMetrics(bold);
    int keyWidth = 0;
    for (const HelpRow& row : helpRows()) keyWidth = std::max(keyWidth, boldMetrics.horizontalAdvance(keysOf(row)));

    const int padding = helpStyle::padding;
    int y = padding;
    p.setPen(colourOf(helpStyle::title));
    p.setFont(head);
    p.drawText(padding, y + headMetrics.ascent(), shown(helpTitle()));
    y += headMetrics.height() + helpStyle::titleGap;
    p.setPen(colourOf(helpStyle::text));
    for (const HelpRow& row : helpRows()) {
        p.setFont(bold);
        p.drawText(padding, y + bodyMetrics.ascent(), keysOf(row));
        p.setFont(body);
        p.drawText(padding + keyWidth + helpStyle::columnGap, y + bodyMetrics.ascent(), shown(row.what));
        y += bodyMetrics.lineSpacing();
    }
}

}  // namespace zelvora
