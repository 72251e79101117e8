#pragma once
// The items of one group, in display order, and the item a press began on.

#include "model/Collection.h"
#include "model/MenuItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace stacklet {

class MenuItems {
public:
    // Creates an item and inserts it by number; the item is returned also when
    // the insertion failed (it is then in no collection).
    std::shared_ptr<MenuItem> Add(const std::string& sCaption, int32_t lIndex, int32_t lButtonHeight,
                                  const Picture& picIcon);
    void Delete(int32_t lIndex);
    [[nodiscard]] MenuItem* Item(int32_t lIndex) const { return m_Items.item(lIndex); }
    [[nodiscard]] int32_t Count() const { return m_Items.count(); }
    [[nodiscard]] const Collection<MenuItem>& Items() const { return m_Items; }

    [[nodiscard]] int32_t PressedItem() const { return m_PressedItem; }

    // Paints every item; true when the last one reported nothing cut off.
    bool Paint(int32_t lTopMenuItemDisplayed, int32_t lIconStart, int32_t lMenuCur, int32_t lClipY);
    // Runs every item through its border state machine; the item number hit (see the input code).
    int32_t MouseProcess(int16_t iMousePosition, int32_t x, int32_t y);

private:
    // A move that stays in the item the last move hit, over no other item's
    // rectangle, with every item's border as that move left it, changes no
    // item: the item, or null when the move may change one.
    [[nodiscard]] const MenuItem* stillHovered(Point at) const;
    void rememberMove(std::optional<Point> at);

    Collection<MenuItem> m_Items;
    int32_t m_PressedItem{0};
    std::shared_ptr<uint64_t> m_HitRevision{std::make_shared<uint64_t>(0)};
    // The item the last move hit alone, while the revision stays the one
    // it was found at; null when the last event was not such a move.
    const MenuItem* m_Hovered{nullptr};
    uint64_t m_HoveredAt{0};
};

} // namespace stacklet
