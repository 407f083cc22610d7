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
#include "ui/key_chord.h"
#include "ui/language.h"
#include "ui/replay_failure.h"
#include "ui/save_status.h"
#include "core/key_codes.h"
#include "core/layout.h"

namespace zelvora {

namespace {
QString shownText(std::string_view words) { return QString::fromUtf8(words.data(), qsizetype(words.size())); }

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
      speech_(*this, [this] { return realNow(); }),
      timeBar_(new TimeBar(this)),
      help_(new HelpOverlay(this)),
      chart_(new ChartPanel(live_, this)),
      legend_(new LegendPanel(live_.form(), this)),
      saveStatus_(new SaveStatus(timeBar_))
{
    installAccessibleScene();
    if (auto* row = qobject_cast<QBoxLayout*>(timeBar_->layout())) row->addWidget(saveStatus_);
    monotonic_.start();
    speech_.follow(live_);  // the spoken items exist before a reader asks for the tree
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

    live_.onMapReset([this] { resetMap(); });
    // Past the budget for going back the far past is forgotten: the map as it stands, with the
    // marks of this very step, is where going back starts from.
    live_.onMapHorizon([this] {
        repaintChanges();
        host_.map.keepAsBase();
    });
    followScreen();

    timeBar_->hide();
    chart_->hide();
    legend_->hide();
    connectChart();
    joinTimeBar();
    wireTimeBar();

    // One wake-up a shown frame while the simulation runs; none at all while it waits or pauses.
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &MainWindow::frame);
    wakeTimer_.setTimerType(Qt::PreciseTimer);
    wakeTimer_.setSingleShot(true);
    connect(&wakeTimer_, &QTimer::timeout, this, &MainWindow::frame);
}

MainWindow::~MainWindow()
{
    // The chart follows the live session's ticks: it goes before the session, which is a member
    // and so is destroyed before the widget's children.
    delete chart_;
    chart_ = nullptr;
}

void MainWindow::wireTimeBar()
{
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
}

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
    update();
}

draw::ViewState MainWindow::viewState(qreal devicePixelRatio) const
{
    const QPointF at = scrollOffset();
    return {sceneScale_, devicePixelRatio, width() + at.x(), height() + at.y(), cellsHidden_};
}

QRegion MainWindow::drawScene()
{
    const qreal ratio = devicePixelRatioF();
    host_.drawer.draw(live_.form(), viewState(ratio));
    std::vector<draw::DeviceRect> changed = host_.drawer.changed();
    // Marks that changed no pixel of the map ask for no repaint.
    if (!host_.map.follow(host_.drawer.list()))
        std::erase_if(changed, [](const draw::DeviceRect& r) { return r.layer == draw::LayerId::mapMarks; });
    const QRegion logical = toLogical(changed, ratio, scrollOffset());
    return onDeviceGrid(logical, ratio);
}

bool MainWindow::followViewScale()
{
    view_.setWindowSize(sceneWidth(), height());
    view_.setReservedBottom(timeBarShown() ? TimeBar::barHeight() : 0);
    if (view_.scale() == sceneScale_) return false;
    sceneScale_ = view_.scale();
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
    update();
}

void MainWindow::placeChildren()
{
    const int bar = TimeBar::barHeight();
    timeBar_->setGeometry(0, height() - bar, width(), bar);
    chart_->setGeometry(sceneWidth(), 0, width() - sceneWidth(), timeBarShown() ? height() - bar : height());
    legend_->setGeometry(chart_->geometry());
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
    host_.drawer.marks().clear();  // the next list paints the map anew
}

