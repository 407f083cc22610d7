// SPDX-License-Identifier: MIT
#include "ui/main_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <iostream>

#include "script/replay.h"
#include "ui/replay_failure.h"
#include "ui/save_status.h"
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
    : live_(host_),
      view_(designContent(live_.form())),
      announcer_(*this, live_.form().tmrSystem.intervalMs),
      timeBar_(new TimeBar(this)),
      help_(new HelpOverlay(this)),
      saveStatus_(new SaveStatus(timeBar_))
{
    installAccessibleScene();
    if (auto* row = qobject_cast<QBoxLayout*>(timeBar_->layout())) row->addWidget(saveStatus_);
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
        update(QRectF(area)
                   .translated(painter_.mapInnerBox(live_.form(), devicePixelRatioF()).topLeft() - scrollOffset())
                   .toAlignedRect());
    };
    live_.onMapReset([this] { resetMap(); });
    // Past the budget for going back the far past is forgotten: the map as it stands is where
    // going back starts from.
    live_.onMapHorizon([this] { horizonMap_ = host_.map; });
    followScreen();

    timeBar_->hide();
    const auto control = [this](auto call) {
        return [this, call] {
            call(realNow());
            timeControlUsed();
            afterHandler();
        };
    };
    connect(timeBar_, &TimeBar::playPauseClicked, this, control([this](std::int64_t t) { live_.playPause(t); }));
    connect(timeBar_, &TimeBar::stepBackClicked, this, control([this](std::int64_t t) { live_.stepBack(t); }));
    connect(timeBar_, &TimeBar::stepForwardClicked, this, control([this](std::int64_t t) { live_.stepForward(t); }));
    connect(timeBar_, &TimeBar::slowerClicked, this, control([this](std::int64_t t) { live_.slower(t); }));
    connect(timeBar_, &TimeBar::fasterClicked, this, control([this](std::int64_t t) { live_.faster(t); }));
    connect(timeBar_, &TimeBar::undoClicked, this, control([this](std::int64_t t) {
        live_.undo(t);
        update();
    }));
    connect(timeBar_, &TimeBar::seekRequested, this, [this](qint64 ms) {
        live_.seek(realNow(), ms);
        timeControlUsed();
        update();
        afterHandler();
    });

    // One wake-up a shown frame while the simulation runs; none at all while it waits or pauses.
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &MainWindow::frame);
    wakeTimer_.setTimerType(Qt::PreciseTimer);
    wakeTimer_.setSingleShot(true);
    connect(&wakeTimer_, &QTimer::timeout, this, &MainWindow::frame);
    paintedCar_ = painter_.carBox(form, devicePixelRatioF()).intersected(painter_.toWindow(form.field.rect));
}

MainWindow::~MainWindow() = default;

void MainWindow::replay(std::unique_ptr<Replay> replay, bool takeOver)
{
    live_.allowTakeOver(takeOver);
    showBarOnShow_ = true;
    live_.replay(std::move(replay), [](const std::string& line) { std::cout << line << '\n' << std::flush; });
    live_.onReplayFailed([this](const ReplayFailure& failure) { tellReplayFailure(*this, failure); });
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
    view_.setReservedBottom(timeBarShown() ? TimeBar::barHeight() : 0);
    if (view_.scale() == painter_.viewScale()) return false;
    painter_.setViewScale(view_.scale());
    fitMap();  // the marks drawn anew at the new scale
    update();
    return true;
}

QPointF MainWindow::scrollOffset() const
{
    const PointF at = view_.scroll();
    return {at.x, at.y};
}

QRect MainWindow::onScreen(const QRect& unscrolled) const
{
    // Where the view's offset is not a whole logical pixel (a screen ratio without a small common
    // grid) the rectangle grows to cover what it touches.
    return QRectF(unscrolled).translated(-scrollOffset()).toAlignedRect();
}

void MainWindow::scrollView(double dx, double dy)
{
    // Steps whole both logically and on the screen (as the repaint areas are rounded): 1 pixel at
    // whole ratios, 2 at 1.5, 4 at 1.25 and 1.75; else whole device pixels.
    const qreal ratio = devicePixelRatioF();
    double grid = 1.0 / ratio;
    for (int n = 1; n <= 8; ++n) {
        if (std::abs(n * ratio - std::round(n * ratio)) < 1e-9) {
            grid = n;
            break;
        }
    }
    const PointF before = view_.scroll();
    view_.scrollBy(dx, dy, grid);
    const PointF after = view_.scroll();
    if (after.x == before.x && after.y == before.y) return;
    paintedCar_ = onScreen(painter_.carBox(live_.form(), devicePixelRatioF()).intersected(painter_.toWindow(live_.form().field.rect)));
    update();
}

