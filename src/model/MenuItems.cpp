/*
 * Inserts and removes a group's items, counting each successful change in the revision its items
 * share.
 */
#include "model/MenuItems.h"

namespace stacklet {

std::shared_ptr<MenuItem> MenuItems::Add(const std::string& sCaption, int32_t lIndex, int32_t lButtonHeight,
                                         const Picture& picIcon)
{
    auto item = std::make_shared<MenuItem>();
    item->setCaption(sCaption);
    item->setIndex(lIndex);
    item->setButtonHeight(lButtonHeight);
    item->setButton(picIcon);
    // A rejected number, such as 5 with two items present, leaves the item without the counter.
    if (m_Items.insertByNumber(item, lIndex)) {
        item->setHitRevision(m_HitRevision);
        ++*m_HitRevision;
    }
    return item;
}

void MenuItems::Delete(int32_t lIndex)
{
    if (m_Items.remove(lIndex))
        ++*m_HitRevision;
}

} // namespace stacklet
