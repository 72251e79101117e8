#pragma once
// What assistive technology sees of a hosted control, for either Qt
// container: the groups as a page tab list (the current one selected), the
// current group's items as buttons, the two scroll arrows as buttons. Names,
// descriptions and rectangles are read from the control as it is now;
// pressing any of them is the click a person would make (the container's
// KeyboardFocus sends it).
//
// The container's own interface (a QAccessibleWidget for the widget, an
// object's interface for the Qt Quick item) keeps a MenuAccessibleParts and
// answers its children from it, in order: the tab list, items 1 to n of the
// current group, the up arrow, the down arrow.

#include "host/common/qt/KeyboardFocus.h"

#include "stacklet/Stacklet.h"

#include <QAccessible>
#include <QPoint>

#include <compare>
#include <cstdint>
#include <map>

class QWindow;

namespace stacklet {

// What the tree asks of its container.
class AccessibleHost {
public:
    virtual ~AccessibleHost() = default;
    // The hosted control, or null.
    [[nodiscard]] virtual Stacklet* accessibleControl() const = 0;
    [[nodiscard]] virtual QWindow* accessibleWindow() const = 0;
    // A logical point of the container on the screen.
    [[nodiscard]] virtual QPoint accessibleToGlobal(QPoint logical) const = 0;
    [[nodiscard]] virtual bool accessibleHasFocus() const = 0;
    [[nodiscard]] virtual KeyboardFocus* accessibleKeyboard() const = 0;
    // The container's own interface, the parts' parent.
    [[nodiscard]] virtual QAccessibleInterface* accessibleRoot() const = 0;
};

class MenuAccessibleParts {
public:
    explicit MenuAccessibleParts(AccessibleHost& host) : m_host(host) {}
    // Removes the parts' interfaces from Qt's cache.
    ~MenuAccessibleParts();
    MenuAccessibleParts(const MenuAccessibleParts&) = delete;
    MenuAccessibleParts& operator=(const MenuAccessibleParts&) = delete;

    [[nodiscard]] AccessibleHost& host() const { return m_host; }

    // The container interface's children.
    [[nodiscard]] int childCount() const;
    [[nodiscard]] QAccessibleInterface* child(int index) const;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const;
    [[nodiscard]] QAccessibleInterface* focusChild() const;

    // Tells assistive technology what changed since it was last told: the
    // current group (selection) and the focused item (focus). Cheap, and
    // silent while no assistive technology listens.
    void announceChanges();

    enum class Part { TabList, Tab, Item, UpArrow, DownArrow };
    // The part's interface, made once and kept in Qt's cache; `index` is
    // the group of a tab, the item of an item (in group `group`), 0 otherwise.
    [[nodiscard]] QAccessibleInterface* part(Part part, int32_t group, int32_t index) const;

private:
    // A part's key, ordered as its members are. A class of ours rather than a
    // std::tuple of the enumeration: the compiler gives a map on an
    // enumeration the standard library's default visibility, and the
    // libraries would export it under this class's name.
    struct PartKey {
        Part part;
        int32_t group;
        int32_t index;
        auto operator<=>(const PartKey&) const = default;
    };

    AccessibleHost& m_host;
    mutable std::map<PartKey, QAccessible::Id> m_parts;
    // What was last announced.
    int32_t m_announcedGroup{0};
    int32_t m_announcedItem{0};
};

// A container's own interface over `Base` (QAccessibleWidget for the
// widget, QAccessibleObject for the item) whose children are the control's
// parts; the deriving class gives the rest of AccessibleHost.
template <class Base>
class MenuAccessibleRoot : public Base, public AccessibleHost {
public:
    using Base::Base;

    [[nodiscard]] MenuAccessibleParts& parts() { return m_parts; }

    int childCount() const override { return m_parts.childCount(); }
    QAccessibleInterface* child(int index) const override { return m_parts.child(index); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_parts.indexOfChild(child); }
    QAccessibleInterface* childAt(int x, int y) const override { return m_parts.childAt(x, y); }
    QAccessibleInterface* focusChild() const override { return m_parts.focusChild(); }
    QAccessibleInterface* accessibleRoot() const override { return const_cast<MenuAccessibleRoot*>(this); }

private:
    MenuAccessibleParts m_parts{*this};
};

} // namespace stacklet
