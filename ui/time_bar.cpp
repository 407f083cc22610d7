// SPDX-License-Identifier: MIT
#include "ui/time_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <algorithm>
#include <climits>

namespace zelvora {

QString timeText(std::int64_t ms)
{
    const std::int64_t tenths = std::max<std::int64_t>(0, ms) / 100;
    const std::int64_t minutes = tenths / 600;
    const std::int64_t seconds = tenths / 10 % 60;
    return QStringLiteral("%1:%2.%3")
        .arg(minutes)
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}

QString speedText(int percent)
{
    QString factor = QString::number(percent / 100.0, 'g', 3);
    factor.replace(QLatin1Char('.'), QLatin1Char(','));
    return factor + QStringLiteral("×");
}

namespace {
/// One interval back or forward: a frame's step, the bar behind the triangle (not before it, as
/// "to the start" and "to the end" have it; not two triangles, which seek), as the page draws it.
QIcon stepIcon(bool forward, const QColor& colour)
{
    QPixmap picture(QSize(32, 32));
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (forward) p.translate(16, 0), p.scale(-1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(10, 3), QPointF(3, 8), QPointF(10, 13)}));
    p.drawRect(QRectF(11, 3, 2, 10));
    return QIcon(picture);
}
}  // namespace

SeekSlider::SeekSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void SeekSlider::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
        if (!handle.contains(e->position().toPoint())) {
            // Straight to the moment under the pointer; the handle then follows a drag from there.
            const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
            const int span = std::max(1, groove.width() - handle.width());
            const int at = int(e->position().x()) - groove.x() - handle.width() / 2;
            setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(), at, span));
            triggerAction(SliderMove);
        }
    }
    QSlider::mousePressEvent(e);
}

QToolButton* TimeBar::button(const QString& name, const QString& tip)
{
    auto* b = new QToolButton(this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setToolTip(tip);
    b->setAccessibleName(name);
    b->setIconSize(QSize(20, 20));
    return b;
}

TimeBar::TimeBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("timeBar"));
    setAccessibleName(QStringLiteral("Zeitleiste"));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setFixedHeight(barHeight());

    stepBack_ = button(QStringLiteral("Ein Intervall zurück"), QStringLiteral("Ein Intervall zurück (Komma)"));
    stepBack_->setIcon(stepIcon(false, palette().buttonText().color()));
    playPause_ = button(QStringLiteral("Abspielen"), QStringLiteral("Abspielen (Leertaste)"));
    playPause_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    stepForward_ = button(QStringLiteral("Ein Intervall vor"), QStringLiteral("Ein Intervall vor (Punkt)"));
    stepForward_->setIcon(stepIcon(true, palette().buttonText().color()));
    slower_ = button(QStringLiteral("Langsamer"), QStringLiteral("Langsamer (<)"));
    slower_->setText(QStringLiteral("−"));
    faster_ = button(QStringLiteral("Schneller"), QStringLiteral("Schneller (>)"));
    faster_->setText(QStringLiteral("+"));

    auto label = [this](const QString& name, const QString& tip, const QString& widest) {
        auto* l = new QLabel(this);
        l->setToolTip(tip);
        l->setAccessibleName(name);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(widest) + 8);
        return l;
    };
    speed_ = label(QStringLiteral("Geschwindigkeit"), QStringLiteral("Wie schnell die simulierte Zeit läuft"),
                   QStringLiteral("0,25×"));
    time_ = label(QStringLiteral("Simulierte Zeit"), QStringLiteral("Simulierte Zeit seit dem Start der Fahrt"),
                  QStringLiteral("00:00.0"));
    interval_ = label(QStringLiteral("Intervall"), QStringLiteral("Nummer des Intervalls"),
                      QStringLiteral("Intervall 00000"));
    slider_ = new SeekSlider(this);
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->setToolTip(QStringLiteral("Zu einem Zeitpunkt der Fahrt gehen"));
    slider_->setAccessibleName(QStringLiteral("Zeitpunkt der Fahrt"));
    slider_->setRange(0, 0);
    slider_->setSingleStep(150);
    slider_->setPageStep(1500);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 12, 2);
    row->setSpacing(4);
    row->addWidget(stepBack_);
    row->addWidget(playPause_);
    row->addWidget(stepForward_);
    row->addSpacing(10);
    row->addWidget(slower_);
    row->addWidget(speed_);
    row->addWidget(faster_);
    row->addSpacing(10);
    row->addWidget(time_);
    row->addWidget(interval_);
    row->addSpacing(6);
    row->addWidget(slider_, 1);

    connect(stepBack_, &QToolButton::clicked, this, &TimeBar::stepBackClicked);
    connect(playPause_, &QToolButton::clicked, this, &TimeBar::playPauseClicked);
    connect(stepForward_, &QToolButton::clicked, this, &TimeBar::stepForwardClicked);
    connect(slower_, &QToolButton::clicked, this, &TimeBar::slowerClicked);
    connect(faster_, &QToolButton::clicked, this, &TimeBar::fasterClicked);
    // Only what the operator does with the slider goes anywhere, not the bar following the drive.
    connect(slider_, &QSlider::actionTriggered, this, [this](int) { emit seekRequested(slider_->sliderPosition()); });
    setState(state_);
}

void TimeBar::setState(const TimeBarState& s)
{
    if (s == state_ && !first_) return;
    const TimeBarState old = std::exchange(state_, s);
    if (first_ || s.playing != old.playing) {
        playPause_->setIcon(style()->standardIcon(s.playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
        playPause_->setAccessibleName(s.playing ? QStringLiteral("Anhalten") : QStringLiteral("Abspielen"));
        playPause_->setToolTip(s.playing ? QStringLiteral("Anhalten (Leertaste)") : QStringLiteral("Abspielen (Leertaste)"));
    }
    if (first_ || s.speedPercent != old.speedPercent) speed_->setText(speedText(s.speedPercent));
    const QString time = timeText(s.positionMs);
    if (time_->text() != time) time_->setText(time);
    if (first_ || s.interval != old.interval) interval_->setText(QStringLiteral("Intervall %1").arg(s.interval));
    if (!slider_->isSliderDown()) {
        const int top = int(std::clamp<std::int64_t>(s.durationMs, 0, INT_MAX));
        if (slider_->maximum() != top) slider_->setMaximum(top);
        const int at = int(std::clamp<std::int64_t>(s.positionMs, 0, top));
        if (slider_->value() != at) slider_->setValue(at);
    }
    first_ = false;
}

void TimeBar::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    // A line between the scene and the bar.
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(0, 0, width(), 0);
}

}  // namespace zelvora
