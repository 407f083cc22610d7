// SPDX-License-Identifier: MIT
#include "ui/time_bar.h"

#include "words/number_format.h"
#include "words/words.h"

#include <QHBoxLayout>
#include <QIcon>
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

#include "live/drive_time.h"
#include "words/words.h"

namespace zelvora {

namespace {
QString words(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
}  // namespace
QString timeText(std::int64_t ms) { return QString::fromStdString(driveTimeText(ms)); }


QString speedText(int percent) { return QString::fromStdString(speedFactorText(percent)); }

namespace {
/// One interval back or forward: a frame's step, the bar behind the triangle (not before it, as
/// "to the start" and "to the end" have it; not two triangles, which seek), as the page draws it.
QIcon stepIcon(bool forward, const QColor& colour)
{
    // 32 device pixels at ratio 2 give a drawing area of 16 by 16, the units of the coordinates
    // below.
    QPixmap picture(QSize(32, 32));
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Mirrors the picture by mapping x to 16 − x: the tip at 3 moves to 13, and the bar from 11 to
    // 13 moves to 3 to 5. One set of shapes so serves both directions.
    if (forward) p.translate(16, 0), p.scale(-1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(10, 3), QPointF(3, 8), QPointF(10, 13)}));
    p.drawRect(QRectF(11, 3, 2, 10));
    return QIcon(picture);
}
}  // namespace

SeekSlider::SeekSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

// A press on the handle goes to QSlider unchanged, so that grabbing it does not make the drive
// jump. Elsewhere in the slider, the handle is first brought under the pointer.
void SeekSlider::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
        if (!handle.contains(e->position().toPoint())) {
            // Straight to the moment under the pointer; the handle then follows a drag from there.
            const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
            // The handle's left edge can travel only the groove less the handle's own width; at
            // least 1 keeps the range usable in a very narrow slider.
            const int span = std::max(1, groove.width() - handle.width());
            // Half a handle is taken off so that its middle lands under the pointer. With a groove
            // of 210 pixels from 0 and a handle of 10, a click at 105 gives 100 of a span of 200,
            // the middle of the drive.
            const int at = int(e->position().x()) - groove.x() - handle.width() / 2;
            setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(), at, span));
            // Raises actionTriggered, the signal TimeBar turns into seekRequested, even where the
            // position was already the one clicked.
            triggerAction(SliderMove);
        }
    }
    // Called after the move, so that QSlider finds the handle under the pointer and starts a drag
    // instead of a page step.
    QSlider::mousePressEvent(e);
}

namespace {
constexpr int noticeWidth = 280;  ///< the notice's room in the bar, pixels (the slider keeps the rest)

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Only the name is translated; the key is shown as given. Both go in with one arg call, so a % in
// the name is not taken for a placeholder.
QString tipOf(std::string_view name, std::string_view key) { return QStringLiteral("%1 (%2)").arg(qs(zelvora::tr(name)), qs(key)); }

/// Two arrowheads side by side, pointing left (slower) or right (faster): the page's icons.
}  // namespace

QToolButton* TimeBar::button(const TimeBarControl& control)
{
    auto* b = new QToolButton(this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    b->setToolTip(tipOf(control.name, control.key));
    b->setAccessibleName(qs(zelvora::tr(control.name)));
    b->setIconSize(QSize(20, 20));
    return b;
}

TimeBar::TimeBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("timeBar"));
    setAccessibleName(words(zelvora::tr("Zeitleiste")));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setFixedHeight(barHeight());

    // The indexes depend on the order of timeBarControls: step back, play, step forward, slower,
    // faster. retranslate() pairs its own array with the same order, and setState() takes the play
    // button's name and key from index 1.
    const auto& c = timeBarControls;
    stepBack_ = button(c[0]);
    stepBack_->setIcon(stepIcon(false, palette().buttonText().color()));
    playPause_ = button(c[1]);
    playPause_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    stepForward_ = button(c[2]);
    stepForward_->setIcon(stepIcon(true, palette().buttonText().color()));
    slower_ = button(c[3]);
    slower_->setText(QStringLiteral("−"));
    faster_ = button(c[4]);
    faster_->setText(QStringLiteral("+"));

    auto label = [this](const QString& name, const QString& tip, const QString& widest) {
        auto* l = new QLabel(this);
        l->setToolTip(tip);
        l->setAccessibleName(name);
        l->setAlignment(Qt::AlignCenter);
        // Room for the widest usual text from the start, so that the row does not shift as digits
        // change.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(widest) + 8);
        return l;
    };
    speed_ = label(words(zelvora::tr("Geschwindigkeit")), words(zelvora::tr("Wie schnell die simulierte Zeit läuft")),
                   QStringLiteral("0,25×"));
    time_ = label(words(zelvora::tr("Fahrzeit")), words(zelvora::tr("Fahrzeit seit dem Start der Fahrt (ohne Pausen)")),
                  QStringLiteral("00:00,0"));
    interval_ = label(words(zelvora::tr("Intervall")), words(zelvora::tr("Nummer des Intervalls")),
                      QStringLiteral("Intervall 00000"));
    slider_ = new SeekSlider(this);
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->setToolTip(words(zelvora::tr("Zu einem Zeitpunkt der Fahrt gehen")));
    slider_->setAccessibleName(words(zelvora::tr("Zeitpunkt der Fahrt")));
    // Empty until setState() brings a duration. One slider unit is one millisecond of the drive,
    // so the steps below are 0.15 and 1.5 seconds.
    slider_->setRange(0, 0);
    slider_->setSingleStep(150);
    slider_->setPageStep(1500);
    slider_->setMinimumWidth(240);  // whatever the notices beside it say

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
    // The only stretching item: the slider takes the width the others leave, and gives some up
    // when the notice or the undo button appears.
    row->addWidget(slider_, 1);
    notice_ = new QLabel(this);
    notice_->setAccessibleName(words(zelvora::tr("Hinweis")));
    notice_->setMaximumWidth(noticeWidth);
    notice_->hide();
    row->addWidget(notice_);
    // Not one of timeBarControls, so its name and key are given here and again in retranslate().
    undo_ = button({"undo", trNoop("Rückgängig"), "Strg+Z"});
    undo_->setText(words(zelvora::tr("Rückgängig")));
    undo_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    undo_->hide();
    row->addWidget(undo_);
    connect(undo_, &QToolButton::clicked, this, &TimeBar::undoClicked);

    connect(stepBack_, &QToolButton::clicked, this, &TimeBar::stepBackClicked);
    connect(playPause_, &QToolButton::clicked, this, &TimeBar::playPauseClicked);
    connect(stepForward_, &QToolButton::clicked, this, &TimeBar::stepForwardClicked);
    connect(slower_, &QToolButton::clicked, this, &TimeBar::slowerClicked);
    connect(faster_, &QToolButton::clicked, this, &TimeBar::fasterClicked);
    // Only what the operator does with the slider goes anywhere, not the bar following the drive.
    connect(slider_, &QSlider::actionTriggered, this, [this](int) { emit seekRequested(slider_->sliderPosition()); });
    // first_ is still true, so this fills every part from the default state although nothing
    // differs from it.
    setState(state_);
}

