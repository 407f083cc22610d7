// SPDX-License-Identifier: MIT
#pragma once

// The time bar below the scene: play and pause, a step back and forward, slower and faster with the
// speed, the simulated time and the interval number, and a slider over the whole drive that goes to
// any moment. Its controls take mouse clicks but never the keyboard: the keys stay the window's.

#include <QSlider>
#include <QWidget>
#include <cstdint>

#include "live/time_bar_view.h"

class QLabel;
class QToolButton;

namespace zelvora {

/// The drive time as the bar writes it: minutes, seconds and tenths, "1:05,3".
[[nodiscard]] QString timeText(std::int64_t ms);
/// The speed as a factor of real time, with a German decimal comma: "0,25×", "1×".
[[nodiscard]] QString speedText(int percent);

/// A slider that goes straight to where it is clicked, rather than a page further.
class SeekSlider : public QSlider {
public:
    explicit SeekSlider(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class TimeBar : public QWidget {
    Q_OBJECT

public:
    explicit TimeBar(QWidget* parent);
    /// Shows the state; cheap when nothing changed, and only what changed is repainted.
    void setState(const TimeBarView& state);
    [[nodiscard]] const TimeBarView& state() const { return state_; }
    /// What a take-over or its undo did ("" hides it).
    void setNotice(const QString& text);
    /// The words shown now where they are made of parts (a button's name and key, the interval,
    /// the speed and the time in the language's numbers); the whole texts are the window's to
    /// translate, as every widget's.
    void retranslate();
    /// The bar's height for the view scale to keep free, device-independent pixels.
    [[nodiscard]] static int barHeight() { return 40; }

signals:
    void playPauseClicked();
    void stepBackClicked();
    void stepForwardClicked();
    void slowerClicked();
    void fasterClicked();
    void undoClicked();
    /// The slider was moved to this moment, drive ms from the drive's start.
    void seekRequested(qint64 simulatedMs);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    /// The button of a control of the bar, named and with its key as the core decides.
    QToolButton* button(const TimeBarControl& control);

    QToolButton* stepBack_;
    QToolButton* playPause_;
    QToolButton* stepForward_;
    QToolButton* slower_;
    QToolButton* faster_;
    QLabel* speed_;
    QLabel* time_;
    QLabel* interval_;
    SeekSlider* slider_;
    QLabel* notice_;
    QToolButton* undo_;
    TimeBarView state_;
    bool first_ = true;
    int thumb_ = -1;  ///< where the slider's handle was last set, pixels
};

}  // namespace zelvora
