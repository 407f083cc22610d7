// SPDX-License-Identifier: MIT
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "core/key_codes.h"
#include "ui/layout.h"

namespace zelvora {

std::int16_t keyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape: return keys::escape;
    case Qt::Key_Space: return keys::space;
    case Qt::Key_Left: return keys::left;
    case Qt::Key_Up: return keys::up;
    case Qt::Key_Right: return keys::right;
    case Qt::Key_Down: return keys::down;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: break;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return std::int16_t(48 + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return std::int16_t(65 + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return std::int16_t(112 + (qtKey - Qt::Key_F1));
    return 0;
}

std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    return std::int16_t((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                        (modifiers & Qt::AltModifier ? 4 : 0));
}

namespace {
std::int16_t buttonCodeOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return buttons::left;
    case Qt::RightButton: return buttons::right;
    case Qt::MiddleButton: return buttons::middle;
    default: return 0;
    }
}
}  // namespace

MainWindow::MainWindow() : form_(host_)
{
    setWindowTitle(QString::fromStdString(form_.caption));
    QIcon icon(QStringLiteral(":/pictures/icon.svg"));
    icon.addFile(QStringLiteral(":/pictures/icon-32.png"), QSize(32, 32));
    setWindowIcon(icon);
    // Everything is painted from the model; no background fill and no flicker between paints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(1, 1);
    resize(int(layout::designInnerWidth / twipsPerPixel), int(layout::designInnerHeight / twipsPerPixel));

    host_.onMapDrawn = [this](const QRect& area) { update(area.translated(ScenePainter::mapInnerArea(form_).topLeft())); };
    followScreen();

    for (QTimer* t : {&carTimer_, &systemTimer_}) t->setTimerType(Qt::PreciseTimer);
    carTimer_.setInterval(form_.tmrCar.intervalMs);
    systemTimer_.setInterval(form_.tmrSystem.intervalMs);
    connect(&carTimer_, &QTimer::timeout, this, [this] {
        if (!form_.tmrCar.enabled) return;
        form_.tmrCar_Timer();
        afterHandler();
    });
    connect(&systemTimer_, &QTimer::timeout, this, [this] {
        if (!form_.tmrSystem.enabled) return;
        form_.tmrSystem_Timer();
        afterHandler();
    });

    form_.Form_Load();
    afterHandler();
}

void MainWindow::followScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == mapRatio_) return;
    mapRatio_ = ratio;
    host_.map.setGeometry(ScenePainter::mapInnerArea(form_).size(), ratio);
    update();
}

bool MainWindow::event(QEvent* e)
{
    if (e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::Show) followScreen();
    return QWidget::event(e);
}

void MainWindow::followTimer(QTimer& qtimer, const Timer& timer)
{
    // Starting a timer counts its period from now, as enabling it does.
    if (timer.enabled && !qtimer.isActive()) qtimer.start();
    if (!timer.enabled && qtimer.isActive()) qtimer.stop();
}

void MainWindow::afterHandler()
{
    if (form_.closed) {
        form_.damage.clear();
        close();  // stops the timers, as a close from the window manager does
        return;
    }
    followTimer(carTimer_, form_.tmrCar);
    followTimer(systemTimer_, form_.tmrSystem);
    for (const RectF& r : form_.damage) update(toPixels(r).adjusted(-2, -2, 2, 2));
    form_.damage.clear();
}

void MainWindow::paintEvent(QPaintEvent* e)
{
    // Paint each exposed rectangle on its own: the car's box and a trail point on the map are far
    // apart, and their bounding rectangle would be most of the field.
    QPainter p(this);
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        painter_.paint(p, form_, host_.map, r);
    }
}

QImage MainWindow::render(qreal devicePixelRatio)
{
    QImage image((QSizeF(size()) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    painter_.paint(p, form_, host_.map, rect());
    return image;
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    form_.setInnerSize(float(width()) * twipsPerPixel, float(height()) * twipsPerPixel);
    form_.Form_Resize();
    afterHandler();
}

void MainWindow::keyPressEvent(QKeyEvent* e)
{
    // Auto-repeats are key-downs like any other: holding Space toggles with every repeat.
    form_.Form_KeyDown(keyCodeOf(e->key()), shiftStateOf(e->modifiers()));
    afterHandler();
}

void MainWindow::mousePressEvent(QMouseEvent* e)
{
    const QPointF at = e->position() * twipsPerPixel;
    const bool onSurface = form_.isOnSurface(float(at.x()), float(at.y()));
    if (e->button() == Qt::LeftButton) leftPressOnSurface_ = onSurface;
    if (!onSurface) return;
    form_.Form_MouseDown(buttonCodeOf(e->button()), shiftStateOf(e->modifiers()), float(at.x()), float(at.y()));
    afterHandler();
}

void MainWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !leftPressOnSurface_ || form_.closed) return;
    leftPressOnSurface_ = false;
    const QPointF at = e->position() * twipsPerPixel;
    if (!form_.isOnSurface(float(at.x()), float(at.y()))) return;
    form_.Form_Click();
    afterHandler();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // Closing from the window manager ends the program just as Esc does: at once, no question.
    if (!form_.closed) form_.endCommand();
    carTimer_.stop();
    systemTimer_.stop();
    e->accept();
}

}  // namespace zelvora
