#include "host/qt/StackletAccessible.h"

#include "host/common/ControlView.h"
#include "host/qt/QtConversions.h"
#include "host/qt/StackletWidget_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace stacklet {

namespace {

enum class Part { TabList, Tab, Item, UpArrow, DownArrow };

class WidgetAccessible;

// One part of the control; `index` is the group of a tab, the item of an
// item (in group `group`), 0 otherwise.
class PartAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PartAccessible(StackletWidget* widget, Part part, int32_t group, int32_t index)
        : m_widget(widget), m_part(part), m_group(group), m_index(index)
    {
    }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    [[nodiscard]] Stacklet* control() const { return m_widget ? m_widget->control() : nullptr; }
    [[nodiscard]] std::optional<Rect> area() const;

    QPointer<StackletWidget> m_widget;
    Part m_part;
    int32_t m_group;
    int32_t m_index;
};

class WidgetAccessible final : public QAccessibleWidget {
public:
    explicit WidgetAccessible(StackletWidget* widget) : QAccessibleWidget(widget, QAccessible::Pane) {}
    ~WidgetAccessible() override
    {
        for (const auto& [key, id] : m_parts)
            QAccessible::deleteAccessibleInterface(id);
    }
    WidgetAccessible(const WidgetAccessible&) = delete;
    WidgetAccessible& operator=(const WidgetAccessible&) = delete;

    [[nodiscard]] StackletWidget* stacklet() const { return static_cast<StackletWidget*>(widget()); }

    // The part's interface, made once and kept in Qt's cache.
    QAccessibleInterface* part(Part part, int32_t group, int32_t index) const
    {
        const auto key = std::tuple(part, group, index);
        if (const auto found = m_parts.find(key); found != m_parts.end())
            return QAccessible::accessibleInterface(found->second);
        auto* made = new PartAccessible(stacklet(), part, group, index);
        m_parts.emplace(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int childCount() const override
    {
        Stacklet* control = stacklet()->control();
        return control && view::groupCount(*control) > 0 ? 1 + view::itemCount(*control) + 2 : 0;
    }
    QAccessibleInterface* child(int index) const override
    {
        Stacklet* control = stacklet()->control();
        if (!control || index < 0 || index >= childCount())
            return nullptr;
        const int32_t items = view::itemCount(*control);
        const int32_t group = view::currentGroup(*control);
        if (index == 0)
            return part(Part::TabList, 0, 0);
        if (index <= items)
            return part(Part::Item, group, index);
        return part(index == items + 1 ? Part::UpArrow : Part::DownArrow, 0, 0);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = childCount() - 1; i >= 0; --i)
            if (QAccessibleInterface* c = child(i); c && i > 0 && c->rect().contains(x, y) && !c->state().invisible)
                return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        Stacklet* control = stacklet()->control();
        if (!control || !stacklet()->hasFocus())
            return nullptr;
        const int32_t focused = StackletWidgetPrivate::of(*stacklet()).m_keyboard.focusedItem();
        return focused > 0 ? part(Part::Item, view::currentGroup(*control), focused) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = QString::fromStdString(stacklet()->controlName());
        return text;
    }

    // What was last announced.
    int32_t announcedGroup{0};
    int32_t announcedItem{0};

private:
    mutable std::map<std::tuple<Part, int32_t, int32_t>, QAccessible::Id> m_parts;
};

WidgetAccessible* rootOf(StackletWidget* widget)
{
    return widget ? static_cast<WidgetAccessible*>(QAccessible::queryAccessibleInterface(widget)) : nullptr;
}

bool PartAccessible::isValid() const
{
    Stacklet* control = this->control();
    if (!control)
        return false;
    switch (m_part) {
    case Part::Tab:
        return m_index <= view::groupCount(*control);
    case Part::Item:
        return m_group == view::currentGroup(*control) && m_index <= view::itemCount(*control);
    default:
        return true;
    }
}

std::optional<Rect> PartAccessible::area() const
{
    Stacklet* control = this->control();
    if (!control)
        return std::nullopt;
    switch (m_part) {
    case Part::TabList: {
        const int32_t groups = view::groupCount(*control);
        std::optional<Rect> all;
        for (int32_t g = 1; g <= groups; ++g)
            if (const std::optional<Rect> header = view::headerRect(*control, g))
                all = all ? Rect{std::min(all->left, header->left), std::min(all->top, header->top),
                                 std::max(all->right, header->right), std::max(all->bottom, header->bottom)}
                          : *header;
        return all;
    }
    case Part::Tab:
        return view::headerRect(*control, m_index);
    case Part::Item: {
        const std::optional<view::ItemView> item = isValid() ? view::item(*control, m_index) : std::nullopt;
        return item ? std::optional(item->hitRect) : std::nullopt;
    }
    case Part::UpArrow:
    case Part::DownArrow:
        return view::arrow(*control, m_part == Part::UpArrow ? view::ArrowKind::Up : view::ArrowKind::Down).rect;
    }
    return std::nullopt;
}

QRect PartAccessible::rect() const
{
    const std::optional<Rect> at = area();
    if (!at || !m_widget)
        return {};
    const QRect local = toQRect(*at);
    return QRect(m_widget->mapToGlobal(local.topLeft()), local.size());
}

QAccessibleInterface* PartAccessible::parent() const
{
    WidgetAccessible* root = rootOf(m_widget);
    if (m_part == Part::Tab && root)
        return root->part(Part::TabList, 0, 0);
    return root;
}

int PartAccessible::childCount() const
{
    Stacklet* control = this->control();
    return m_part == Part::TabList && control ? view::groupCount(*control) : 0;
}

QAccessibleInterface* PartAccessible::child(int index) const
{
    WidgetAccessible* root = rootOf(m_widget);
    if (!root || index < 0 || index >= childCount())
        return nullptr;
    return root->part(Part::Tab, 0, index + 1);
}

int PartAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (int i = 0; i < childCount(); ++i)
        if (this->child(i) == child)
            return i;
    return -1;
}

