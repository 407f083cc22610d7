// SPDX-License-Identifier: MIT
#pragma once

// The one window: it paints the model, feeds it keys, mouse presses, resizes and timer ticks, and
// repaints exactly what each handler touched.

#include <QTimer>
#include <QWidget>

#include "core/frm_main.h"
#include "ui/qt_host.h"
#include "ui/scene_painter.h"

namespace zelvora {

class MainWindow : public QWidget {
    Q_OBJECT

public:
    MainWindow();

    [[nodiscard]] const FrmMain& form() const { return form_; }
    /// The model itself, for a test that calls its handlers directly.
    [[nodiscard]] FrmMain& form() { return form_; }
    /// Paints the whole window into an image at the given device-pixel ratio, as the screen shows it.
    [[nodiscard]] QImage render(qreal devicePixelRatio = 1.0);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab is a key like any other

private:
    /// After every handler: close if it ended the program, follow the timers' flags, repaint what
    /// it touched.
    void afterHandler();
    void followTimer(QTimer& qtimer, const Timer& timer);
    void followScreen();

    QtHost host_;
    FrmMain form_;
    ScenePainter painter_;
    QTimer carTimer_;
    QTimer systemTimer_;
    bool leftPressOnSurface_ = false;
    qreal mapRatio_ = 0;
};

/// The platform's key, as the window's key handler knows it (27 Esc, 32 Space, 37..40 arrows).
[[nodiscard]] std::int16_t keyCodeOf(int qtKey);
/// Shift 1, Ctrl 2, Alt 4.
[[nodiscard]] std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace zelvora
