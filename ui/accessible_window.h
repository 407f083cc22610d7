// SPDX-License-Identifier: MIT
#pragma once

// The painted window as a screen reader sees it: the window with one child per label (a static
// text named by its caption; a figure named by approach and row, with the figure as its text and
// value), the field as a graphic that tells the car's cell, leader and nearest node, and the map.
// After them come the window's own widgets while they show: the time bar and the help. Nothing of it
// takes the focus: the keys belong to the window, which previews them all.

#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "core/frm_main.h"

namespace zelvora {

/// What the accessible tree asks of the widget that paints the scene.
class SceneView {
public:
    virtual ~SceneView() = default;
    [[nodiscard]] virtual const FrmMain& sceneForm() const = 0;
    /// A window rectangle in twips, in the widget's device-independent pixels at the current scale.
    [[nodiscard]] virtual QRect sceneToWidget(const RectF& twips) const = 0;
};

/// Lets QAccessible build the tree for every widget that is a SceneView. Once per program.
void installAccessibleScene();

class AccessibleSceneItem;

class AccessibleScene : public QAccessibleWidget {
public:
    AccessibleScene(QWidget* widget, const SceneView& view);
    ~AccessibleScene() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    [[nodiscard]] const SceneView& view() const { return view_; }
    [[nodiscard]] QWidget* sceneWidget() const { return widget(); }
    [[nodiscard]] const std::vector<AccessibleSceneItem*>& items() const { return items_; }

private:
    /// The window's own child widgets that show, after the scene's items.
    [[nodiscard]] std::vector<QAccessibleInterface*> controls() const;

    const SceneView& view_;
    std::vector<AccessibleSceneItem*> items_;  ///< owned by QAccessible's cache once registered
    std::vector<QAccessible::Id> ids_;
};

/// Who listens: by default an assistive technology, through QAccessible, when one is there.
struct SceneListener {
    std::function<bool()> present = &QAccessible::isActive;
    std::function<void(QAccessibleEvent*)> tell = &QAccessible::updateAccessibility;
};

/// Tells a screen reader what changed, at most once per interval: the figures change every
/// interval and the car's cell far less often, and a reader flooded with events ten times a second
/// stops reading anything.
class SceneAnnouncer : public QObject {
public:
    SceneAnnouncer(QWidget& widget, int intervalMs, SceneListener listener = {});
    /// After every handler. Cheap when no assistive technology listens.
    void sceneChanged();

private:
    void announce();

    QWidget& widget_;
    int intervalMs_;
    SceneListener listener_;
    QElapsedTimer sinceLast_;
    QTimer pending_;
    std::vector<QString> told_;  ///< per child, what it last said (its value, or its description)
};

}  // namespace zelvora
