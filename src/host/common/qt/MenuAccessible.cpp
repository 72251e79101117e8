/*
 * Shows a hosted control to assistive technology as a shallow tree of small interface objects.
 * Each one stores only which part it stands for and reads the control afresh at every call, so it
 * can stay registered while groups and items change under it. MenuAccessibleParts creates them on
 * demand, keeps their Qt ids by key and answers the container's child queries. Presses and focus
 * requests travel the other way, through the host's KeyboardFocus. announceChanges compares the
 * control with what was last announced and raises Qt's events for the difference.
 */
#include "host/common/qt/MenuAccessible.h"

#include "host/common/ControlView.h"
#include "host/common/qt/QtText.h"

#include <QAccessibleActionInterface>

#include <optional>

namespace stacklet {

namespace {

using Part = MenuAccessibleParts::Part;

// One class serves all five kinds of part, and m_part picks the behaviour in each method. Group
// and item numbers count from 1. An interface may live longer than the item or tab it names, so
// most answers depend on isValid().
class PartAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PartAccessible(const MenuAccessibleParts& parts, Part part, int32_t group, int32_t index)
        : m_parts(parts), m_part(part), m_group(group), m_index(index)
    {
    }

    bool isValid() const override;
    // The parts have no QObject, so Qt cannot drop their interfaces when an object dies; that is
    // why they are registered and removed by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host().accessibleWindow(); }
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
    // The cast has to happen here: with two base classes the action interface may lie at another
    // address than the object, and the caller only gets a void pointer.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    [[nodiscard]] AccessibleHost& host() const { return m_parts.host(); }
    [[nodiscard]] Stacklet* control() const { return host().accessibleControl(); }
    [[nodiscard]] std::optional<Rect> area() const;
    // Meaningful for the two arrows only; any other part would come out as Down.
    [[nodiscard]] view::ArrowKind arrowKind() const
    {
        return m_part == Part::UpArrow ? view::ArrowKind::Up : view::ArrowKind::Down;
    }

    // The parts outlive none of their interfaces: the container's interface
    // removes them all before it goes.
    const MenuAccessibleParts& m_parts;
    Part m_part;
    // Set for items alone. A tab carries its group in m_index and has 0 here.
    int32_t m_group;
    int32_t m_index;
};

// Items belong to the current group only. Item 3 of group 2 turns invalid when group 1 is opened,
// and valid again, through the same interface, when group 2 returns with at least three items.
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

// The part's rectangle in the container's logical coordinates, or nothing when it has none at
// present.
std::optional<Rect> PartAccessible::area() const
{
    Stacklet* control = this->control();
    if (!control)
        return std::nullopt;
    switch (m_part) {
    case Part::TabList: {
        const int32_t groups = view::groupCount(*control);
        std::optional<Rect> all;
        // The tab list has no rectangle of its own, so it takes the box around all headers: {0, 0,
        // 100, 20} and {0, 180, 100, 200} give {0, 0, 100, 200}. Groups without a header rectangle
        // are skipped.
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
        // The lookup takes no group, so without the validity check an item of a group left behind
        // would report the place of the same-numbered item in the current one.
        const std::optional<view::ItemView> item = isValid() ? view::item(*control, m_index) : std::nullopt;
        return item ? std::optional(item->hitRect) : std::nullopt;
    }
    case Part::UpArrow:
    case Part::DownArrow:
        return view::arrow(*control, arrowKind()).rect;
    }
    return std::nullopt;
}

// Only the corner is mapped to the screen; the size stays logical. A part without an area gives an
// empty rectangle, which contains no point and so never matches in childAt.
QRect PartAccessible::rect() const
{
    const std::optional<Rect> at = area();
    if (!at)
        return {};
    const QRect local = toQRect(*at);
    return QRect(host().accessibleToGlobal(local.topLeft()), local.size());
}

// Must mirror the two child() methods: tabs hang under the tab list, everything else directly
// under the container.
QAccessibleInterface* PartAccessible::parent() const
{
    if (m_part == Part::Tab)
        return m_parts.part(Part::TabList, 0, 0);
    return host().accessibleRoot();
}

int PartAccessible::childCount() const
{
    Stacklet* control = this->control();
    return m_part == Part::TabList && control ? view::groupCount(*control) : 0;
}

// Qt counts children from 0 and groups from 1, so child 0 is the tab of group 1. For parts other
// than the tab list childCount() is 0, and the range check refuses every index.
QAccessibleInterface* PartAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_parts.part(Part::Tab, 0, index + 1);
}