void MainWindow::placeChildren()
{
    const int bar = TimeBar::barHeight();
    timeBar_->setGeometry(0, height() - bar, width(), bar);
    if (!help_->isHidden()) help_->place(timeBarShown() ? height() - bar : height());
}

void MainWindow::showTimeBar(bool shown)
{
    if (shown == timeBarShown()) return;
    timeBar_->setVisible(shown);
    placeChildren();
    followTimeBar();
    // The scene makes room for the bar, or takes the room back.
    if (live_.shown()) {
        applySize();
    } else {
        followViewScale();
    }
    update();
}

void MainWindow::timeControlUsed()
{
    if (timeControlUsed_) return;
    timeControlUsed_ = true;
    showTimeBar(true);
}

void MainWindow::followTimeBar()
{
    if (!timeBarShown()) return;
    timeBar_->setState(timeBarView(live_));
    // A long jump tells how far it got; a take-over or its undo what happened.
    const QString notice = QString::fromStdString(live_.jumping() ? live_.jumpText() : live_.notice());
    if (notice != shownNotice_) {
        shownNotice_ = notice;
        timeBar_->setNotice(notice);
    }
}

void MainWindow::resetMap()
{
    host_.map = horizonMap_ ? *horizonMap_ : MapCanvas{};
    fitMap();
    update(onScreen(painter_.mapInnerBox(live_.form(), devicePixelRatioF()).toAlignedRect()));
}

