// SPDX-License-Identifier: MIT
#pragma once

// The keys of the window, in German, on a panel over the scene. F1 shows and hides it, Esc hides
// it; it takes no key and no click itself, so the demo goes on behind it.

#include <QWidget>
#include <utility>
#include <vector>

namespace zelvora {

class HelpOverlay : public QWidget {
public:
    explicit HelpOverlay(QWidget* parent);
    /// Each key with what it does, in the order the panel lists them.
    [[nodiscard]] static const std::vector<std::pair<QString, QString>>& keys();
    /// Centres the panel over the scene, the area of the parent above `sceneHeight`.
    void place(int sceneHeight);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    [[nodiscard]] QSize panelSize() const;
};

}  // namespace zelvora
