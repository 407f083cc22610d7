// SPDX-License-Identifier: MIT
#pragma once

// The chart of the drive beside the scene ("Verlauf"): its own room at the window's right, never
// over the scene. It follows the live session's series and moment, and redraws only where either
// moved on the screen (nothing at all while paused); a click or a drag on it goes to that moment
// as the time bar's slider does. Above it: the choice of the value scale and Verlauf speichern.

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "draw/chart.h"
#include "live/drive_series.h"
#include "ui/chart_painter.h"

class QScrollBar;
class QTableWidget;
class QToolButton;

namespace zelvora {

class LiveSession;

class ChartPanel : public QWidget {
    Q_OBJECT

public:
    ChartPanel(LiveSession& live, QWidget* parent);
    /// The panel's width beside the scene in a window this wide, device-independent pixels.
    [[nodiscard]] static int widthFor(int windowWidth);

    /// After every call into the live session: the series takes what the session counted, and
    /// the chart is drawn anew where it changed.
    void follow();
    /// Its buttons' and its table's names in the words shown now (the picture follows by itself).
    void retranslate();
    [[nodiscard]] const DriveSeries& series() const { return series_.series(); }
    /// A replay's whole series is still being read: follow() again in the next frame.
    [[nodiscard]] bool readingSeries() const { return series_.reading(); }
    [[nodiscard]] bool logarithmic() const;
    void setLogarithmic(bool log);
    /// The chart as saved (Verlauf speichern), as a picture at the saved size and this ratio.
    [[nodiscard]] QImage savedPicture(qreal ratio = 1) const;
    /// The chart's part of the panel, and the moment under a point of the panel.
    [[nodiscard]] QRect chartArea() const;
    [[nodiscard]] std::int64_t momentAt(QPointF panelPoint) const;
    /// The series as a table (every 10 s of drive time) in place of the chart, for a screen reader.
    void showTable(bool shown);
    [[nodiscard]] const QTableWidget& table() const { return *table_; }
    /// The chart's picture but its cursor, as kept between redraws, and the view it shows.
    [[nodiscard]] const QImage& picture() const { return picture_; }
    [[nodiscard]] const ChartView& view() const { return chart_.view; }
    /// How often the chart was drawn anew (for the benchmark).
    [[nodiscard]] std::uint64_t redraws() const { return redraws_; }

signals:
    /// A click or a drag on the chart: go to this moment, simulated ms from the drive's start.
    void seekRequested(qint64 simulatedMs);
    void closeRequested();
    /// Verlauf speichern wrote the file, or could not, and why (in German).
    void saved(const QString& path);
    void saveFailed(const QString& path, const QString& why);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void save();
    void followTable();
    /// The height the chart needs at this width (chartNeededHeight, whole pixels), kept for the
    /// widths asked last: it changes only with the width and the language of the legend's words.
    int neededHeight(int width);
    /// What the chart shows, to tell whether it must be drawn anew.
    struct Shown {
        std::uint64_t revision = 0;
        std::int64_t span = -1;  ///< the time axis' reach
        QSize size;
        qreal ratio = 0;
        bool log = false;
        int language = -1;  ///< its legend and labels are in words of the language shown
        bool operator==(const Shown&) const = default;
    };
    /// The chart's picture but its cursor, drawn anew only when more than the cursor moved.
    QImage picture_;
    int cursorColumn_ = -1;
    /// What painting the picture laid out, for its next painting (the dashes of the curves).
    ChartStrokes strokes_;

    LiveSession& live_;
    LiveSeries series_;
    QToolButton* scale_;
    QToolButton* save_;
    QToolButton* tableButton_;
    QToolButton* close_;
    QTableWidget* table_;
    QScrollBar* scroll_;
    std::vector<std::vector<std::string>> tableRows_;
    std::tuple<std::uint64_t, std::int64_t, int> tableKey_{};  ///< the series' revision, the rows' count, the language
    struct Needed {
        int width = -1;
        int language = -1;
        int height = 0;
    };
    std::array<Needed, 2> needed_{};  ///< with and without room for the scroll bar
    Chart chart_;
    Shown shown_;
    bool dragging_ = false;
    std::uint64_t redraws_ = 0;
};

}  // namespace zelvora