void MainWindow::saveFigures()
{
    // The figures as they stand when the key was pressed, while the dialog is open the drive goes on.
    const std::string csv = live_.intervalCsv();
    const QString title = QStringLiteral("Messwerte speichern");
    QFileDialog dialog(this, title, QDir::current().filePath(QStringLiteral("zelvora-messwerte.csv")),
                       QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Ordner:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo::exists(path) &&
        QMessageBox::question(this, title, QStringLiteral("„%1“ gibt es schon. Ersetzen?").arg(QDir::toNativeSeparators(path)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // Written whole to a new file that then takes the name: a failed write leaves what was there.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(csv.data(), qint64(csv.size())) == qint64(csv.size()) && file.commit();
    if (written) {
        saveStatus_->saved(path);
        showTimeBar(true);  // where the confirmation shows
        return;
    }
    QString why;
    switch (file.error()) {
    case QFileDevice::PermissionsError: why = QStringLiteral("Keine Berechtigung, dort zu schreiben."); break;
    case QFileDevice::OpenError: why = QStringLiteral("Die Datei ließ sich nicht anlegen."); break;
    case QFileDevice::ResourceError: why = QStringLiteral("Kein Platz mehr auf dem Laufwerk."); break;
    default: why = QStringLiteral("Beim Schreiben trat ein Fehler auf."); break;
    }
    saveStatus_->failed(path, why);
    showTimeBar(true);
    QMessageBox::warning(this, title,
                         QStringLiteral("Die Messwerte konnten nicht in „%1“ gespeichert werden.\n%2")
                             .arg(QDir::toNativeSeparators(path), why));
}

bool MainWindow::takeTimeKey(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrlOnly = (mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier));
    enum class Take { none, forward, back, slower, faster, start, end, bar, help, closeHelp, save, undo };
    Take take = Take::none;
    switch (e.key()) {
    case Qt::Key_Period: take = plain ? (shift ? Take::faster : Take::forward) : Take::none; break;
    case Qt::Key_Comma: take = plain ? (shift ? Take::slower : Take::back) : Take::none; break;
    case Qt::Key_Less: take = plain ? Take::slower : Take::none; break;
    case Qt::Key_Greater: take = plain ? Take::faster : Take::none; break;
    // Shift with the comma and period keys on a German layout: ; and :
    case Qt::Key_Semicolon: take = plain && shift ? Take::slower : Take::none; break;
    case Qt::Key_Colon: take = plain && shift ? Take::faster : Take::none; break;
    case Qt::Key_Home: take = plain ? Take::start : Take::none; break;
    case Qt::Key_End: take = plain ? Take::end : Take::none; break;
    case Qt::Key_T: take = plain ? Take::bar : Take::none; break;
    case Qt::Key_F1: take = plain ? Take::help : Take::none; break;
    case Qt::Key_Escape: take = helpShown() ? Take::closeHelp : Take::none; break;
    case Qt::Key_S: take = ctrlOnly && !shift ? Take::save : Take::none; break;
    // Always the undo of a take-over, never a key of the model, so that it means one thing.
    case Qt::Key_Z: take = ctrlOnly && !shift ? Take::undo : Take::none; break;
    default: break;
    }
    const std::int64_t now = realNow();
    switch (take) {
    case Take::none: return false;
    case Take::forward: live_.stepForward(now); break;
    case Take::back: live_.stepBack(now); update(); break;  // another moment: all of it anew
    case Take::slower: live_.slower(now); break;
    case Take::faster: live_.faster(now); break;
    case Take::start: live_.toStart(now); update(); break;
    case Take::end: live_.toEnd(now); update(); break;
    case Take::bar:
        timeControlUsed_ = true;  // the operator decides from now on
        showTimeBar(!timeBarShown());
        return true;
    case Take::help:
    case Take::closeHelp:
        help_->setVisible(take == Take::help && !helpShown());
        placeChildren();
        return true;
    case Take::save: saveFigures(); return true;
    case Take::undo: live_.undo(now); update(); break;
    }
    timeControlUsed();
    afterHandler();
    return true;
}

bool MainWindow::takeViewKey(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier || !view_.canScroll()) return false;
    constexpr double step = 60;
    switch (e.key()) {
    case Qt::Key_Left: scrollView(-step, 0); return true;
    case Qt::Key_Right: scrollView(step, 0); return true;
    case Qt::Key_Up: scrollView(0, -step); return true;
    case Qt::Key_Down: scrollView(0, step); return true;
    default: return false;
    }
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
    if (e->type() == QEvent::Show && showBarOnShow_) {
        // A replay shows the bar from its start, before the first paint gives the model its size.
        showBarOnShow_ = false;
        timeControlUsed_ = true;
        showTimeBar(true);
    }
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
    followTimeBar();
    announcer_.sceneChanged();
}

void MainWindow::repaintChanges()
{
    FrmMain& form = live_.form();
    QRegion changed;
    for (const RectF& r : form.damage) changed += onScreen(painter_.toWindow(r)).adjusted(-2, -2, 2, 2);
    form.damage.clear();
    // The car moves a fraction of a pixel a tick: repaint it only where its picture has moved on
    // the device pixels.
    const QRect car = onScreen(painter_.carBox(form, devicePixelRatioF()).intersected(painter_.toWindow(form.field.rect)));
    const QRectF carAt = painter_.carPlace(form, devicePixelRatioF());
    if (car != paintedCar_ || carAt != paintedCarAt_) {
        changed += car;
        changed += paintedCar_;
        paintedCar_ = car;
        paintedCarAt_ = carAt;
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
    const QPointF at = scrollOffset();
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        p.save();
        p.translate(-at);
        painter_.paint(p, live_.form(), host_.map, QRectF(r).translated(at).toAlignedRect());
        p.restore();
    }
}

QImage MainWindow::render(qreal devicePixelRatio)
{
    QImage image((QSizeF(size()) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    const QPointF at = scrollOffset();
    p.translate(-at);
    painter_.paint(p, live_.form(), host_.map, QRectF(rect()).translated(at).toAlignedRect());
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
    placeChildren();
    applySize();
}

void MainWindow::keyPressEvent(QKeyEvent* e)
{
    if (takeTimeKey(*e) || takeViewKey(*e)) return;
    if (takeZoomKey(*e)) return;
    // Auto-repeats are key-downs like any other: holding Space toggles with every repeat.
    live_.key(realNow(), keyCodeOf(e->key()), shiftStateOf(e->modifiers()));
    afterHandler();
}

void MainWindow::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && view_.canScroll()) {
        // Zoomed beyond the fit the middle button moves the view; it is no press of the model.
        dragging_ = true;
        dragFrom_ = e->position();
        return;
    }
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

void MainWindow::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_) return;
    const QPointF by = dragFrom_ - e->position();
    const PointF before = view_.scroll();
    scrollView(by.x(), by.y());
    const PointF after = view_.scroll();
    // What the view did not move (whole device pixels, an edge) stays for the next move.
    dragFrom_ -= QPointF(after.x - before.x, after.y - before.y);
}

void MainWindow::wheelEvent(QWheelEvent* e)
{
    if (!view_.canScroll()) {
        e->ignore();
        return;
    }
    // A notch (120) moves three lines of 20 pixels; Shift turns the wheel sideways.
    QPointF by = QPointF(e->angleDelta()) / 120.0 * -60.0;
    if (!e->pixelDelta().isNull()) by = -QPointF(e->pixelDelta());
    if ((e->modifiers() & Qt::ShiftModifier) && by.x() == 0) by = {by.y(), 0};
    scrollView(by.x(), by.y());
    e->accept();
}

void MainWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && dragging_) {
        dragging_ = false;
        return;
    }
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