// Comparing pointers works because part() hands out the same interface each time for the same key.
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
    // Also the guard for the item lookups below, which dereference their result without a test.
    if (!control || !isValid())
        return {};
    if (t == QAccessible::Name) {
        switch (m_part) {
        case Part::TabList:
            return QStringLiteral("Groups");
        case Part::Tab:
            return toQString(view::groupCaption(*control, m_index));
        case Part::Item:
            return toQString(view::item(*control, m_index)->caption);
        case Part::UpArrow:
            return QStringLiteral("Scroll up");
        case Part::DownArrow:
            return QStringLiteral("Scroll down");
        }
    }
    if (t == QAccessible::Description && m_part == Part::Item)
        return toQString(view::item(*control, m_index)->tag);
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
        KeyboardFocus* keyboard = host().accessibleKeyboard();
        // The keyboard's item number alone is not enough: the item counts as focused only while
        // the container itself has the focus.
        state.focused = host().accessibleHasFocus() && keyboard && keyboard->focusedItem() == m_index;
        const view::ItemView item = *view::item(*control, m_index);
        // Unpainted items stay in the tree, since childCount() counts every item of the group, and
        // are flagged here instead. childAt passes over whatever is invisible.
        state.invisible = !item.painted;
        state.offscreen = !item.painted;
        break;
    }
    case Part::UpArrow:
    case Part::DownArrow:
        // The arrows are children even when not displayed, which keeps the child positions
        // independent of scrolling.
        state.invisible = !view::arrow(*control, arrowKind()).displayed;
        break;
    case Part::TabList:
        break;
    }
    return state;
}

// Has to agree with doAction, which takes the focus action for items only.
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

// The click methods get a bare number without a group. The validity check therefore keeps a client
// that still holds an item of an earlier group from pressing the same-numbered item of the current
// one. Unknown action names do nothing.
void PartAccessible::doAction(const QString& action)
{
    KeyboardFocus* keyboard = host().accessibleKeyboard();
    if (!keyboard || !isValid())
        return;
    switch (m_part) {
    case Part::Tab:
        if (action == pressAction())
            keyboard->clickHeader(m_index);
        break;
    case Part::Item:
        if (action == pressAction())
            keyboard->clickItem(m_index);
        else if (action == setFocusAction())
            keyboard->focusItem(m_index);
        break;
    case Part::UpArrow:
    case Part::DownArrow:
        if (action == pressAction())
            keyboard->clickArrow(arrowKind());
        break;
    case Part::TabList:
        break;
    }
}

} // namespace

// The interfaces refer back to this object, so none may remain registered after it. Removing an id
// also deletes its interface, which ends every pointer part() has returned.
MenuAccessibleParts::~MenuAccessibleParts()
{
    for (const auto& [key, id] : m_parts)
        QAccessible::deleteAccessibleInterface(id);
}

