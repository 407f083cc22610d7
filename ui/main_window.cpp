// SPDX-License-Identifier: MIT
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <iostream>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "script/replay.h"
#include "core/key_codes.h"
#include "core/layout.h"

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

MainWindow::MainWindow()
    : live_(host_), view_(designContent(live_.form())), announcer_(*this, live_.form().tmrSystem.intervalMs)
{
    installAccessibleScene();
    monotonic_.start();
    const FrmMain& form = live_.form();
    setWindowTitle(QString::fromStdString(form.caption));
    QIcon icon(QStringLiteral(":/pictures/icon.svg"));
    icon.addFile(QStringLiteral(":/pictures/icon-32.png"), QSize(32, 32));
    setWindowIcon(icon);
    // Everything is painted from the model; no background fill and no flicker between paints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(1, 1);
    resize(int(layout::designInnerWidth / twipsPerPixel), int(layout::designInnerHeight / twipsPerPixel));

    host_.onMapDrawn = [this](const QRect& area) {
        update(QRectF(area).translated(painter_.mapInnerBox(live_.form(), devicePixelRatioF()).topLeft()).toAlignedRect());
    };
    followScreen();

    // One wake-up a shown frame while the simulation runs; none at all while it waits or pauses.
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &MainWindow::frame);
    wakeTimer_.setTimerType(Qt::PreciseTimer);
    wakeTimer_.setSingleShot(true);
    connect(&wakeTimer_, &QTimer::timeout, this, &MainWindow::frame);
    paintedCar_ = painter_.carBox(form, devicePixelRatioF()).intersected(painter_.toWindow(form.field.rect));
}

MainWindow::~MainWindow() = default;

void MainWindow::replay(std::unique_ptr<Replay> replay)
{
    live_.replay(std::move(replay), [](const std::string& line) { std::cout << line << '\n' << std::flush; });
}

void MainWindow::frame()
{
    live_.frame(realNow());
    afterHandler();
}

void MainWindow::followScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == mapRatio_) return;
    mapRatio_ = ratio;
    fitMap();
    update();
}

void MainWindow::fitMap()
{
    const qreal ratio = devicePixelRatioF();
    host_.map.setGeometry(painter_.mapInnerBox(live_.form(), ratio).size(), ratio, painter_.viewScale());
}

bool MainWindow::followViewScale()
{
    view_.setWindowSize(width(), height());
    if (view_.scale() == painter_.viewScale()) return false;
    painter_.setViewScale(view_.scale());
    fitMap();  // the marks drawn anew at the new scale
    update();
    return true;
}

QPointF MainWindow::toModel(QPointF windowPoint) const
{
    const PointF twips = view_.toModel({windowPoint.x(), windowPoint.y()});
    return {twips.x, twips.y};
}

bool MainWindow::takeZoomKey(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers();
    const bool ctrl = (mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier));
    switch (e.key()) {
    case Qt::Key_ZoomIn: view_.zoomIn(); break;
    case Qt::Key_ZoomOut: view_.zoomOut(); break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (!ctrl) return false;
        view_.zoomIn();
        break;
    case Qt::Key_Minus:
        if (!ctrl) return false;
        view_.zoomOut();
        break;
    case Qt::Key_0:
        if (!ctrl) return false;
        view_.zoomReset();
        break;
    default: return false;
    }
    // The model sees only what follows from the new scale: its inner size in twips.
    applySize();
    return true;
}

bool MainWindow::event(QEvent* e)
{
    if (e->type() == QEvent::ScreenChangeInternal || e->type() == QEvent::Show) followScreen();
    return QWidget::event(e);
}

