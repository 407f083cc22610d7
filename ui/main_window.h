// SPDX-License-Identifier: MIT
#pragma once

// The one window: it turns Qt's events into the live session's calls, with the time of a
// monotonic clock, wakes when the session asks, paints the model and repaints only what changed on
// the screen. Below the scene it may show the time bar, over it the help with the keys; zoomed
// beyond the fit the view moves over the scene.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "draw/actions.h"
#include "live/live_session.h"
#include "ui/accessible_window.h"
#include "ui/chart_panel.h"
#include "ui/legend_panel.h"
#include "ui/help_overlay.h"
#include "ui/time_bar.h"
#include "ui/qt_host.h"
#include "ui/repaint_area.h"
#include "ui/scene_painter.h"
#include "live/view_scale.h"

class QToolButton;

namespace zelvora {

class Recorder;
class Replay;
class SaveStatus;

class MainWindow : public QWidget, public SpokenView {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    [[nodiscard]] const FrmMain& form() const { return live_.form(); }
    /// The model itself, for a test that calls its handlers directly.
    [[nodiscard]] FrmMain& form() { return live_.form(); }
    [[nodiscard]] Session& session() { return live_.session(); }
    [[nodiscard]] LiveSession& live() { return live_; }
    /// Paints the whole window into an image at the given device-pixel ratio, as the screen shows it.
    [[nodiscard]] QImage render(qreal devicePixelRatio = 1.0);

    /// Writes every key, press and resize that reaches the model from now on.
    void record(Recorder* recorder) { live_.record(recorder); }
    /// Plays a script in real time once the window is shown, its state lines on standard output;
    /// the operator's keys and clicks are ignored meanwhile, except Esc.
    /// Plays `replay`; where `takeOver`, the operator's input may take it over.
    void replay(std::unique_ptr<Replay> replay, bool takeOver = false);

    /// The monotonic clock's reading, in whole milliseconds.
    [[nodiscard]] std::int64_t realNow() const { return monotonic_.elapsed(); }
    /// Runs the ticks due up to now, then repaints what changed: one frame.
    void frame();

    /// The view scale now: 1 where the design fits, less where the window is smaller, or the zoom.
    [[nodiscard]] double viewScale() const { return sceneScale_; }
    /// Shows or hides the time bar below the scene; the scene's scale makes room for it.
    void showTimeBar(bool shown);
    [[nodiscard]] bool timeBarShown() const { return !timeBar_->isHidden(); }
    [[nodiscard]] bool helpShown() const { return !help_->isHidden(); }
    /// Shows or hides the chart beside the scene (G, or Verlauf in the time bar); the scene's
    /// scale makes room for it.
    void showChart(bool shown);
    [[nodiscard]] bool chartShown() const { return chart_ && !chart_->isHidden(); }
    [[nodiscard]] ChartPanel& chart() { return *chart_; }
    /// Shows or hides the legend and the explanation (E, or Erklärung in the time bar) in the
    /// chart's room; the one shows in place of the other.
    void showExplanation(bool shown);
    [[nodiscard]] bool explanationShown() const { return !legend_->isHidden(); }
    /// "Zellen zeigen" at the time bar's end: reveals the model's cells as a click on the band does,
    /// then hides and shows them in the view only.
    void pressCells();
    [[nodiscard]] bool cellsHiddenInView() const { return cellsHidden_; }
    // What the accessible tree reads.
    [[nodiscard]] const std::vector<SpokenItem>& spokenItems() const override { return speech_.items(); }
    [[nodiscard]] const std::string& spokenLast() const override { return speech_.last(); }
    [[nodiscard]] QRect sceneToWidget(const RectF& twips) const override { return onScreen(toWindow(twips, sceneScale_)); }

signals:
    void chartToggled(bool shown);
    void explanationToggled(bool shown);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab is a key like any other

private:
    /// After every input or frame: close if the program ended, wake when the session asks,
    /// repaint what changed.
    void afterHandler();
    void repaintChanges();
    void followScreen();
    void followClock();
    void applySize();
    // The view scale between the model and the screen.
    /// What the table of actions gives a key other than the model's: the time keys, the bar, the
    /// help, the figures, the zoom and the view. Never the model's and never recorded as keys.
    bool act(Action action);
    void showHelp(bool shown);
    /// The language shown changed: every word around the model anew.
    void retranslate();
    /// The time bar's buttons and slider to the live session.
    void wireTimeBar();
    /// The chart's clicks go where the slider's go.
    void connectChart();
    /// Verlauf and Erklärung at the time bar's end, and a saved chart told there; made anew with
    /// the bar.
    void joinTimeBar();
    /// The cells' button says what a press does now.
    void followCells();
    /// Shows or hides the chart or the explanation right of the scene.
    void showBeside(QWidget* panel, bool shown);
    /// A time control was used: the bar shows itself the first time.
    void timeControlUsed();
    /// What the bar shows, from the session.
    void followTimeBar();
    /// Ctrl+S: every interval's figures into a CSV file the operator names.
    void saveFigures();
    /// Going back or forth replaced the model's state: the map starts empty again.
    void resetMap();
    /// Moves the view over the scene, device-independent pixels.
    void scrollView(double dx, double dy);
    /// A rectangle painted at the view's origin, where it shows in the window with the view moved.
    [[nodiscard]] QRect onScreen(const QRect& unscrolled) const;
    /// The view's offset over the scene, in device-independent pixels.
    [[nodiscard]] QPointF scrollOffset() const;
    /// Lays out the bar, the chart and the help in the window.
    void placeChildren();
    /// The window's width left of the chart, where the scene is.
    [[nodiscard]] int sceneWidth() const;
    /// Follows the window's size and the zoom; answers whether the scale changed.
    bool followViewScale();
    /// How the scene shows at a device-pixel ratio.
    [[nodiscard]] draw::ViewState viewState(qreal devicePixelRatio) const;
    /// The scene's list for the model as it stands, the map's image following it; answers what
    /// changed on the screen since the last list (logical pixels of the window).
    QRegion drawScene();
    /// A window point (device-independent pixels) in the model's twips.
    [[nodiscard]] QPointF toModel(QPointF windowPoint) const;
    [[nodiscard]] SizeF modelInnerSize() const;

    QtHost host_;
    LiveSession live_;
    ScenePainter painter_;
    double sceneScale_ = 1.0;  ///< the view scale the scene is painted at
    ViewScale view_;
    SceneSpeech speech_;
    QElapsedTimer monotonic_;
    QTimer frameTimer_;    ///< runs while a timer of the model is enabled, once a shown frame
    QTimer wakeTimer_;     ///< wakes a replay for its next command
    bool leftPressOnSurface_ = false;
    qreal mapRatio_ = 0;
    TimeBar* timeBar_;
    QToolButton* cellsButton_ = nullptr;  ///< "Zellen zeigen" at the time bar's end, followed after each handler
    HelpOverlay* help_;
    ChartPanel* chart_;
    LegendPanel* legend_;
    SaveStatus* saveStatus_;  ///< at the end of the time bar: what became of the last save
    bool timeControlUsed_ = false;  ///< the bar has shown itself once
    bool cellsHidden_ = false;      ///< the view hides the model's cells
    QString shownNotice_;           ///< the live session's notice the bar shows
    bool showBarOnShow_ = false;    ///< a replay shows the bar from the start
    bool dragging_ = false;         ///< the middle button moves the view
    QPointF dragFrom_;
};

}  // namespace zelvora
