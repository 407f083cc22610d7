// SPDX-License-Identifier: MIT
#pragma once

// The help over the scene: it executes the help's display list (the table of actions' rows in the
// language shown, laid out in draw/). F1 or ? shows it; while it shows it holds the demo's keys and
// clicks (F1, ? and Esc close it, a click closes it), as the page's help does, and the demo goes
// on behind it.

#include <QWidget>

#include "draw/help_layer.h"
#include "ui/scene_painter.h"

namespace zelvora {

class HelpOverlay : public QWidget {
public:
    explicit HelpOverlay(QWidget* parent);
    /// Centres the panel over the scene, the area of the parent above `sceneHeight`.
    void place(int sceneHeight);
    /// The words changed language: the panel and its accessible text anew.
    void retranslate();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    /// The help's list at the screen's device-pixel ratio, made anew when that or the words change.
    const draw::HelpPanel& panel();

    int sceneHeight_ = 0;
    draw::HelpPanel panel_;
    bool stale_ = true;
    ScenePainter painter_;
};

}  // namespace zelvora