// Once registered, the interface belongs to Qt's cache and only its id is kept here. Item 3 of
// group 2 has the key {Item, 2, 3}, the tab of group 3 {Tab, 0, 3}. Unused numbers must be 0:
// another value would make a second interface for the same part, and the pointer comparisons in
// indexOfChild would miss it.
QAccessibleInterface* MenuAccessibleParts::part(Part part, int32_t group, int32_t index) const
{
    const PartKey key{part, group, index};
    if (const auto found = m_parts.find(key); found != m_parts.end())
        return QAccessible::accessibleInterface(found->second);
    auto* made = new PartAccessible(*this, part, group, index);
    m_parts.emplace(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

// The tab list, the items and the two arrows: five items make 8 children. A control without groups
// has none.
int MenuAccessibleParts::childCount() const
{
    Stacklet* control = m_host.accessibleControl();
    return control && view::groupCount(*control) > 0 ? 1 + view::itemCount(*control) + 2 : 0;
}

QAccessibleInterface* MenuAccessibleParts::child(int index) const
{
    Stacklet* control = m_host.accessibleControl();
    if (!control || index < 0 || index >= childCount())
        return nullptr;
    const int32_t items = view::itemCount(*control);
    const int32_t group = view::currentGroup(*control);
    if (index == 0)
        return part(Part::TabList, 0, 0);
    // The tab list takes position 0, so a position from 1 on is the item number itself. With five
    // items, 6 is the up arrow and 7 the down arrow.
    if (index <= items)
        return part(Part::Item, group, index);
    return part(index == items + 1 ? Part::UpArrow : Part::DownArrow, 0, 0);
}

// Items of a group that is not current give -1, because child() builds its keys from the current
// group.
int MenuAccessibleParts::indexOfChild(const QAccessibleInterface* child) const
{
    for (int i = 0; i < childCount(); ++i)
        if (this->child(i) == child)
            return i;
    return -1;
}

QAccessibleInterface* MenuAccessibleParts::childAt(int x, int y) const
{
    // Runs backwards so that a displayed arrow wins over an item whose rectangle it overlaps.
    for (int i = childCount() - 1; i >= 0; --i)
        if (QAccessibleInterface* c = child(i); c && i > 0 && c->rect().contains(x, y) && !c->state().invisible)
            return c;
    return nullptr;
}

QAccessibleInterface* MenuAccessibleParts::focusChild() const
{
    Stacklet* control = m_host.accessibleControl();
    KeyboardFocus* keyboard = m_host.accessibleKeyboard();
    if (!control || !keyboard || !m_host.accessibleHasFocus())
        return nullptr;
    const int32_t focused = keyboard->focusedItem();
    return focused > 0 ? part(Part::Item, view::currentGroup(*control), focused) : nullptr;
}

// The early return leaves the stored numbers alone, so the first call after a client starts
// listening compares with what was last really announced. Both start at 0, which makes the first
// group seen a change.
void MenuAccessibleParts::announceChanges()
{
    Stacklet* control = m_host.accessibleControl();
    KeyboardFocus* keyboard = m_host.accessibleKeyboard();
    if (!QAccessible::isActive() || !control || !keyboard)
        return;
    const int32_t group = view::currentGroup(*control);
    const int32_t item = keyboard->focusedItem();
    if (group != m_announcedGroup) {
        // Both the tab left and the tab entered changed their selected state. The range check
        // drops the initial 0 and a group that no longer exists.
        for (const int32_t g : {m_announcedGroup, group}) {
            if (g < 1 || g > view::groupCount(*control))
                continue;
            QAccessible::State changed;
            // The flags in this event say which states changed, not their new values; a client
            // reads those from state().
            changed.selected = true;
            QAccessibleStateChangeEvent selection(part(Part::Tab, 0, g), changed);
            QAccessible::updateAccessibility(&selection);
        }
        QAccessibleEvent selected(part(Part::Tab, 0, group), QAccessible::Selection);
        QAccessible::updateAccessibility(&selected);
        // Another group replaces all the item children of the container, so clients must read its
        // children again.
        QAccessibleEvent reorder(m_host.accessibleRoot(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    // The group counts too: going from item 2 of one group to item 2 of another keeps the number
    // but moves the focus to a different interface.
    if ((group != m_announcedGroup || item != m_announcedItem) && item > 0 && m_host.accessibleHasFocus()) {
        QAccessibleEvent focus(part(Part::Item, group, item), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    // Stored last, since both tests above need the old values.
    m_announcedGroup = group;
    m_announcedItem = item;
}

} // namespace stacklet
