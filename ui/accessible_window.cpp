// SPDX-License-Identifier: MIT
#include "ui/accessible_window.h"

#include <QAccessibleValueInterface>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "live/live_session.h"

namespace zelvora {

/// A child of the window without children of its own, painted by the window.
class AccessibleLeaf : public QAccessibleInterface {
public:
    explicit AccessibleLeaf(const AccessibleScene& parent) : parent_(parent) {}

    bool isValid() const override { return parent_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return const_cast<AccessibleScene*>(&parent_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    const AccessibleScene& parent_;
};

/// One child of the window: a spoken item of the live host, by its index. It holds no text of its
/// own and reads the items as last told whenever asked, so it says what its events said.
class AccessibleSceneItem : public AccessibleLeaf, public QAccessibleTextInterface, public QAccessibleValueInterface {
public:
    AccessibleSceneItem(const AccessibleScene& parent, std::size_t index) : AccessibleLeaf(parent), index_(index) {}

    QString text(QAccessible::Text t) const override
    {
        const SpokenItem& i = item();
        switch (t) {
        case QAccessible::Name: return QString::fromStdString(i.name);
        case QAccessible::Value: return i.role == SpokenItem::Role::figure ? QString::number(i.value, 'f', 0) : QString();
        case QAccessible::Description: return QString::fromStdString(i.description);
        default: return {};
        }
    }

    QRect rect() const override
    {
        const QWidget* widget = parent_.sceneWidget();
        const QRect local = parent_.view().sceneToWidget(item().rect);
        return QRect(widget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        return item().role == SpokenItem::Role::field ? QAccessible::Graphic : QAccessible::StaticText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        if (parent_.sceneWidget()->isHidden()) s.invisible = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The field has a text too: a review reads text, and only so does it read where the car is.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface && item().role == SpokenItem::Role::figure)
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // ---- the item's text: read-only, no selection, no cursor ------------------------------------
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return whole().mid(start, end < 0 ? -1 : end - start); }
    int characterCount() const override { return int(whole().size()); }
    // Nothing is drawn letter by letter: every character is where the item is, and so a review
    // keeps each item on one line.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // ---- the figure as a number ----------------------------------------------------------------
    QVariant currentValue() const override { return item().value; }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return QVariant(); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

    [[nodiscard]] const SpokenItem& item() const { return parent_.view().spokenItems()[index_]; }
    [[nodiscard]] QString whole() const { return QString::fromStdString(item().text); }

private:
    std::size_t index_;
};

/// What the window says of its own accord, as a notification: a reader speaks a notification
/// that shows, wherever the focus is, and it needs no focus of its own. It shows only in the
/// moment it is told, so no review meets it on the screen.
class AccessibleSpokenNote : public AccessibleLeaf {
public:
    explicit AccessibleSpokenNote(const AccessibleScene& parent) : AccessibleLeaf(parent) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString::fromStdString(parent_.view().spokenLast()) : QString();
    }
    QRect rect() const override { return parent_.rect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = true;
        return s;
    }
};

namespace {
QAccessibleInterface* sceneFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const auto* view = dynamic_cast<const SpokenView*>(object);
    if (widget && view) return new AccessibleScene(widget, *view);
    return nullptr;
}
}  // namespace

void installAccessibleScene()
{
    static const bool once = (QAccessible::installFactory(sceneFactory), true);
    (void)once;
}

AccessibleScene::AccessibleScene(QWidget* widget, const SpokenView& view)
    : QAccessibleWidget(widget, QAccessible::Window), view_(view)
{
    for (std::size_t i = 0; i < view.spokenItems().size(); ++i) items_.push_back(new AccessibleSceneItem(*this, i));
    for (AccessibleSceneItem* item : items_) ids_.push_back(QAccessible::registerAccessibleInterface(item));
    note_ = new AccessibleSpokenNote(*this);
    ids_.push_back(QAccessible::registerAccessibleInterface(note_));
}

AccessibleScene::~AccessibleScene()
{
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
}

std::vector<QAccessibleInterface*> AccessibleScene::controls() const
{
    // The window's own widgets over and below the scene (the time bar, the help), while they show.
    std::vector<QAccessibleInterface*> found;
    for (QWidget* c : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isHidden() && !c->isWindow())
            if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c)) found.push_back(i);
    return found;
}

// The scene's items, the note, then the window's own widgets.
int AccessibleScene::childCount() const { return int(items_.size() + 1 + controls().size()); }

