// SPDX-License-Identifier: MIT
#include "ui/accessible_window.h"

#include "words/words.h"

#include <QAccessibleValueInterface>
#include <QWidget>
#include <QWindow>

#include "live/spoken_scene.h"

namespace zelvora {

namespace {
QString shownText(std::string_view words) { return QString::fromUtf8(words.data(), qsizetype(words.size())); }
}  // namespace

/// One child of the window: a label, the field or the map. It holds no text of its own and
/// reads the model whenever asked, so it can never show a stale figure.
class AccessibleSceneItem : public QAccessibleInterface, public QAccessibleTextInterface, public QAccessibleValueInterface {
public:
    enum class Kind { Label, Figure, Field, Map };

    AccessibleSceneItem(const AccessibleScene& parent, Kind kind, const Label* label, std::string name)
        : parent_(parent), kind_(kind), label_(label), name_(std::move(name))
    {
    }

    bool isValid() const override { return parent_.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_.window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return const_cast<AccessibleScene*>(&parent_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // In the language shown now, which may have changed since the item was made.
            if (kind_ == Kind::Label) return shownText(tr(label_->caption));
            if (kind_ == Kind::Figure)
                for (const SpokenLabel& spoken : spokenLabels(form()))
                    if (spoken.label == label_) return QString::fromStdString(spoken.name);
            return shownText(tr(name_));
        case QAccessible::Value:
            return kind_ == Kind::Figure ? QString::fromStdString(label_->caption) : QString();
        case QAccessible::Description:
            if (kind_ == Kind::Field) return QString::fromStdString(fieldDescription(form()));
            if (kind_ == Kind::Map) return shownText(tr(spokenMapDescription));
            return {};
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const FrmMain& f = form();
        const RectF twips = kind_ == Kind::Field ? f.field.rect : kind_ == Kind::Map ? f.Picture1.rect : label_->rect;
        const QWidget* widget = parent_.sceneWidget();
        const QRect local = parent_.view().sceneToWidget(twips);
        return QRect(widget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override
    {
        return kind_ == Kind::Field || kind_ == Kind::Map ? QAccessible::Graphic : QAccessible::StaticText;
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
        const bool label = kind_ == Kind::Label || kind_ == Kind::Figure;
        if (type == QAccessible::TextInterface && label) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ValueInterface && kind_ == Kind::Figure) return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // ---- the label's caption as text: read-only, no selection, no cursor -----------------------
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return caption().mid(start, end < 0 ? -1 : end - start); }
    int characterCount() const override { return int(caption().size()); }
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
    QVariant currentValue() const override { return caption().toDouble(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return QVariant(); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

    [[nodiscard]] Kind kind() const { return kind_; }
    /// What a listener is told when it changes: a figure's value, the field's description.
    [[nodiscard]] QString told() const
    {
        return kind_ == Kind::Figure ? text(QAccessible::Value) : kind_ == Kind::Field ? text(QAccessible::Description)
                                                                                         : text(QAccessible::Name);
    }

private:
    const FrmMain& form() const { return parent_.view().sceneForm(); }
    QString caption() const { return shownText(tr(label_->caption)); }

    const AccessibleScene& parent_;
    Kind kind_;
    const Label* label_;
    std::string name_;
};

namespace {
QAccessibleInterface* sceneFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const auto* view = dynamic_cast<const SceneView*>(object);
    if (widget && view) return new AccessibleScene(widget, *view);
    return nullptr;
}
}  // namespace

void installAccessibleScene()
{
    static const bool once = (QAccessible::installFactory(sceneFactory), true);
    (void)once;
}

AccessibleScene::AccessibleScene(QWidget* widget, const SceneView& view)
    : QAccessibleWidget(widget, QAccessible::Window), view_(view)
{
    using Kind = AccessibleSceneItem::Kind;
    const FrmMain& form = view.sceneForm();
    std::vector<SpokenLabel> labels = spokenLabels(form);
    // The title, then the scene it names, then the figures that describe the scene.
    items_.push_back(new AccessibleSceneItem(*this, Kind::Label, labels.front().label, {}));
    items_.push_back(new AccessibleSceneItem(*this, Kind::Field, nullptr, spokenFieldName));
    items_.push_back(new AccessibleSceneItem(*this, Kind::Map, nullptr, spokenMapName));
    for (std::size_t i = 1; i < labels.size(); ++i)
        items_.push_back(new AccessibleSceneItem(*this, labels[i].isFigure ? Kind::Figure : Kind::Label,
                                                 labels[i].label, labels[i].name));
    for (AccessibleSceneItem* item : items_) ids_.push_back(QAccessible::registerAccessibleInterface(item));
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

int AccessibleScene::childCount() const { return int(items_.size() + controls().size()); }

QAccessibleInterface* AccessibleScene::child(int index) const
{
    if (index < 0) return nullptr;
    if (std::size_t(index) < items_.size()) return items_[std::size_t(index)];
    const std::vector<QAccessibleInterface*> more = controls();
    const std::size_t at = std::size_t(index) - items_.size();
    return at < more.size() ? more[at] : nullptr;
}

int AccessibleScene::indexOfChild(const QAccessibleInterface* child) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == child) return int(i);
    const std::vector<QAccessibleInterface*> more = controls();
    for (std::size_t i = 0; i < more.size(); ++i)
        if (more[i] == child) return int(items_.size() + i);
    return -1;
}

QAccessibleInterface* AccessibleScene::childAt(int x, int y) const
{
    // The bar and the help lie over the scene's area; then the map over the field: the frontmost
    // first, as the picture stacks them.
    for (QAccessibleInterface* control : controls())
        if (control->rect().contains(x, y)) return control;
    for (AccessibleSceneItem* item : items_)
        if (item->kind() == AccessibleSceneItem::Kind::Map && item->rect().contains(x, y)) return item;
    for (AccessibleSceneItem* item : items_)
        if (item->rect().contains(x, y)) return item;
    return nullptr;
}

SceneAnnouncer::SceneAnnouncer(QWidget& widget, int intervalMs, SceneListener listener)
    : widget_(widget), intervalMs_(intervalMs), listener_(std::move(listener))
{
    pending_.setSingleShot(true);
    connect(&pending_, &QTimer::timeout, this, &SceneAnnouncer::announce);
}

void SceneAnnouncer::sceneChanged()
{
    if (!listener_.present() || pending_.isActive()) return;
    const qint64 since = sinceLast_.isValid() ? sinceLast_.elapsed() : intervalMs_;
    if (since >= intervalMs_)
        announce();
    else
        pending_.start(int(intervalMs_ - since));
}

void SceneAnnouncer::announce()
{
    auto* scene = dynamic_cast<AccessibleScene*>(QAccessible::queryAccessibleInterface(&widget_));
    if (!scene) return;
    const auto& items = scene->items();
    const bool first = told_.empty();
    told_.resize(items.size());
    bool anything = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        AccessibleSceneItem* item = items[i];
        const QString now = item->told();
        if (now == told_[i]) continue;
        told_[i] = now;
        if (first) continue;  // what shows at the start is read with the window, not announced
        anything = true;
        switch (item->kind()) {
        case AccessibleSceneItem::Kind::Figure: {
            QAccessibleValueChangeEvent event(item, item->currentValue());
            listener_.tell(&event);
            break;
        }
        case AccessibleSceneItem::Kind::Field: {
            QAccessibleEvent event(item, QAccessible::DescriptionChanged);
            listener_.tell(&event);
            break;
        }
        default: {
            QAccessibleEvent event(item, QAccessible::NameChanged);
            listener_.tell(&event);
            break;
        }
        }
    }
    if (anything || first) sinceLast_.start();
}

}  // namespace zelvora
