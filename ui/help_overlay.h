// SPDX-License-Identifier: MIT
#pragma once

// The help over the scene: the table of actions' rows in the language shown. F1 or ? shows it;
// while it shows it holds the demo's keys and clicks (F1, ? and Esc close it, a click closes it),
// as the page's help does, and the demo goes on behind it.

#include <QWidget>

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
    [[nodiscard]] QSize panelSize() const;

    int sceneHeight_ = 0;
};

}  // namespace zelvora
