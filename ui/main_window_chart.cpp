// SPDX-License-Identifier: MIT
// The window's part of the chart: its room right of the scene, its key and its button, and its
// clicks, which go to a moment exactly as the time bar's slider does.
#include <QBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

#include "core/key_codes.h"
#include "draw/legend_cells.h"
#include "ui/main_window.h"
#include "ui/save_status.h"
#include "words/words.h"

namespace zelvora {

namespace {
QString words(std::string_view german)
{
    const std::string_view t = zelvora::tr(german);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}
}  // namespace

int MainWindow::sceneWidth() const
{
    return chartShown() || explanationShown() ? std::max(0, width() - ChartPanel::widthFor(width())) : width();
}

void MainWindow::connectChart()
{
    connect(chart_, &ChartPanel::seekRequested, this, [this](qint64 ms) {
        live_.seek(realNow(), ms);
        timeControlUsed();
        update();
        afterHandler();
    });
    connect(chart_, &ChartPanel::closeRequested, this, [this] { showChart(false); });
    connect(legend_, &LegendPanel::closeRequested, this, [this] { showExplanation(false); });
}

void MainWindow::joinTimeBar()
{
    // A saved chart confirms at the end of the time bar, as a save of the figures does.
    connect(chart_, &ChartPanel::saved, saveStatus_, &SaveStatus::saved);
    connect(chart_, &ChartPanel::saveFailed, saveStatus_, &SaveStatus::failed);
    // Their buttons at the time bar's end, pressed while they show.
    const auto button = [this](const char* name, std::string_view text, std::string_view tip) {
        auto* b = new QToolButton(timeBar_);
        b->setText(words(text));
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(words(tip));
        if (auto* row = qobject_cast<QBoxLayout*>(timeBar_->layout())) row->addWidget(b);
        return b;
    };
    QToolButton* chart = button("chartButton", trNoop("Verlauf"), trNoop("Verlauf zeigen oder ausblenden (G)"));
    connect(chart, &QToolButton::clicked, this, [this] { showChart(!chartShown()); });
    connect(this, &MainWindow::chartToggled, chart, &QToolButton::setChecked);
    QToolButton* explain = button("explanationButton", trNoop("Erklärung"), trNoop("Legende und Erklärung zeigen oder schließen (E)"));
    connect(explain, &QToolButton::clicked, this, [this] { showExplanation(!explanationShown()); });
    connect(this, &MainWindow::explanationToggled, explain, &QToolButton::setChecked);
    cellsButton_ = button("cellsButton", trNoop("Zellen zeigen"), trNoop("Die Zellen zeigen oder ausblenden"));
    cellsButton_->setCheckable(false);
    connect(cellsButton_, &QToolButton::clicked, this, &MainWindow::pressCells);
    followCells();
}

void MainWindow::followCells()
{
    QToolButton* cells = cellsButton_;
    if (!cells) return;
    const QString text = words(draw::cellsButtonWords(live_.form(), cellsHidden_));
    if (cells->text() != text) cells->setText(text);
    cells->setEnabled(!live_.form().closed && (draw::cellsRevealed(live_.form()) || draw::surfacePoint(live_.form())));
}

void MainWindow::pressCells()
{
    switch (draw::cellsPress(live_.form(), cellsHidden_)) {
    case draw::CellsPress::reveal:
        // As a click on the band: a press of the model, recorded as one.
        cellsHidden_ = false;
        if (const auto at = draw::surfacePoint(live_.form()))
            if (live_.press(realNow(), buttons::left, at->width, at->height, 0)) afterHandler();
        break;
    case draw::CellsPress::hide:
    case draw::CellsPress::show:
        cellsHidden_ = !cellsHidden_;
        update();
        afterHandler();
        break;
    }
    followCells();
}

void MainWindow::showChart(bool shown)
{
    if (shown == chartShown()) return;
    showBeside(chart_, shown);
    chart_->follow();
}

void MainWindow::showExplanation(bool shown)
{
    if (shown == explanationShown()) return;
    showBeside(legend_, shown);
    legend_->setSceneScale(viewScale());
}

void MainWindow::showBeside(QWidget* panel, bool shown)
{
    // The chart and the explanation share the room right of the scene: one in place of the other.
    QWidget* other = panel == chart_ ? static_cast<QWidget*>(legend_) : chart_;
    if (shown && !other->isHidden()) {
        other->hide();
        emit(other == chart_ ? chartToggled(false) : explanationToggled(false));
    }
    panel->setVisible(shown);
    emit(panel == chart_ ? chartToggled(shown) : explanationToggled(shown));
    placeChildren();
    // The scene makes room for the panel, or takes the room back.
    if (live_.shown()) {
        applySize();
    } else {
        followViewScale();
    }
    update();
}

}  // namespace zelvora
