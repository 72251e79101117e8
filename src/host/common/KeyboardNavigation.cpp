#include "host/common/KeyboardNavigation.h"

#include "host/common/ControlView.h"
#include "host/common/LetterFold.h"

#include "stacklet/platform/Surface.h"

#include <algorithm>

namespace stacklet {

namespace {

Point centreOf(const Rect& rect)
{
    return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The largest part of `area` beside `cover` (left of, right of, above or
// below it); empty when `cover` covers it all.
Rect besides(const Rect& area, const Rect& cover)
{
    const Rect bands[] = {Rect{area.left, area.top, cover.left, area.bottom},
                          Rect{cover.right, area.top, area.right, area.bottom},
                          Rect{area.left, area.top, area.right, cover.top},
                          Rect{area.left, cover.bottom, area.right, area.bottom}};
    Rect best;
    for (const Rect& band : bands) {
        const Rect part = band.intersected(area);
        if (!part.isEmpty() && int64_t(part.width()) * part.height() > int64_t(best.width()) * best.height())
            best = part;
    }
    return best;
}

// Where a click on `target` lands: its centre, or, where a shown arrow lies
// over that (a surface under 45 pixels wide puts the down arrow over the
// items, an item area under 46 rows puts the two arrows over each other),
// the middle of the largest part of it, on the surface, that no other shown
// arrow covers; none when they cover it all.
std::optional<Point> clickPoint(Stacklet& control, const Rect& target, std::optional<view::ArrowKind> arrow = {})
{
    Rect area = target.intersected(control.pixels().menu.logicalBounds());
    Point at = centreOf(area);
    for (const view::ArrowKind other : {view::ArrowKind::Up, view::ArrowKind::Down}) {
        const view::ArrowView cover = view::arrow(control, other);
        if (other == arrow || !cover.displayed || !PtInRect(cover.rect, at))
            continue;
        area = besides(area, cover.rect);
        if (area.isEmpty())
            return std::nullopt;
        at = centreOf(area);
    }
    for (const view::ArrowKind other : {view::ArrowKind::Up, view::ArrowKind::Down}) {
        const view::ArrowView cover = view::arrow(control, other);
        if (other != arrow && cover.displayed && PtInRect(cover.rect, at))
            return std::nullopt;
    }
    if (area.isEmpty())
        return std::nullopt;
    return at;
}

// A click on the current group's arrow of `kind`, when it is shown.
std::optional<Point> arrowClick(Stacklet& control, view::ArrowKind kind)
{
    const view::ArrowView arrow = view::arrow(control, kind);
    return arrow.displayed ? clickPoint(control, arrow.rect, kind) : std::nullopt;
}

// The first group after the current one, going round, whose caption starts
// with `letter` (Latin letters fold case, see foldedLetter); 0 when none does.
int32_t groupByLetter(Stacklet& control, char32_t letter)
{
    const char32_t wanted = foldedLetter(letter);
    if (wanted == 0)
        return 0;
    const int32_t count = view::groupCount(control);
    const int32_t current = view::currentGroup(control);
    for (int32_t step = 1; step <= count; ++step) {
        const int32_t group = (current - 1 + step) % count + 1;
        if (foldedFirstLetter(view::groupCaption(control, group)) == wanted)
            return group;
    }
    return 0;
}

} // namespace

void KeyboardNavigation::followGroup(Stacklet& control)
{
    const int32_t group = view::currentGroup(control);
    const int32_t count = view::itemCount(control);
    if (group != m_group) {
        m_group = group;
        m_item = 1;
        if (m_goal == Goal::Reveal || m_goal == Goal::Click)
            m_goal = Goal::None;
    }
    m_item = std::clamp(m_item, count > 0 ? 1 : 0, count);
}

void KeyboardNavigation::aim(Goal goal)
{
    m_goal = goal;
    m_expectedTop = 0;
}

int32_t KeyboardNavigation::focusedItem(Stacklet& control)
{
    followGroup(control);
    return m_item;
}

void KeyboardNavigation::focusItem(Stacklet& control, int32_t item)
{
    followGroup(control);
    m_item = std::clamp(item, 1, std::max(view::itemCount(control), 1));
    aim(Goal::Reveal);
}

void KeyboardNavigation::activate(Stacklet& control)
{
    if (focusedItem(control) > 0)
        aim(Goal::Click);
}

void KeyboardNavigation::pressHeader(Stacklet& control, int32_t group)
{
    if (!view::headerRect(control, group))
        return;
    m_header = group;
    aim(Goal::Header);
}

bool KeyboardNavigation::press(Stacklet& control, NavigationKey key, char32_t letter)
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

std::optional<Point> KeyboardNavigation::revealClick(Stacklet& control)
{
    const int32_t top = view::topItem(control);
    // A click that did not scroll one step (it missed the arrow, or the
    // container changed the items meanwhile) ends the walk.
    if (m_item < 1 || (m_expectedTop != 0 && top != m_expectedTop))
        return std::nullopt;
    // Scrolling moves one item per click and never past the focused item:
    // the first shown item only comes closer to it, and the walk ends when
    // it is there at the latest.
    if (m_item < top) {
        m_expectedTop = top - 1;
        return arrowClick(control, view::ArrowKind::Up);
    }
    // The first shown item is as far up as scrolling brings it: an item area
    // too low to hold it whole shows as much of it as it can.
    if (m_item == top)
        return std::nullopt;
    const std::optional<view::ItemView> item = view::item(control, m_item);
    if (!item || item->wholly)
        return std::nullopt;
    m_expectedTop = top + 1;
    return arrowClick(control, view::ArrowKind::Down);
}

std::optional<Point> KeyboardNavigation::nextClick(Stacklet& control)
{
    followGroup(control);
    switch (m_goal) {
    case Goal::None:
        return std::nullopt;
    case Goal::Header: {
        aim(Goal::None);
        const std::optional<Rect> header = view::headerRect(control, m_header);
        return header ? clickPoint(control, *header) : std::nullopt;
    }
    case Goal::Reveal:
    case Goal::Click: {
        if (std::optional<Point> scroll = revealClick(control))
            return scroll;
        const bool click = m_goal == Goal::Click;
        aim(Goal::None);
        if (click) {
            const std::optional<view::ItemView> item = view::item(control, m_item);
            if (item && item->painted)
                return clickPoint(control, item->hitRect);
        }
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace stacklet
