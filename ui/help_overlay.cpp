// SPDX-License-Identifier: MIT
#include "ui/help_overlay.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace zelvora {

namespace {
constexpr int padding = 18;
constexpr int columnGap = 24;
const QString title = QStringLiteral("Tasten");
const QString footer = QStringLiteral("F1 oder Esc schließt diese Hilfe.");

QFont bodyFont(const QWidget& w)
{
    QFont f = w.font();
    f.setPixelSize(15);
    return f;
}
QFont keyFont(const QWidget& w)
{
    QFont f = bodyFont(w);
    f.setBold(true);
    return f;
}
QFont titleFont(const QWidget& w)
{
    QFont f = bodyFont(w);
    f.setPixelSize(19);
    f.setBold(true);
    return f;
}
}  // namespace

const std::vector<std::pair<QString, QString>>& HelpOverlay::keys()
{
    static const std::vector<std::pair<QString, QString>> list = {
        {QStringLiteral("Leertaste"), QStringLiteral("Start und Pause")},
        {QStringLiteral("Pfeiltasten"), QStringLiteral("Das Auto lenken")},
        {QStringLiteral("Rechtsklick auf das graue Band"), QStringLiteral("Das Auto an den Anfang setzen")},
        {QStringLiteral(". (Punkt)"), QStringLiteral("Ein Intervall (150 ms) vor")},
        {QStringLiteral(", (Komma)"), QStringLiteral("Ein Intervall zurück")},
        {QStringLiteral("< und >"), QStringLiteral("Langsamer und schneller (0,25× bis 4×)")},
        {QStringLiteral("Pos1"), QStringLiteral("Zum Anfang der Fahrt")},
        {QStringLiteral("Ende"), QStringLiteral("Zum Ende der Fahrt oder der Wiedergabe")},
        {QStringLiteral("T"), QStringLiteral("Zeitleiste zeigen oder ausblenden")},
        {QStringLiteral("Strg+S"), QStringLiteral("Messwerte als CSV-Datei speichern")},
        {QStringLiteral("Strg+Z"), QStringLiteral("Weiterfahren von früher rückgängig machen")},
        {QStringLiteral("Strg+Plus, Strg+Minus"), QStringLiteral("Größer und kleiner")},
        {QStringLiteral("Strg+0"), QStringLiteral("Passend zum Fenster")},
        {QStringLiteral("Mausrad, Strg+Pfeiltasten"), QStringLiteral("Vergrößert: die Ansicht verschieben")},
        {QStringLiteral("Mittlere Maustaste ziehen"), QStringLiteral("Vergrößert: die Ansicht verschieben")},
        {QStringLiteral("F1"), QStringLiteral("Diese Hilfe zeigen oder schließen")},
        {QStringLiteral("Esc"), QStringLiteral("Die Demo beenden")},
    };
    return list;
}

HelpOverlay::HelpOverlay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("helpOverlay"));
    setAccessibleName(QStringLiteral("Hilfe: Tasten"));
    setFocusPolicy(Qt::NoFocus);
    // Clicks go through to the scene, which lies behind; the panel is only read.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QString description;
    for (const auto& [key, what] : keys()) description += key + QStringLiteral(": ") + what + QLatin1Char('\n');
    setAccessibleDescription(description.trimmed());
    hide();
}

QSize HelpOverlay::panelSize() const
{
    const QFontMetrics body(bodyFont(*this));
    const QFontMetrics bold(keyFont(*this));
    int keyWidth = 0;
    int whatWidth = 0;
    for (const auto& [key, what] : keys()) {
        keyWidth = std::max(keyWidth, bold.horizontalAdvance(key));
        whatWidth = std::max(whatWidth, body.horizontalAdvance(what));
    }
    const QFontMetrics head(titleFont(*this));
    const int width = std::max({keyWidth + columnGap + whatWidth, head.horizontalAdvance(title),
                                body.horizontalAdvance(footer)});
    const int height = head.height() + 10 + int(keys().size()) * body.lineSpacing() + 10 + body.lineSpacing();
    return {width + 2 * padding, height + 2 * padding};
}

void HelpOverlay::place(int sceneHeight)
{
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
    p.setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
    p.setBrush(QColor(0xFF, 0xFF, 0xF4));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);

    const QFont head = titleFont(*this);
    const QFont body = bodyFont(*this);
    const QFontMetrics headMetrics(head);
    const QFont bold = keyFont(*this);
    const QFontMetrics bodyMetrics(body);
    const QFontMetrics boldMetrics(bold);
    int keyWidth = 0;
    for (const auto& entry : keys()) keyWidth = std::max(keyWidth, boldMetrics.horizontalAdvance(entry.first));

    int y = padding;
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.setFont(head);
    p.drawText(padding, y + headMetrics.ascent(), title);
    y += headMetrics.height() + 10;
    p.setFont(body);
    for (const auto& [key, what] : keys()) {
        p.setPen(Qt::black);
        p.setFont(bold);
        p.drawText(padding, y + bodyMetrics.ascent(), key);
        p.setFont(body);
        p.drawText(padding + keyWidth + columnGap, y + bodyMetrics.ascent(), what);
        y += bodyMetrics.lineSpacing();
    }
    y += 10;
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(padding, y + bodyMetrics.ascent(), footer);
}

}  // namespace zelvora