// Compares the new state with the shown one and touches just the widgets whose part differs;
// first_ overrides each comparison. It may be called for every frame of a running drive.
void TimeBar::setState(const TimeBarView& s)
{
    if (s == state_ && !first_) return;
    const TimeBarView old = std::exchange(state_, s);
    if (first_ || s.playing != old.playing) {
        playPause_->setIcon(style()->standardIcon(s.playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
        const std::string_view name = s.playing ? pauseName : timeBarControls[1].name;
        playPause_->setAccessibleName(qs(zelvora::tr(name)));
        playPause_->setToolTip(tipOf(name, timeBarControls[1].key));
    }
    if (first_ || s.speedPercent != old.speedPercent) {
        speed_->setText(speedText(s.speedPercent));
        slower_->setEnabled(s.slowerEnabled);
        faster_->setEnabled(s.fasterEnabled);
    }
    if (first_ || s.canUndo != old.canUndo) undo_->setVisible(s.canUndo);
    const QString time = timeText(s.positionMs);
    // Compared as text, because positions a few milliseconds apart often read the same in tenths
    // and then need no repaint.
    if (time_->text() != time) time_->setText(time);
    if (first_ || s.interval != old.interval) interval_->setText(words(zelvora::tr("Intervall %1")).arg(s.interval));
    // While the demo plays the slider is set only where its handle moves by a pixel (at the live
    // end it stays at the right end as the drive grows): each change repaints it.
    const int thumb = s.durationMs > 0 ? int(double(s.positionMs) / double(s.durationMs) * slider_->width()) : 0;
    // A handle held by the mouse is left alone, or the running drive would pull it away. When
    // paused, the exact position is set even within one pixel. Playing a drive of 60000 ms on a
    // slider 400 pixels wide, 30000 and 30100 both give 200 and change nothing; 30150 gives 201
    // and moves it.
    if (!slider_->isSliderDown() && (!s.playing || thumb != thumb_ || first_)) {
        thumb_ = thumb;
        // QSlider counts in int while the drive's times are 64 bits wide, so a longer drive is
        // held at INT_MAX rather than wrapping to a negative maximum.
        const int top = int(std::clamp<std::int64_t>(s.durationMs, 0, INT_MAX));
        // The maximum goes first: a value beyond the old maximum would be cut to it. Neither
        // setter raises actionTriggered, so following the drive asks for no seek.
        if (slider_->maximum() != top) slider_->setMaximum(top);
        const int at = int(std::clamp<std::int64_t>(s.positionMs, 0, top));
        if (slider_->value() != at) slider_->setValue(at);
    }
    first_ = false;
}

void TimeBar::retranslate()
{
    const auto& c = timeBarControls;
    QToolButton* const buttons[] = {stepBack_, playPause_, stepForward_, slower_, faster_};
    for (std::size_t i = 0; i < c.size(); ++i) buttons[i]->setToolTip(tipOf(c[i].name, c[i].key));
    undo_->setToolTip(tipOf(trNoop("Rückgängig"), "Strg+Z"));
    // Makes setState() write every text again although the state is the same. It must follow the
    // loop above, which gives the play button its play tooltip even while the drive runs;
    // setState() then puts the pause name back.
    first_ = true;
    setState(state_);
}

void TimeBar::setNotice(const QString& text)
{
    // One line in the bar; the whole text in its tooltip and for a screen reader.
    notice_->setText(notice_->fontMetrics().elidedText(text, Qt::ElideRight, noticeWidth));
    notice_->setToolTip(text);
    notice_->setAccessibleDescription(text);
    // An empty text hides the label, which hands its room back to the slider.
    notice_->setVisible(!text.isEmpty());
}

void TimeBar::paintEvent(QPaintEvent* e)
{
    // The base class paints first, so that the line along the top edge lies over whatever it
    // draws.
    QWidget::paintEvent(e);
    // A line between the scene and the bar.
    QPainter p(this);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(0, 0, width(), 0);
}

}  // namespace zelvora
