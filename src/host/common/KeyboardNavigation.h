#pragma once
// The keyboard for a container that has one: which item of the current
// group has the focus, and the clicks a key stands for. Every key acts
// through the mouse path a person would use, so it draws the same borders,
// slides the same way and raises the same events:
//
//   Up, Down, Home, End     focus another item; the arrows are clicked
//                           until it is wholly in view, or, where the item
//                           area is too low for that, until it is the first
//                           item shown
//   Activate (Enter, Space) a click at the focused item
//   Next/PreviousGroup      a click on the neighbouring group's header
//   a letter                a click on the next header whose caption
//                           starts with it, after the current one
//
// press() takes the key; the container then asks nextClick() for a click,
// sends it (a left press and a left release at the point, a logical point
// of the control's surface), and asks again until there is none: each click
// may scroll, which moves the next one.
//
// A key ends after a bounded number of clicks whatever the control's size,
// scale, groups and items: each arrow click must move the first shown item
// one step towards the focused item (the walk ends as soon as one does
// not), so a key makes at most as many arrow clicks as items lie between the
// two, then at most one click on an item or a header.

#include "stacklet/Stacklet.h"
#include "stacklet/platform/Rect.h"

#include <cstdint>
#include <optional>

namespace stacklet {

enum class NavigationKey { Up, Down, Home, End, Activate, NextGroup, PreviousGroup, Letter };

class KeyboardNavigation {
public:
    // False when the key means nothing here (no groups, no such header).
    bool press(Stacklet& control, NavigationKey key, char32_t letter = 0);
    [[nodiscard]] std::optional<Point> nextClick(Stacklet& control);

    // The focused item of the current group, 0 when it has none; a group
    // made current since starts at its first item.
    [[nodiscard]] int32_t focusedItem(Stacklet& control);
    // Focuses `item` of the current group (an accessibility client's
    // choice); the clicks bring it into view.
    void focusItem(Stacklet& control, int32_t item);
    // The focused item is clicked by the next clicks, once in view.
    void activate(Stacklet& control);
    // A click on `group`'s header is the next one.
    void pressHeader(Stacklet& control, int32_t group);

private:
    enum class Goal { None, Reveal, Click, Header };
    // Keeps the focused item within the current group's items; a walk under
    // way ends when the current group changed.
    void followGroup(Stacklet& control);
    // Starts a walk towards `goal`.
    void aim(Goal goal);
    // The next arrow click of the walk that brings the focused item into
    // view; none when it is in view as far as scrolling can bring it, or when
    // the last arrow click did not scroll as it should have.
    [[nodiscard]] std::optional<Point> revealClick(Stacklet& control);

    int32_t m_group{0};
    int32_t m_item{0};
    int32_t m_header{0};
    Goal m_goal{Goal::None};
    // The first shown item the last arrow click of the walk was to leave;
    // 0 before the walk's first arrow click.
    int32_t m_expectedTop{0};
};

} // namespace stacklet