QAccessibleInterface* AccessibleScene::child(int index) const
{
    if (index < 0) return nullptr;
    if (std::size_t(index) < items_.size()) return items_[std::size_t(index)];
    if (std::size_t(index) == items_.size()) return note_;
    const std::vector<QAccessibleInterface*> more = controls();
    const std::size_t at = std::size_t(index) - items_.size() - 1;
    return at < more.size() ? more[at] : nullptr;
}

int AccessibleScene::indexOfChild(const QAccessibleInterface* child) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == child) return int(i);
    if (child == note_) return int(items_.size());
    const std::vector<QAccessibleInterface*> more = controls();
    for (std::size_t i = 0; i < more.size(); ++i)
        if (more[i] == child) return int(items_.size() + 1 + i);
    return -1;
}

QAccessibleInterface* AccessibleScene::childAt(int x, int y) const
{
    // The bar and the help lie over the scene's area: the frontmost first, as the picture stacks them.
    for (QAccessibleInterface* control : controls())
        if (control->rect().contains(x, y)) return control;
    for (AccessibleSceneItem* item : items_)
        if (item->rect().contains(x, y)) return item;
    return nullptr;
}

SceneSpeech::SceneSpeech(QWidget& widget, std::function<std::int64_t()> now, SceneListener listener)
    : widget_(widget), now_(std::move(now)), listener_(std::move(listener))
{
    wake_.setSingleShot(true);
    connect(&wake_, &QTimer::timeout, this, [this] {
        if (live_) follow(*live_);
    });
}

void SceneSpeech::follow(const LiveSession& live, bool askSummary)
{
    live_ = &live;
    const std::int64_t now = now_();
    // Followed even while nobody listens, so that a reader arriving later finds the items as they
    // are; what was to be said then is not kept to be said late.
    const SpokenUpdate update = updates_.follow(live, now, askSummary);
    if (listener_.present()) {
        tell(update.changed);
        if (update.said) say(*update.said);
    }
    if (!update.dueMs || live.closed()) {
        wake_.stop();
        return;
    }
    // Once, at the moment, not a tick on the way: paused and silent, the window does not wake.
    const int in = int(std::clamp<std::int64_t>(*update.dueMs - now, 0, 1 << 30));
    if (!wake_.isActive() || wake_.remainingTime() > in) wake_.start(in);
}

void SceneSpeech::tell(const std::vector<std::size_t>& changed)
{
    if (changed.empty()) return;
    auto* scene = dynamic_cast<AccessibleScene*>(QAccessible::queryAccessibleInterface(&widget_));
    if (!scene) return;
    const std::vector<SpokenItem>& before = updates_.scene().before();
    const std::vector<SpokenItem>& after = updates_.scene().items();
    for (const std::size_t i : changed) {
        AccessibleSceneItem* item = scene->item(i);
        if (!item || i >= before.size() || i >= after.size()) continue;
        const SpokenItem& now = after[i];
        // The text as a replacement, so that a reader reading it follows its length; then the name
        // and, for a figure, the value and, for the field, the description.
        // (Not the field's: a reader takes a text change of a graphic beside the focus for a move of
        // the focus to it, and would then no longer follow the window.)
        if (now.role != SpokenItem::Role::field) {
            QAccessibleTextUpdateEvent text(item, 0, QString::fromStdString(before[i].text), QString::fromStdString(now.text));
            listener_.tell(&text);
        }
        QAccessibleEvent name(item, QAccessible::NameChanged);
        listener_.tell(&name);
        if (now.role == SpokenItem::Role::figure) {
            QAccessibleValueChangeEvent value(item, now.value);
            listener_.tell(&value);
        }
        if (now.role == SpokenItem::Role::field && now.description != before[i].description) {
            QAccessibleEvent description(item, QAccessible::DescriptionChanged);
            listener_.tell(&description);
        }
    }
}

void SceneSpeech::say(const std::string& utterance)
{
    last_ = utterance;
    auto* scene = dynamic_cast<AccessibleScene*>(QAccessible::queryAccessibleInterface(&widget_));
    if (!scene) return;
    // The name first: a reader keeps the names it has read, and speaks the note that shows by the
    // name it knows; without this it says the last note again.
    QAccessibleEvent name(scene->note(), QAccessible::NameChanged);
    listener_.tell(&name);
    QAccessibleEvent event(scene->note(), QAccessible::ObjectShow);
    listener_.tell(&event);
}

}  // namespace zelvora