void MainWindow::saveFigures()
{
    // The figures as they stand when the key was pressed, while the dialog is open the drive goes on.
    const QString title = shownText(zelvora::tr("Messwerte speichern"));
    if (const std::string why = live_.figuresRefused(); !why.empty()) {
        saveStatus_->refused(shownText(why));
        showTimeBar(true);
        QMessageBox::warning(this, title, shownText(why));
        return;
    }
    const std::string csv = live_.intervalCsv();
    QFileDialog dialog(this, title, QDir::current().filePath(shownText(zelvora::tr("zelvora-messwerte.csv"))),
                       shownText(zelvora::tr("CSV-Dateien (*.csv);;Alle Dateien (*)")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setLabelText(QFileDialog::LookIn, shownText(zelvora::tr("Ordner:")));
    dialog.setLabelText(QFileDialog::FileName, shownText(zelvora::tr("Dateiname:")));
    dialog.setLabelText(QFileDialog::FileType, shownText(zelvora::tr("Dateityp:")));
    dialog.setLabelText(QFileDialog::Accept, shownText(zelvora::tr("Speichern")));
    dialog.setLabelText(QFileDialog::Reject, shownText(zelvora::tr("Abbrechen")));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo::exists(path) &&
        QMessageBox::question(this, title, shownText(zelvora::tr("„%1“ gibt es schon. Ersetzen?")).arg(QDir::toNativeSeparators(path)),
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
    case QFileDevice::PermissionsError: why = shownText(zelvora::tr("Keine Berechtigung, dort zu schreiben.")); break;
    case QFileDevice::OpenError: why = shownText(zelvora::tr("Die Datei ließ sich nicht anlegen.")); break;
    case QFileDevice::ResourceError: why = shownText(zelvora::tr("Kein Platz mehr auf dem Laufwerk.")); break;
    default: why = shownText(zelvora::tr("Beim Schreiben trat ein Fehler auf.")); break;
    }
    saveStatus_->failed(path, why);
    showTimeBar(true);
    QMessageBox::warning(this, title,
                         shownText(zelvora::tr("Die Messwerte konnten nicht in „%1“ gespeichert werden.\n%2"))
                             .arg(QDir::toNativeSeparators(path), why));
}

void MainWindow::showHelp(bool shown)
{
    help_->setVisible(shown);
    placeChildren();
}

void MainWindow::retranslate()
{
    // The scene shows its captions' translations in their own boxes, nothing of the drive touched.
    help_->retranslate();
    // The bar in the words shown now, in place, showing what it showed; the words of the last save
    // were in the language before.
    timeBar_->retranslate();
    saveStatus_->forget();
    shownNotice_.clear();  // said anew in the words shown now
    timeBar_->setNotice(QString());
    followCells();
    followTimeBar();
    speech_.follow(live_);  // the names a screen reader reads, in the words shown now
    legend_->redraw();  // its drawing in the words shown now
    if (chart_) {
        chart_->retranslate();
        chart_->follow();  // its table and picture in the words shown now
        chart_->update();
    }
    // The scene only where its list changed: the captions whose words differ.
    repaintChanges();
}

bool MainWindow::act(Action action)
{
    const std::int64_t now = realNow();
    switch (action) {
    case Action::none:
    case Action::modelKey:
    case Action::resetCar:
    case Action::revealCells:
    case Action::moveView: return false;
    case Action::playPause: live_.playPause(now); break;
    case Action::stepForward: live_.stepForward(now); break;
    case Action::stepBack: live_.stepBack(now); update(); break;  // another moment: all of it anew
    case Action::slower: live_.slower(now); break;
    case Action::faster: live_.faster(now); break;
    case Action::toStart: live_.toStart(now); update(); break;
    case Action::toEnd: live_.toEnd(now); update(); break;
    case Action::toggleBar:
        timeControlUsed_ = true;  // the operator decides from now on
        showTimeBar(!timeBarShown());
        return true;
    case Action::toggleHelp: showHelp(!helpShown()); return true;
    case Action::closeHelp: showHelp(false); return true;
    case Action::saveFigures: saveFigures(); return true;
    case Action::toggleLanguage:
        showLanguage(language() == Language::de ? Language::en : Language::de, true);
        speech_.announceLanguage();  // said as retranslate follows the scene anew
        retranslateWidgets(*this, language() == Language::de ? Language::en : Language::de);
        retranslate();
        return true;
    case Action::toggleChart: showChart(!chartShown()); return true;
    case Action::toggleExplanation: showExplanation(!explanationShown()); return true;
    case Action::speakSummary: speech_.follow(live_, true); return true;
    // The zoom: the model sees only what follows from the new scale, its inner size in twips.
    case Action::zoomIn: view_.zoomIn(); applySize(); return true;
    case Action::zoomOut: view_.zoomOut(); applySize(); return true;
    case Action::zoomReset: view_.zoomReset(); applySize(); return true;
    case Action::panLeft: scrollView(-panStep, 0); return true;
    case Action::panRight: scrollView(panStep, 0); return true;
    case Action::panUp: scrollView(0, -panStep); return true;
    case Action::panDown: scrollView(0, panStep); return true;
    case Action::undo: live_.undo(now); update(); break;
    }
    timeControlUsed();
    afterHandler();
    return true;
}

QPointF MainWindow::toModel(QPointF windowPoint) const
{
    const PointF twips = view_.toModel({windowPoint.x(), windowPoint.y()});
    return {twips.x, twips.y};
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
    chart_->follow();  // first: its areas reach the screen on their own, not with the scene's
    if (chart_->readingSeries() && !frameTimer_.isActive()) wakeTimer_.start(0);
    repaintChanges();
    followTimeBar();
    followCells();
    speech_.follow(live_);
}

void MainWindow::repaintChanges()
{
    // What changed on the screen is what changed in the scene's list; the model's own account of
    // what it touched is covered by that.
    const QRegion changed = drawScene();
    live_.form().damage.clear();
    if (!changed.isEmpty()) update(changed);
}

void MainWindow::paintEvent(QPaintEvent* e)
{
    if (!live_.shown()) {
        // The window manager may maximise a window after Qt has shown it: the size it is first
        // painted at is the size it was shown with, the first the model takes and a replay plays at.
        followViewScale();
        live_.show(realNow(), modelInnerSize());
        QTimer::singleShot(0, this, &MainWindow::afterHandler);
    }
    // A change that reached the model without a frame (a first show, a jump) is painted too.
    const QRegion more = drawScene() - e->region();
    live_.form().damage.clear();
    if (!more.isEmpty()) update(more);
    // Paint each exposed rectangle on its own: the car's box and a trail point on the map are far
    // apart, and their bounding rectangle would be most of the field.
    QPainter p(this);
    const QPointF at = scrollOffset();
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        p.save();
        p.translate(-at);
        painter_.paint(p, host_.drawer.list(), host_.map.image(), QRectF(r).translated(at).toAlignedRect());
        p.restore();
    }
}

QImage MainWindow::render(qreal devicePixelRatio)
{
    // A list of its own at this ratio, with every kept mark, so the window's own is left as it is.
    draw::SceneDrawer drawer;
    drawer.marks() = host_.drawer.marks();
    drawer.marks().redraw();
    drawer.draw(live_.form(), viewState(devicePixelRatio));
    MapCanvas map;
    map.follow(drawer.list());
    ScenePainter painter;
    QImage image((QSizeF(size()) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    const QPointF at = scrollOffset();
    p.translate(-at);
    painter.paint(p, drawer.list(), map.image(), QRectF(rect()).translated(at).toAlignedRect());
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
    const KeyChord chord = chordOf(*e);
    Situation now;
    now.helpShown = helpShown();
    now.zoomedBeyondFit = view_.canScroll();
    const ActionAnswer answer = actionFor(chord.view(), now);
    if (answer.action != Action::modelKey) {
        act(answer.action);
        return;
    }
    // Auto-repeats are key-downs like any other: holding Space toggles with every repeat.
    live_.key(realNow(), answer.modelKey, shiftStateOf(chord.mods));
    afterHandler();
}

void MainWindow::mousePressEvent(QMouseEvent* e)
{
    if (helpShown()) {
        // The help holds the demo's input while it shows: a click anywhere closes it, and only that.
        showHelp(false);
        leftPressOnSurface_ = false;
        return;
    }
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
    if (live_.press(realNow(), button, float(at.x()), float(at.y()), shiftStateOf(modifiersOf(e->modifiers())))) afterHandler();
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
    if (live_.press(realNow(), buttons::left, float(at.x()), float(at.y()), shiftStateOf(modifiersOf(e->modifiers())))) afterHandler();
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