QAccessibleInterface* PartAccessible::childAt(int x, int y) const
{
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* c = child(i); c->rect().contains(x, y))
            return c;
    return nullptr;
}

QString PartAccessible::text(QAccessible::Text t) const
{
    Stacklet* control = this->control();
    if (!control || !isValid())
        return {};
    if (t == QAccessible::Name) {
        switch (m_part) {
        case Part::TabList:
            return QStringLiteral("Groups");
        case Part::Tab:
            return QString::fromStdString(view::groupCaption(*control, m_index));
        case Part::Item:
            return QString::fromStdString(view::item(*control, m_index)->caption);
        case Part::UpArrow:
            return QStringLiteral("Scroll up");
        case Part::DownArrow:
            return QStringLiteral("Scroll down");
        }
    }
    if (t == QAccessible::Description && m_part == Part::Item)
        return QString::fromStdString(view::item(*control, m_index)->tag);
    return {};
}

QAccessible::Role PartAccessible::role() const
{
    switch (m_part) {
    case Part::TabList:
        return QAccessible::PageTabList;
    case Part::Tab:
        return QAccessible::PageTab;
    default:
        return QAccessible::Button;
    }
}

QAccessible::State PartAccessible::state() const
{
    QAccessible::State state;
    Stacklet* control = this->control();
    if (!control || !isValid()) {
        state.invalid = true;
        return state;
    }
    switch (m_part) {
    case Part::Tab:
        state.selectable = true;
        state.selected = m_index == view::currentGroup(*control);
        break;
    case Part::Item: {
        state.focusable = true;
        state.focused = m_widget->hasFocus() && StackletWidgetPrivate::of(*m_widget).m_keyboard.focusedItem() == m_index;
        const view::ItemView item = *view::item(*control, m_index);
        state.invisible = !item.painted;
        state.offscreen = !item.painted;
        break;
    }
    case Part::UpArrow:
    case Part::DownArrow:
        state.invisible = !view::arrow(*control, m_part == Part::UpArrow ? view::ArrowKind::Up : view::ArrowKind::Down)
                               .displayed;
        break;
    case Part::TabList:
        break;
    }
    return state;
}

QStringList PartAccessible::actionNames() const
{
    switch (m_part) {
    case Part::TabList:
        return {};
    case Part::Item:
        return {pressAction(), setFocusAction()};
    default:
        return {pressAction()};
    }
}

void PartAccessible::doAction(const QString& action)
{
    if (!m_widget || !isValid())
        return;
    KeyboardFocus& keyboard = StackletWidgetPrivate::of(*m_widget).m_keyboard;
    switch (m_part) {
    case Part::Tab:
        if (action == pressAction())
            keyboard.clickHeader(m_index);
        break;
    case Part::Item:
        if (action == pressAction())
            keyboard.clickItem(m_index);
        else if (action == setFocusAction())
            keyboard.focusItem(m_index);
        break;
    case Part::UpArrow:
    case Part::DownArrow:
        if (action == pressAction())
            keyboard.clickArrow(m_part == Part::UpArrow ? view::ArrowKind::Up : view::ArrowKind::Down);
        break;
    case Part::TabList:
        break;
    }
}

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String(StackletWidget::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new WidgetAccessible(static_cast<StackletWidget*>(object));
    return nullptr;
}

} // namespace

void installStackletAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void announceAccessibleChanges(StackletWidget& widget)
{
    Stacklet* control = widget.control();
    if (!QAccessible::isActive() || !control)
        return;
    WidgetAccessible* root = rootOf(&widget);
    if (!root)
        return;
    const int32_t group = view::currentGroup(*control);
    const int32_t item = StackletWidgetPrivate::of(widget).m_keyboard.focusedItem();
    if (group != root->announcedGroup) {
        for (const int32_t g : {root->announcedGroup, group}) {
            if (g < 1 || g > view::groupCount(*control))
                continue;
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent selection(root->part(Part::Tab, 0, g), changed);
            QAccessible::updateAccessibility(&selection);
        }
        QAccessibleEvent selected(root->part(Part::Tab, 0, group), QAccessible::Selection);
        QAccessible::updateAccessibility(&selected);
        QAccessibleEvent reorder(root, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    if ((group != root->announcedGroup || item != root->announcedItem) && item > 0 && widget.hasFocus()) {
        QAccessibleEvent focus(root->part(Part::Item, group, item), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    root->announcedGroup = group;
    root->announcedItem = item;
}

} // namespace stacklet
