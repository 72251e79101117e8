/*
 * Creates and looks up groups; each new group copies the button height held at that moment, so the
 * height has to be set first.
 */
#include "model/Menus.h"

namespace stacklet {

std::shared_ptr<Shelf> Menus::Add(const std::string& sCaption, int32_t lIndex, PictureBox* picMenu)
{
    auto group = std::make_shared<Shelf>();
    group->setCaption(sCaption);
    group->setIndex(lIndex);
    group->setControl(picMenu);
    group->setButtonHeight(m_ButtonHeight);
    m_Groups.insertByNumber(group, lIndex);
    return group;
}

std::string Menus::Caption(int32_t lIndex) const
{
    // A number without a group reads as an empty caption; setCaption ignores it likewise.
    const Shelf* group = Item(lIndex);
    return group ? group->Caption() : std::string();
}

void Menus::setCaption(int32_t lIndex, const std::string& value)
{
    if (Shelf* group = Item(lIndex))
        group->setCaption(value);
}

int32_t Menus::TotalMenuItems() const
{
    int32_t total = 0;
    for (const auto& group : m_Groups)
        total += group->MenuItemCount();
    return total;
}

} // namespace stacklet
