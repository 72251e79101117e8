/*
 * Turns navigation keys into points to click, while the control itself is only read. press() and
 * the focus methods set a goal and a focused item; nextClick() then looks at the control's present
 * state and gives one point at a time, clearing the goal once it is met or cannot be. The focused
 * item is kept here and not in the control, so followGroup brings it in line with the current
 * group before it is used.
 */
#include "host/common/KeyboardNavigation.h"

#include "host/common/ControlView.h"
#include "host/common/LetterFold.h"

#include <algorithm>

namespace stacklet {

namespace {

Point centreOf(const Rect& rect)
{
    return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The first group after the current one, going round, whose caption starts
// with `letter` (Latin letters fold case, see foldedLetter); 0 when none does.
int32_t groupByLetter(const Stacklet& control, char32_t letter)
{
    const char32_t wanted = foldedLetter(letter);
    // 0 is also what a caption without a usable first letter folds to, so it must be refused
    // before comparing.
    if (wanted == 0)
        return 0;
    const int32_t count = view::groupCount(control);
    const int32_t current = view::currentGroup(control);
    for (int32_t step = 1; step <= count; ++step) {
        // Wraps within 1 to count: with 4 groups and group 3 current, the steps visit 4, 1, 2 and
        // last 3 itself, so a letter that only the current caption starts with still finds it.
        const int32_t group = (current - 1 + step) % count + 1;
        if (foldedFirstLetter(view::groupCaption(control, group)) == wanted)
            return group;
    }
    return 0;
}

} // namespace

void KeyboardNavigation::followGroup(const Stacklet& control)
{
    const int32_t group = view::currentGroup(control);
    const int32_t count = view::itemCount(control);
    if (group != m_group) {
        m_group = group;
        m_item = 1;
    }
    // The low bound drops to 0 for an empty group, because std::clamp needs a low bound no greater
    // than the high one. An item of 0 moves to 1 once the group has items.
    m_item = std::clamp(m_item, count > 0 ? 1 : 0, count);
}

int32_t KeyboardNavigation::focusedItem(const Stacklet& control)
{
    followGroup(control);
    return m_item;
}

void KeyboardNavigation::focusItem(const Stacklet& control, int32_t item)
{
    followGroup(control);
    // In an empty group this gives 1, which the next followGroup turns back into 0.
    m_item = std::clamp(item, 1, std::max(view::itemCount(control), 1));
    m_goal = Goal::Reveal;
}

void KeyboardNavigation::activate(const Stacklet& control)
{
    if (focusedItem(control) > 0)
        m_goal = Goal::Click;
}

void KeyboardNavigation::pressHeader(const Stacklet& control, int32_t group)
{
    if (!view::headerRect(control, group))
        return;
    m_header = group;
    m_goal = Goal::Header;
}

bool KeyboardNavigation::press(const Stacklet& control, NavigationKey key, char32_t letter)
{
    const int32_t focused = focusedItem(control);
    const int32_t group = view::currentGroup(control);
    if (group == 0)
        return false;
    switch (key) {
    case NavigationKey::Up:
    case NavigationKey::Down:
    case NavigationKey::Home:
    case NavigationKey::End: {
        const int32_t count = view::itemCount(control);
        if (count == 0)
            return false;
        // Up from item 1 gives 0 and Down from the last gives count + 1; focusItem clamps both, so
        // the key is still taken and the focus stays put.
        const int32_t target = key == NavigationKey::Up     ? focused - 1
                               : key == NavigationKey::Down ? focused + 1
                               : key == NavigationKey::Home ? 1
                                                            : count;
        focusItem(control, target);
        return true;
    }
    case NavigationKey::Activate:
        activate(control);
        return focused > 0;
    case NavigationKey::NextGroup:
    case NavigationKey::PreviousGroup: {
        const int32_t next = group + (key == NavigationKey::NextGroup ? 1 : -1);
        // Unlike the letter search this does not go round: at either end the key is refused.
        if (next < 1 || next > view::groupCount(control))
            return false;
        pressHeader(control, next);
        return true;
    }
    case NavigationKey::Letter: {
        const int32_t found = groupByLetter(control, letter);
        if (found == 0)
            return false;
        pressHeader(control, found);
        return true;
    }
    }
    return false;
}

std::optional<Point> KeyboardNavigation::revealClick(const Stacklet& control) const
{
    // Scrolling one item per click: the arrow stays displayed while the
    // step is possible, so a hidden arrow ends the walk.
    if (m_item < view::topItem(control)) {
        const view::ArrowView up = view::arrow(control, view::ArrowKind::Up);
        return up.displayed ? std::optional(centreOf(up.rect)) : std::nullopt;
    }
    const std::optional<view::ItemView> item = view::item(control, m_item);
    if (!item || item->wholly)
        return std::nullopt;
    const view::ArrowView down = view::arrow(control, view::ArrowKind::Down);
    return down.displayed ? std::optional(centreOf(down.rect)) : std::nullopt;
}

std::optional<Point> KeyboardNavigation::nextClick(const Stacklet& control)
{
    followGroup(control);
    switch (m_goal) {
    case Goal::None:
        return std::nullopt;
    case Goal::Header: {
        // Cleared before the lookup, so one press gives at most one header click and the caller's
        // loop can end.
        m_goal = Goal::None;
        const std::optional<Rect> header = view::headerRect(control, m_header);
        return header ? std::optional(centreOf(*header)) : std::nullopt;
    }
    case Goal::Reveal:
    case Goal::Click:
        // The goal stays set while scrolling goes on, so the next call measures again after the
        // click. No scroll point means that the item is in view or that no further step is
        // possible.
        if (std::optional<Point> scroll = revealClick(control))
            return scroll;
        if (m_goal == Goal::Click) {
            m_goal = Goal::None;
            const std::optional<view::ItemView> item = view::item(control, m_item);
            // Painted is enough here: an item still cut when the scrolling ends is clicked all the
            // same.
            if (item && item->painted)
                return centreOf(item->hitRect);
        }
        m_goal = Goal::None;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace stacklet
