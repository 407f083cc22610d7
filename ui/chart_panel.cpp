// SPDX-License-Identifier: MIT
#include "ui/chart_panel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QHeaderView>
#include <QSaveFile>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "draw/chart_damage.h"
#include "draw/chart_svg.h"
#include "draw/chart_table.h"
#include "live/live_session.h"
#include "ui/chart_painter.h"
#include "words/words.h"

namespace zelvora {

namespace {
constexpr int headerHeight = 34;

QString qtr(std::string_view german)
{
    const std::string_view t = tr(german);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}
}  // namespace

ChartPanel::ChartPanel(LiveSession& live, QWidget* parent)
    : QWidget(parent), live_(live), series_(live), scale_(new QToolButton(this)), save_(new QToolButton(this)),
      tableButton_(new QToolButton(this)), close_(new QToolButton(this)), table_(new QTableWidget(this)),
      scroll_(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("chartPanel"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (QToolButton* b : {scale_, save_, tableButton_, close_}) b->setFocusPolicy(Qt::NoFocus);
    tableButton_->setCheckable(true);
    table_->hide();
    scroll_->hide();
    scroll_->setFocusPolicy(Qt::NoFocus);
    connect(scroll_, &QScrollBar::valueChanged, this, [this] { update(chartArea()); });
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    scale_->setCheckable(true);
    close_->setText(QStringLiteral("×"));
    retranslate();
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 4, 8, 0);
    row->setSpacing(6);
    row->addWidget(scale_);
    row->addWidget(save_);
    row->addWidget(tableButton_);
    row->addStretch(1);
    row->addWidget(close_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addStretch(1);
    connect(scale_, &QToolButton::toggled, this, [this] { follow(); });
    connect(save_, &QToolButton::clicked, this, &ChartPanel::save);
    connect(tableButton_, &QToolButton::toggled, this, &ChartPanel::showTable);
    connect(close_, &QToolButton::clicked, this, &ChartPanel::closeRequested);
}

int ChartPanel::widthFor(int windowWidth) { return std::clamp(int(std::lround(windowWidth * 0.28)), 300, 520); }

bool ChartPanel::logarithmic() const { return scale_->isChecked(); }

void ChartPanel::setLogarithmic(bool log) { scale_->setChecked(log); }

std::int64_t ChartPanel::momentAt(QPointF panelPoint) const
{
    // Within the drive as it stands now (a paused live drive grows without the chart drawn anew).
    ChartTimeAxis axis = chart_.axis;
    axis.duration = live_.duration();
    return axis.momentAt(float(panelPoint.x()));
}

QRect ChartPanel::chartArea() const { return QRect(0, headerHeight, width(), std::max(0, height() - headerHeight)); }

void ChartPanel::showTable(bool shown)
{
    tableButton_->setChecked(shown);
    tableKey_ = {};
    table_->setGeometry(chartArea());
    table_->setVisible(shown);
    follow();
}

void ChartPanel::followTable()
{
    if (table_->isHidden()) return;
    // New rows come every 10 s of drive time, other totals only where the series changed, all the
    // words (the headers with their figures' names, the cells) anew in another language.
    const std::tuple<std::uint64_t, std::int64_t, int> key{series_.series().revision(), live_.duration() / chartTableEveryMs,
                                                           int(language())};
    if (key == tableKey_) return;
    const bool otherLanguage = std::get<2>(key) != std::get<2>(tableKey_);
    tableKey_ = key;
    const ChartTable t = chartTable(series_.series(), live_.duration());
    if (!otherLanguage && t.rows == tableRows_ && table_->columnCount() == int(t.header.size())) return;
    table_->setColumnCount(int(t.header.size()));
    table_->setRowCount(int(t.rows.size()));
    // The cells kept, only their words written where they differ: made anew, every cell would lay
    // the table out and repaint it on its own.
    const auto write = [](QTableWidgetItem* item, const std::string& text) {
        const QString now = QString::fromStdString(text);
        if (item->text() != now) item->setText(now);
    };
    for (int c = 0; c < int(t.header.size()); ++c) {
        if (QTableWidgetItem* h = table_->horizontalHeaderItem(c)) write(h, t.header[std::size_t(c)]);
        else table_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(t.header[std::size_t(c)])));
    }
    for (int r = 0; r < int(t.rows.size()); ++r)
        for (int c = 0; c < int(t.rows[r].size()); ++c) {
            if (QTableWidgetItem* item = table_->item(r, c)) {
                write(item, t.rows[r][c]);
                continue;
            }
            auto* item = new QTableWidgetItem(QString::fromStdString(t.rows[r][c]));
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    tableRows_ = t.rows;
}

void ChartPanel::retranslate()
{
    setAccessibleName(qtr("Verlauf"));
    tableButton_->setText(qtr("Tabelle"));
    tableButton_->setToolTip(qtr("Den Verlauf als Tabelle zeigen, alle 10 Sekunden Fahrzeit"));
    table_->setAccessibleName(qtr("Verlauf als Tabelle: die Summen beider Ansätze alle 10 Sekunden Fahrzeit"));
    scale_->setText(qtr("Log-Skala"));
    scale_->setToolTip(qtr("Werte logarithmisch (1, 10, 100, …) statt linear auftragen"));
    save_->setText(qtr("Verlauf speichern …"));
    save_->setToolTip(qtr("Den Verlauf als SVG- oder PNG-Bild speichern"));
    close_->setAccessibleName(qtr("Verlauf ausblenden"));
    close_->setToolTip(qtr("Verlauf ausblenden (G)"));
}

void ChartPanel::follow()
{
    series_.settle();
    if (isHidden()) return;
    followTable();
    // The table covers the chart: its picture waits until the table goes.
    if (!table_->isHidden()) {
        shown_ = {};
        return;
    }
    // Where the room is lower than the four plots need, the chart is drawn at the height they need
    // and scrolls in its room (the wheel, or the bar at its right).
    QRect area = chartArea();
    const bool scrolls = neededHeight(area.width()) > area.height();
    if (scrolls) area.setWidth(std::max(1, area.width() - scroll_->sizeHint().width()));
    const int needed = scrolls ? neededHeight(area.width()) : 0;
    scroll_->setGeometry(area.right() + 1, area.top(), width() - area.right() - 1, area.height());
    scroll_->setVisible(scrolls);
    scroll_->setRange(0, scrolls ? needed - area.height() : 0);
    scroll_->setPageStep(area.height());
    const qreal ratio = devicePixelRatioF();
    ChartRequest q;
    q.width = float(area.width());
    q.height = float(std::max(area.height(), needed));
    q.ratio = float(ratio);
    q.duration = live_.duration();
    q.position = live_.position();
    q.logarithmic = logarithmic();
    // The picture changes with the series and the time axis' reach (which moves in round steps);
    // the cursor only when it crosses into another device pixel.
    const std::int64_t span = chartTimeSpan(q.duration);
    // While the drive plays the cursor moves on with each interval, as the figures do; held, it
    // stands on its device pixel.
    const int column = live_.playing() ? -2 - live_.intervalNumber()
                                       : int(std::floor(double(q.position) / double(span) * double(area.width()) * ratio));
    const Shown now{series_.series().revision(), span, QSize(area.width(), int(q.height)), ratio, q.logarithmic,
                    int(language())};
    const bool moved = now != shown_;
    if (!moved && column == cursorColumn_) return;
    shown_ = now;
    cursorColumn_ = column;
    Chart drawn = drawChart(series_.series(), q);
    ++redraws_;
    // Only what changed on the screen: while driving, the curves' new ends and the cursor.
    const std::vector<ChartArea> areas = joinChartAreas(chartChanges(chart_.view, drawn.view, true));
    QRegion changed;
    for (const ChartArea& a : areas)
        changed += QRectF(a.x / ratio, a.y / ratio, a.w / ratio, a.h / ratio).toAlignedRect().translated(
            area.topLeft() - QPoint(0, scroll_->value()));
    chart_ = std::move(drawn);
    // The kept picture follows every change but the cursor's, also one that came without a new
    // series (the time a drive has run, read between two intervals on a busy machine).
    bool paintedWhole = false;
    if (moved || picture_.isNull() || !areas.empty()) {
        const ChartView& v = chart_.view;
        const std::size_t end = v.items.size() - (v.hasCursor ? 1 : 0);
        const bool whole = picture_.width() != int(v.width) || picture_.height() != int(v.height) ||
                           picture_.devicePixelRatio() != ratio || [&] {
                               // Where most of it changed (another scale, more ticks) it is drawn whole.
                               double changedPixels = 0;
                               for (const ChartArea& a : areas) changedPixels += double(a.w) * a.h;
                               return changedPixels > 0.5 * double(v.width) * double(v.height);
                           }();
        paintedWhole = whole;
        if (whole) {
            if (picture_.width() != int(v.width) || picture_.height() != int(v.height))
                picture_ = QImage(int(v.width), int(v.height), QImage::Format_RGB32);
            picture_.setDevicePixelRatio(ratio);
            QPainter p(&picture_);
            paintChartView(p, v, 0, end, &strokes_);
        } else {
            // Only where it changed (the curves' new ends, a ratio that moved): the rest is as it was.
            QPainter p(&picture_);
            paintChartAreas(p, v, areas, end, &strokes_);
        }
    }
    if (changed.isEmpty()) return;
    // While the drive runs, each area to the screen on its own and at once: sent together, the
    // window system is sent the rectangle round all of them (the cursor's strip spans the four
    // plots), and round the scene's changes too. A chart drawn whole (just shown, another size or
    // scale) reaches the screen with the rest of the window, as the scene makes room for it.
    if (!paintedWhole && isVisible() && !testAttribute(Qt::WA_WState_InPaintEvent)) {
        for (const QRect& r : changed) repaint(r);
    } else {
        update(changed);
    }
}

int ChartPanel::neededHeight(int width)
{
    // Laid out anew only where the width or the words changed: the legend breaks by its words'
    // widths, and a frame asks for one or two widths.
    const int lang = int(language());
    for (Needed& n : needed_)
        if (n.width == width && n.language == lang) return n.height;
    std::swap(needed_[0], needed_[1]);
    needed_[0] = {width, lang, int(std::ceil(chartNeededHeight(float(width))))};
    return needed_[0].height;
}

void ChartPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), headerHeight), palette().window());
    const QRect area = chartArea();
    p.setClipRect(area);
    p.translate(area.topLeft() - QPoint(0, scroll_->value()));
    if (!picture_.isNull()) p.drawImage(QPointF(0, 0), picture_);
    const ChartView& v = chart_.view;
    if (v.hasCursor) paintChartView(p, v, v.items.size() - 1, v.items.size(), &strokes_);
    p.resetTransform();
    p.setClipping(false);
    // A line between the scene and the chart.
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(0, 0, 0, height());
}

void ChartPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    table_->setGeometry(chartArea());
    follow();
}

void ChartPanel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !QRectF(chartArea()).contains(e->position())) return;
    dragging_ = true;
    emit seekRequested(momentAt(e->position()));
}

void ChartPanel::wheelEvent(QWheelEvent* e)
{
    if (scroll_->isHidden()) return e->ignore();
    scroll_->setValue(scroll_->value() - e->angleDelta().y() / 120 * 60);
    e->accept();
}

void ChartPanel::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_) emit seekRequested(momentAt(e->position()));
}

void ChartPanel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) dragging_ = false;
}

QImage ChartPanel::savedPicture(qreal ratio) const
{
    const DriveSeries& s = series_.series();
    ChartRequest q;
    q.width = svgChartWidth;
    q.height = svgChartHeight;
    q.ratio = float(ratio);
    q.duration = s.empty() ? 0 : s.points().back().ms;
    q.position = -1;
    q.logarithmic = logarithmic();
    const Chart chart = drawChart(s, q);
    QImage image(int(chart.view.width), int(chart.view.height), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    paintChartView(p, chart.view);
    return image;
}

void ChartPanel::save()
{
    // The chart as it stands when the button was pressed; meanwhile the drive goes on.
    const std::string svg = chartSvg(series_.series(), logarithmic());
    const QImage png = savedPicture();
    const QString title = qtr("Verlauf speichern");
    const QString svgFilter = qtr("SVG-Bilder (*.svg)"), pngFilter = qtr("PNG-Bilder (*.png)");
    QFileDialog dialog(this, title, QDir::current().filePath(qtr("zelvora-verlauf.svg")),
                       svgFilter + QStringLiteral(";;") + pngFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("svg"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(filter == pngFilter ? QStringLiteral("png") : QStringLiteral("svg"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().constFirst();
    if (QFileInfo::exists(path) &&
        QMessageBox::question(this, title, qtr("„%1“ gibt es schon. Ersetzen?").arg(QDir::toNativeSeparators(path)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // Written whole to a new file that then takes the name: a failed write leaves what was there.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written && path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        written = png.save(&file, "PNG");
    } else if (written) {
        written = file.write(svg.data(), qint64(svg.size())) == qint64(svg.size());
    }
    if (written && file.commit()) {
        emit saved(path);
        return;
    }
    // Qt's own reason is English; the operator reads German.
    const QFileDevice::FileError error = file.error();
    const QString why = error == QFileDevice::PermissionsError ? qtr("Keine Berechtigung, dort zu schreiben.")
                        : error == QFileDevice::ResourceError  ? qtr("Kein Platz mehr auf dem Laufwerk.")
                        : error == QFileDevice::OpenError      ? qtr("Die Datei ließ sich nicht anlegen.")
                                                               : qtr("Beim Schreiben trat ein Fehler auf.");
    emit saveFailed(path, why);
    QMessageBox::warning(this, title, qtr("Der Verlauf konnte nicht in „%1“ gespeichert werden.\n%2")
                                          .arg(QDir::toNativeSeparators(path), why));
}

}  // namespace zelvora
