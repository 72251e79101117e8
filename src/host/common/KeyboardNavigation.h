#pragma once
// The keyboard for a container that has one: which item of the current
// group has the focus, and the clicks a key stands for. Every key acts
// through the mouse path a person would use, so it draws the same borders,
// slides the same way and raises the same events:
//
//   Up, Down, Home, End     focus another item; the arrows are clicked
//                           until it is wholly in view
//   Activate (Enter, Space) a click at the focused item
//   Next/PreviousGroup      a click on the neighbouring group's header
//   a letter                a click on the next header whose caption
//                           starts with it, after the current one
//
// press() takes the key; the container then asks nextClick() for a click,
// sends it (a left press and a left release at the point), and asks again
// until there is none: each click may scroll, which moves the next one.

#include "stacklet/Stacklet.h"
#include "stacklet/platform/Rect.h"

#include <cstdint>
#include <optional>

namespace stacklet {

enum class NavigationKey { Up, Down, Home, End, Activate, NextGroup, PreviousGroup, Letter };

class KeyboardNavigation {
public:
    // False when the key means nothing here (no groups, no such header).
    bool press(const Stacklet& control, NavigationKey key, char32_t letter = 0);
    [[nodiscard]] std::optional<Point> nextClick(const Stacklet& control);

    // The focused item of the current group, 0 when it has none; a group
    // made current since starts at its first item.
    [[nodiscard]] int32_t focusedItem(const Stacklet& control);
    // Focuses `item` of the current group (an accessibility client's
    // choice); the clicks bring it into view.
    void focusItem(const Stacklet& control, int32_t item);
    // The focused item is clicked by the next clicks, once in view.
    void activate(const Stacklet& control);
    // A click on `group`'s header is the next one.
    void pressHeader(const Stacklet& control, int32_t group);

private:
    enum class Goal { None, Reveal, Click, Header };
    // Keeps the focused item within the current group's items.
    void followGroup(const Stacklet& control);
    [[nodiscard]] std::optional<Point> revealClick(const Stacklet& control) const;

    int32_t m_group{0};
    int32_t m_item{0};
    int32_t m_header{0};
    Goal m_goal{Goal::None};
};

} // namespace stacklet