void MainWindow::afterHandler()
{
    if (live_.closed()) {
        live_.form().damage.clear();
        frameTimer_.stop();
        wakeTimer_.stop();
        close();
        return;
    }
    // Paced to the screen while the model's timers run: a frame every refresh (60 a second on
    // most screens); otherwise a single wake-up for a replay's next command, or none at all.
    const LiveSession::Wake wake = live_.wake();
    if (wake.kind == LiveSession::Wake::Kind::everyFrame) {
        wakeTimer_.stop();
        if (!frameTimer_.isActive()) {
            const QScreen* s = screen();
            const qreal hz = s && s->refreshRate() >= 20 ? std::min<qreal>(s->refreshRate(), 240) : 60;
            frameTimer_.start(std::max(1, int(1000 / hz)));
        }
    } else {
        frameTimer_.stop();
        if (wake.kind == LiveSession::Wake::Kind::at)
            wakeTimer_.start(int(std::clamp<std::int64_t>(wake.realMs - realNow(), 0, 1 << 30)));
        else
            wakeTimer_.stop();
    }
    repaintChanges();
    announcer_.sceneChanged();
}

void MainWindow::repaintChanges()
{
    FrmMain& form = live_.form();
    QRegion changed;
    for (const RectF& r : form.damage) changed += painter_.toWindow(r).adjusted(-2, -2, 2, 2);
    form.damage.clear();
    // The car moves a fraction of a pixel a tick: repaint it only where its box has moved.
    const QRect car = painter_.carBox(form, devicePixelRatioF()).intersected(painter_.toWindow(form.field.rect));
    if (car != paintedCar_) {
        changed += car;
        changed += paintedCar_;
        paintedCar_ = car;
    }
    if (!changed.isEmpty()) update(ScenePainter::onDeviceGrid(changed, devicePixelRatioF()));
}

void MainWindow::paintEvent(QPaintEvent* e)
{
    if (!live_.shown()) {
        // The window manager may maximise a window after Qt has shown it: the size it is first
        // painted at is the size it was shown with, the first the model takes and a replay plays at.
        followViewScale();
        live_.show(realNow(), modelInnerSize());
        live_.form().damage.clear();  // all of it is painted now
        QTimer::singleShot(0, this, &MainWindow::afterHandler);
    }
    // Paint each exposed rectangle on its own: the car's box and a trail point on the map are far
    // apart, and their bounding rectangle would be most of the field.
    QPainter p(this);
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        painter_.paint(p, live_.form(), host_.map, r);
    }
}

QImage MainWindow::render(qreal devicePixelRatio)
{
    QImage image((QSizeF(size()) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    painter_.paint(p, live_.form(), host_.map, rect());
    return image;
}

SizeF MainWindow::modelInnerSize() const
{
    return view_.modelInnerSize();  // the window's pixels x 15 at 1:1
}

void MainWindow::applySize()
{
    followViewScale();
    live_.resize(realNow(), modelInnerSize());
    afterHandler();
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    applySize();
}

void MainWindow::keyPressEvent(QKeyEvent* e)
{
    if (takeZoomKey(*e)) return;
    // Auto-repeats are key-downs like any other: holding Space toggles with every repeat.
    live_.key(realNow(), keyCodeOf(e->key()), shiftStateOf(e->modifiers()));
    afterHandler();
}

void MainWindow::mousePressEvent(QMouseEvent* e)
{
    const QPointF at = toModel(e->position());
    const bool onSurface = live_.form().isOnSurface(float(at.x()), float(at.y()));
    if (e->button() == Qt::LeftButton) {
        // A left click reaches the model when it is released, as one press and click.
        leftPressOnSurface_ = onSurface;
        return;
    }
    const std::int16_t button = buttonCodeOf(e->button());
    if (!onSurface || button == 0) return;
    if (live_.press(realNow(), button, float(at.x()), float(at.y()), shiftStateOf(e->modifiers()))) afterHandler();
}

void MainWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !leftPressOnSurface_) return;
    leftPressOnSurface_ = false;
    const QPointF at = toModel(e->position());
    if (live_.press(realNow(), buttons::left, float(at.x()), float(at.y()), shiftStateOf(e->modifiers()))) afterHandler();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // Closing from the window manager ends the program just as Esc does: at once, no question.
    live_.end(realNow());
    frameTimer_.stop();
    wakeTimer_.stop();
    e->accept();
}

}  // namespace zelvora
