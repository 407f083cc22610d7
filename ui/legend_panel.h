// SPDX-License-Identifier: MIT
#pragma once

// The legend and the explanation beside the scene ("Erklärung"), in the chart's room and never
// over the scene: the core's drawing of each symbol as the scene shows it and of the two
// approaches in German, scrolled where the room is short.

#include <QScrollArea>

#include "draw/legend.h"

class QToolButton;

namespace zelvora {

struct FrmMain;

class LegendPanel : public QWidget {
    Q_OBJECT

public:
    LegendPanel(const FrmMain& form, QWidget* parent);
    /// The scene's scale, so the symbols show at the size the field draws them.
    void setSceneScale(double scale);
    [[nodiscard]] const LegendView& view() const { return view_; }
    /// The legend as it shows, painted into an image at the screen's ratio.
    [[nodiscard]] QImage picture() const;
    /// Whether this is the first start that may show the explanation: true once, then the
    /// settings remember that it was shown.
    [[nodiscard]] static bool firstStart();

signals:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* e) override;

public:
    /// The drawing anew (its words in the language shown now).
    void redraw();

private:
    const FrmMain& form_;
    QScrollArea* scroll_;
    QWidget* page_;
    QToolButton* close_;
    LegendView view_;
    double sceneScale_ = 1;
};

}  // namespace zelvora
