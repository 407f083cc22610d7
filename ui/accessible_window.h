// SPDX-License-Identifier: MIT
#pragma once

// The painted window as a screen reader sees it, translated from the live host's spoken items:
// the window with one child per item (a static text; a figure whole with approach, row and
// number, and its number as value; the field as a graphic that tells where the car is and what
// the map shows), then the window's own widgets while they show: the time bar and the help.
// Nothing of it takes the focus: the keys belong to the window, which previews them all, and
// what the live host says of its own accord is a notification that shows for a moment, which a
// reader speaks wherever the focus is, without the student moving anywhere.

#include <QAccessibleWidget>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "live/spoken_updates.h"

namespace zelvora {

class LiveSession;

/// What the accessible tree asks of the widget that paints the scene: data, and where it shows.
class SpokenView {
public:
    virtual ~SpokenView() = default;
    [[nodiscard]] virtual const std::vector<SpokenItem>& spokenItems() const = 0;
    /// What the window last said of its own accord.
    [[nodiscard]] virtual const std::string& spokenLast() const = 0;
    /// A window rectangle in twips, in the widget's device-independent pixels at the current scale.
    [[nodiscard]] virtual QRect sceneToWidget(const RectF& twips) const = 0;
};

/// Lets QAccessible build the tree for every widget that is a SpokenView. Once per program.
void installAccessibleScene();

class AccessibleSceneItem;

class AccessibleScene : public QAccessibleWidget {
public:
    AccessibleScene(QWidget* widget, const SpokenView& view);
    ~AccessibleScene() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    [[nodiscard]] const SpokenView& view() const { return view_; }
    [[nodiscard]] QWidget* sceneWidget() const { return widget(); }
    [[nodiscard]] AccessibleSceneItem* item(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    /// What the window says of its own accord.
    [[nodiscard]] QAccessibleInterface* note() const { return note_; }

private:
    /// The window's own child widgets that show, after the scene's items.
    [[nodiscard]] std::vector<QAccessibleInterface*> controls() const;

    const SpokenView& view_;
    std::vector<AccessibleSceneItem*> items_;  ///< owned by QAccessible's cache once registered
    QAccessibleInterface* note_ = nullptr;
    std::vector<QAccessible::Id> ids_;
};

/// Who listens: by default an assistive technology, through QAccessible, when one is there.
struct SceneListener {
    std::function<bool()> present = &QAccessible::isActive;
    std::function<void(QAccessibleEvent*)> tell = &QAccessible::updateAccessibility;
};

/// Follows the live host's spoken scene and its pace and tells a reader: the items that changed
/// (at the scene's pace) as text, name and value changes, and each utterance as a notification
/// that shows.
class SceneSpeech : public QObject {
public:
    SceneSpeech(QWidget& widget, std::function<std::int64_t()> now, SceneListener listener = {});
    /// After every handler and frame, and for the summary key. Cheap between the moments it tells
    /// anything.
    void follow(const LiveSession& live, bool askSummary = false);
    /// The language changed: the next follow says so at once, in the new language.
    void announceLanguage() { updates_.announceLanguage(); }

    [[nodiscard]] const std::vector<SpokenItem>& items() const { return updates_.scene().items(); }
    [[nodiscard]] const std::string& last() const { return last_; }

private:
    void tell(const std::vector<std::size_t>& changed);
    void say(const std::string& utterance);

    QWidget& widget_;
    std::function<std::int64_t()> now_;
    SceneListener listener_;
    SpokenUpdates updates_;
    std::string last_;
    QTimer wake_;
    const LiveSession* live_ = nullptr;
};

}  // namespace zelvora
