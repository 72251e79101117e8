// The new-instance defaults and the property bag: what a container stores
// with its form, entry by entry, in the order written. Both loading paths
// drive the public properties with IsLoading set, so nothing paints until
// the load ends; every read converts the stored value to the type it feeds,
// and a value that does not convert leaves that one step out.

#include "control/StackletPrivate.h"

#include "control/ControlMembers.h"
#include "model/Menus.h"
#include "stacklet/platform/Variant.h"

#include <optional>
#include <string>

namespace stacklet {

namespace {

constexpr int32_t HeaderHeight = 18;
constexpr float CacheStartHeight = 69;

// The row's entry for group g and item i, converted to the row's type;
// nothing when the stored value does not convert (that one step is left out).
std::optional<Variant> readEntry(const PropertyBag& bag, const MemberRow& row, const StackletPrivate& control,
                                 int32_t g = 0, int32_t i = 0)
{
    const Variant stored = bag.ReadProperty(bagKeyOf(row, g, i), defaultValue(row, row.bag.readDefault, control));
    Variant converted;
    if (convertTo(stored, row.info.type, converted) != DispStatus::Ok)
        return std::nullopt;
    return converted;
}

// Whether a container that stores pictures (or not) keeps the row's entry.
bool keptBy(const MemberRow& row, bool persistPictures)
{
    switch (row.bag.condition) {
    case BagCondition::Pictures:
        return persistPictures;
    case BagCondition::Addresses:
        return !persistPictures;
    case BagCondition::Always:
        break;
    }
    return true;
}

} // namespace

bool StackletPrivate::ProbeContainer()
{
    // Containers that accept an empty Parent on the extender store pictures;
    // the others store the addresses pictures are downloaded from.
    Dispatch* extender = m_site.extender();
    return extender && putPropertyRef(*extender, "Parent", Variant::nothing()) == DispStatus::Ok;
}

void StackletPrivate::warnPicturesLost(const std::string& what)
{
    if (m_warnedPicturesLost || m_PersistPictures || m_site.extender())
        return;
    m_warnedPicturesLost = true;
    m_site.warning("the container has no extender, so its forms keep picture addresses only: " + what +
                   " (a container keeps pictures through an extender that accepts Parent put by reference)");
}

void StackletPrivate::InitDefaultIcon()
{
    if (m_DefaultItemIcon.isNothing())
        m_DefaultItemIcon = m_UserControl.Picture();
    m_UserControl.setPicture(LoadPicture());
}

void StackletPrivate::UserControl_InitProperties()
{
    m_paints.enter(Entry::Settles);
    const auto keepAlive = shared_from_this();
    m_IsLoading = true;
    m_PersistPictures = ProbeContainer();
    m_Menus->setButtonHeight(HeaderHeight);
    m_Enabled = false;
    m_ToolTipText.clear();
    m_WhatsThisHelpID = 0;
    m_MenuCaption = "Menu";
    m_MenuItemCaption = "Item";
    m_MenuItemCur = 1;
    m_MenuItemsMax = 1;
    InitDefaultIcon();
    m_picCache.setWidth(m_picMenu.Width());
    m_picCache.setHeight(CacheStartHeight);
    m_picCache.setBackColor(SystemColor::ButtonShadow);
    m_picMenu.setBackColor(SystemColor::ButtonShadow);
    setMenusMax(1);
    setMenuCur(1);
    setMenuStartup(1);
    m_MousePointer = 0;
    m_AutoRedraw = false;
    m_ClipControls = false;
    SetupCache();
    m_IsLoading = false;
}

void StackletPrivate::UserControl_ReadProperties(const PropertyBag& bag)
{
    m_paints.enter(Entry::Settles);
    const auto keepAlive = shared_from_this();
    // Runs `apply` with the row's converted entry, or skips it.
    const auto readInto = [&](const MemberRow& row, int32_t g, int32_t i, auto&& apply) {
        if (const std::optional<Variant> value = readEntry(bag, row, *this, g, i))
            apply(*value);
    };
    m_IsLoading = true;
    m_PersistPictures = ProbeContainer();
    m_picMenu.setBackColor(SystemColor::ButtonShadow);
    m_MenuItemCur = 1;
    m_MenuItemsMax = 1;
    readInto(storedRow("MenuItemIcon0"), 0, 0, [&](const Variant& v) { m_DefaultItemIcon = *v.get<Picture>(); });
    InitDefaultIcon();
    // The user control's width is in the container's units here; the resize
    // that follows the read sets the cache to the surface's width.
    m_picCache.setWidth(m_UserControl.Width());
    m_picCache.setHeight(CacheStartHeight);
    m_picCache.setBackColor(SystemColor::ButtonShadow);
    m_Menus->setButtonHeight(HeaderHeight);
    readInto(rowOf(Property::MenusMax), 0, 0, [&](const Variant& v) { setMenusMax(*v.get<int32_t>()); });
    std::string lostItem;

    // The cursor fields are the loop counters, so each setter addresses the group and item read.
    for (m_MenuCur = 1; m_MenuCur <= m_MenusMax; ++m_MenuCur) {
        const int32_t g = m_MenuCur;
        setMenuCur(g);
        readInto(rowOf(Property::MenuCaption), g, 0, [&](const Variant& v) { m_MenuCaption = *v.get<std::string>(); });
        setMenuCaption(std::string(m_MenuCaption));
        readInto(rowOf(Property::MenuItemsMax), g, 0, [&](const Variant& v) { setMenuItemsMax(*v.get<int32_t>()); });
        const int32_t rememberedItem = m_MenuItemCur;
        const Shelf* group = m_Menus->Item(g);
        const int32_t count = group ? group->MenuItemCount() : 0;
        for (m_MenuItemCur = 1; m_MenuItemCur <= count; ++m_MenuItemCur) {
            const int32_t i = m_MenuItemCur;
            for (const MemberRow* row : bagRows(BagPlace::Item))
                if (keptBy(*row, m_PersistPictures))
                    readInto(*row, g, i, [&](const Variant& v) { row->bag.read(*this, v); });
            if (!m_PersistPictures && lostItem.empty() && bag.find(bagKey(Property::MenuItemIcon, g, i)))
                lostItem = "the picture of item " + std::to_string(i) + " of group " + std::to_string(g) +
                           " in the properties read is not read, nor any other";
        }
        m_MenuItemCur = rememberedItem;
    }

    readInto(rowOf(Property::MenuCur), 0, 0, [&](const Variant& v) { m_MenuCur = *v.get<int32_t>(); });
    setMenuItemCur(1);
    // The start-up group wins over the stored current group.
    readInto(rowOf(Property::MenuStartup), 0, 0, [&](const Variant& v) { m_MenuStartup = *v.get<int32_t>(); });
    setMenuStartup(m_MenuStartup);
    setMenuCur(m_MenuStartup);
    // The standard properties and AutoRedraw go straight into their fields.
    for (const BagPlace place : {BagPlace::Head, BagPlace::Tail})
        for (const MemberRow* row : bagRows(place))
            if (row->bag.read)
                readInto(*row, 0, 0, [&](const Variant& v) { row->bag.read(*this, v); });
    SetupCache();
    m_IsLoading = false;
    if (!lostItem.empty())
        warnPicturesLost(lostItem);
}

void StackletPrivate::UserControl_WriteProperties(PropertyBag& bag)
{
    m_paints.enter(Entry::Settles);
    const auto keepAlive = shared_from_this();
    std::string lostItem;
    const auto write = [&](const MemberRow& row, int32_t g, int32_t i) {
        const Variant value = row.bag.written ? row.bag.written(*this) : row.get(*this);
        bag.WriteProperty(bagKeyOf(row, g, i), value, defaultValue(row, row.bag.writeDefault, *this));
    };
    for (const MemberRow* row : bagRows(BagPlace::Head))
        write(*row, 0, 0);

    // The cursors are stepped directly to address each group and item through
    // the getters, and put back afterwards: no setter runs.
    const int32_t rememberedMenu = m_MenuCur;
    for (m_MenuCur = 1; m_MenuCur <= m_MenusMax; ++m_MenuCur) {
        const int32_t g = m_MenuCur;
        const Shelf* group = m_Menus->Item(g);
        if (!group)
            continue;
        for (const MemberRow* row : bagRows(BagPlace::Group))
            write(*row, g, 0);
        const int32_t rememberedItem = m_MenuItemCur;
        for (m_MenuItemCur = 1; m_MenuItemCur <= group->MenuItemCount(); ++m_MenuItemCur) {
            const int32_t i = m_MenuItemCur;
            for (const MemberRow* row : bagRows(BagPlace::Item))
                if (keptBy(*row, m_PersistPictures))
                    write(*row, g, i);
            // A picture put directly (not downloaded) has no address to stand for it.
            if (!m_PersistPictures && lostItem.empty() && MenuItemPictureURL().empty() &&
                !(MenuItemIcon() == m_DefaultItemIcon) && MenuItemIcon().hasImage())
                lostItem = "the picture of item " + std::to_string(i) + " of group " + std::to_string(g) +
                           " is not written, nor any other put directly";
        }
        m_MenuItemCur = rememberedItem;
    }
    m_MenuCur = rememberedMenu;

    for (const MemberRow* row : bagRows(BagPlace::Tail))
        write(*row, 0, 0);
    if (!lostItem.empty())
        warnPicturesLost(lostItem);
}

} // namespace stacklet
