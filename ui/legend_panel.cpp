// SPDX-License-Identifier: MIT
#include "ui/legend_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include "draw/legend.h"
#include "ui/chart_painter.h"
#include "ui/scene_painter.h"
#include "words/words.h"

namespace zelvora {

namespace {
// Shows the legend in a scrolling panel and can paint the same drawing into an image. redraw()
// makes the drawing for the viewport's width, the screen's ratio and the scene's scale, and the
// page inside the scroll area paints whatever was made last. A resize or a new scale leads to
// redraw(); a change of language needs a call from outside. The title and the close button get
// their words once, in the constructor.
QString qtr(std::string_view german)
{
    const std::string_view t = tr(german);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

/// The words as a chart's drawing data, the symbols by the scene's own painter, as the scene
/// paints the same commands.
void paintLegend(QPainter& p, ScenePainter& symbols, const LegendView& view)
{
    // The drawing is measured in device pixels and the painter's area in logical ones, rounded up:
    // 601 at ratio 1.5 gives 401.
    paintChartView(p, view.words);
    symbols.paint(p, view.symbols, QImage(), QRect(0, 0, int(std::ceil(view.words.width / view.words.ratio)),
                                                  int(std::ceil(view.words.height / view.words.ratio))));
}

/// Paints the legend, at its own height.
class LegendPage : public QWidget {
public:
    LegendPage(const LegendView& view, QWidget* parent) : QWidget(parent), view_(view) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintLegend(p, symbols_, view_);
    }

private:
    // The panel's own view, which redraw() assigns in place, so an update() of the page is enough
    // to show a new drawing.
    const LegendView& view_;
    ScenePainter symbols_;
};
}  // namespace

bool LegendPanel::firstStart()
{
    QSettings settings(QStringLiteral("zelvora"), QStringLiteral("zelvora-demo"));
    const QString key = QStringLiteral("explanationSeen");
    if (settings.value(key, false).toBool()) return false;
    // Written before the answer is given, so asking is what uses up the first start: a second call
    // gets false, even in the same run.
    settings.setValue(key, true);
    return true;
}

// The form is kept by reference and read at every redraw(), so it must outlive the panel.
LegendPanel::LegendPanel(const FrmMain& form, QWidget* parent)
    : QWidget(parent), form_(form), scroll_(new QScrollArea(this)), close_(new QToolButton(this))
{
    setObjectName(QStringLiteral("legendPanel"));
    setAccessibleName(qtr("Erklärung"));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    page_ = new LegendPage(view_, scroll_);
    auto* title = new QLabel(qtr("Erklärung"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    close_->setText(QStringLiteral("×"));
    close_->setAccessibleName(qtr("Erklärung schließen"));
    close_->setToolTip(qtr("Erklärung schließen (E)"));
    close_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 4, 8, 0);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(close_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(scroll_, 1);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(page_);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    // What the legend says, for a screen reader, as one text.
    connect(close_, &QToolButton::clicked, this, &LegendPanel::closeRequested);
}

void LegendPanel::setSceneScale(double scale)
{
    if (scale == sceneScale_) return;
    sceneScale_ = scale;
    redraw();
}

void LegendPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    redraw();
}

void LegendPanel::redraw()
{
    // The viewport's width leaves out a vertical scroll bar that takes up room, so the drawing
    // does not run beneath it.
    const int width = scroll_->viewport()->width();
    if (width <= 0) return;
    view_ = drawLegend(form_, {float(width), float(devicePixelRatioF()), sceneScale_});
    QString words;
    for (const ChartItem& i : view_.words.items)
        if (i.kind == ChartItem::Kind::text) words += QString::fromStdString(i.text) + QLatin1Char(' ');
    page_->setAccessibleDescription(words.trimmed());
    // The scroll area does not resize its page, so the height is set here; rounding up keeps a
    // last, partly filled pixel row.
    page_->resize(width, int(std::ceil(view_.words.height / view_.words.ratio)));
    page_->update();
}

QImage LegendPanel::picture() const
{
    const qreal ratio = view_.words.ratio;
    QImage image(int(view_.words.width), int(view_.words.height), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    ScenePainter symbols;
    paintLegend(p, symbols, view_);
    return image;
}

}  // namespace zelvora
