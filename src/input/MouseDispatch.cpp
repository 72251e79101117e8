// One mouse event through the menu: headers are tested on a press, every item
// of the current group runs its border state machine on every event (except a
// press that hit a header), and both arrows of the group run on every event.
// A move skips what it provably leaves as it is: every item while the pointer
// stays in the one hovered, and hidden arrows.

#include "input/ItemTransitions.h"
#include "input/MoveShortcut.h"
#include "model/Menus.h"
#include "model/MouseCodes.h"

#include <algorithm>
#include <optional>

namespace stacklet {

namespace {

// True when some point lies in both (an empty rectangle holds none).
bool overlap(const Rect& a, const Rect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

using MousePosition::Move;
using MousePosition::Press;
using MousePosition::Release;

int32_t Menus::MouseProcess(int16_t iMousePosition, int32_t x, int32_t y, int32_t& lHitType)
{
    int32_t result = 0;
    bool headerHit = false;
    // Headers are tested whatever MenuCur names, so a press on one makes its
    // group current even when no group is.
    if (iMousePosition == Press) {
        if (const int32_t h = IsMenuButtonClicked(x, y); h != 0) {
            result = h;
            lHitType = HitType::Header;
            headerHit = true;
        }
    }
    // The items and arrows are the current group's: without one there are none.
    Shelf* group = m_Groups.item(m_MenuCur);
    if (!group)
        return result;
    if (!headerHit) {
        // A press or a move only updates the borders; only a release reports an item.
        const int32_t r = group->menuItems().MouseProcess(iMousePosition, x, y);
        if (iMousePosition == Release && r > 0) {
            result = r;
            lHitType = HitType::Item;
        }
    }
    // The scroll, with its animation and repaint, is over before this returns.
    const int32_t arrow = group->MouseProcessForArrows(iMousePosition, x, y);
    if (arrow == ArrowClick::Up) {
        ScrollItemsUp();
        lHitType = HitType::UpArrow;
    } else if (arrow == ArrowClick::Down) {
        ScrollItemsDown();
        lHitType = HitType::DownArrow;
    }
    return result;
}

int32_t Menus::IsMenuButtonClicked(int32_t ptX, int32_t ptY) const
{
    for (const auto& group : m_Groups)
        if (group->IsMenuSelected(ptX, ptY))
            return group->Index();
    return 0;
}

bool Shelf::IsMenuSelected(int32_t ptX, int32_t ptY) const
{
    return PtInRect(m_HeaderRect, Point{ptX, ptY});
}

int32_t MenuItems::MouseProcess(int16_t iMousePosition, int32_t x, int32_t y)
{
    // Every item is visited on every event, so the item hovered before is
    // erased in the same pass that raises the new one; the last hit wins.
    const Point at{x, y};
    if (iMousePosition == Move) {
        if (const MenuItem* hovered = stillHovered(at))
            return hovered->Index();
    }
    int32_t answer = 0;
    for (const auto& item : m_Items) {
        // Most items change nothing (on a move, all but the one entered and
        // the one left): only those that do run their hit test, which draws.
        if (!item->IsPainted())
            continue;
        const bool hit = PtInRect(item->HitRect(), at);
        const bool changes =
            !ItemTransitions::outcomeOf(iMousePosition, hit, item->State(), item->IsPressed()).changesNothing();
        if (changes ? !item->HitTest(iMousePosition, x, y) : !hit)
            continue;
        if (iMousePosition == Release) {
            if (item->Index() == m_PressedItem)
                answer = item->Index();
        } else {
            answer = item->Index();
        }
        if (iMousePosition == Press)
            m_PressedItem = item->Index();
    }
    // A release ends the press whether or not it completed a click.
    if (iMousePosition == Release)
        m_PressedItem = 0;
    rememberMove(iMousePosition == Move ? std::optional<Point>{at} : std::nullopt);
    return answer;
}

const MenuItem* MenuItems::stillHovered(Point at) const
{
    if (!m_Hovered || m_HoveredAt != *m_HitRevision || !MoveShortcut::enabled.load(std::memory_order_relaxed))
        return nullptr;
    return PtInRect(m_Hovered->HitRect(), at) ? m_Hovered : nullptr;
}

void MenuItems::rememberMove(std::optional<Point> at)
{
    m_Hovered = nullptr;
    if (!at)
        return;
    // The painted item the move hit, when it hit only one and every other
    // painted item is idle: a move that changes no state of an unhit item.
    const MenuItem* hit = nullptr;
    for (const auto& item : m_Items) {
        if (!item->IsPainted())
            continue;
        if (PtInRect(item->HitRect(), *at)) {
            if (hit)
                return;
            hit = item.get();
        } else if (item->State() != Border::None) {
            return;
        }
    }
    // Its own answer to a move within it must be nothing too (a border is
    // shown, which a move within leaves).
    if (!hit || !ItemTransitions::outcomeOf(Move, true, hit->State(), hit->IsPressed()).changesNothing())
        return;
    // Anywhere in its rectangle it stays the only item hit only when no
    // other painted rectangle shares a pixel with it.
    const Rect& mine = hit->HitRect();
    for (const auto& item : m_Items)
        if (item.get() != hit && item->IsPainted() && overlap(mine, item->HitRect()))
            return;
    m_Hovered = hit;
    m_HoveredAt = *m_HitRevision;
}

} // namespace stacklet
