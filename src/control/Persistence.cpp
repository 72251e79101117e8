// The new-instance defaults and the property bag: what a container stores
// with its form, entry by entry, in the order written. Both loading paths
// drive the public properties with IsLoading set, so nothing paints until
// the load ends; every read converts the stored value to the type it feeds,
// and a value that does not convert leaves that one step out.

#include "control/StackletPrivate.h"

#include "model/Menus.h"
#include "persist/BagKeys.h"
#include "stacklet/platform/Variant.h"

#include <string>
#include <type_traits>

namespace stacklet {

namespace {

constexpr int32_t HeaderHeight = 18;
constexpr float CacheStartHeight = 69;

// The runtime's conversion to the type of the property a stored value feeds.
template <typename T>
DispStatus convert(const Variant& value, T& out)
{
    if constexpr (std::is_same_v<T, int32_t>)
        return toLong(value, out);
    else if constexpr (std::is_same_v<T, int16_t>)
        return toInteger(value, out);
    else if constexpr (std::is_same_v<T, bool>)
        return toBoolean(value, out);
    else if constexpr (std::is_same_v<T, std::string>)
        return toText(value, out);
    else
        return toPicture(value, out);
}

// Reads a value and hands it to a setter, or skips the setter when it does not convert.
template <typename T, typename Setter>
void readInto(const PropertyBag& bag, std::string_view key, const Variant& fallback, Setter&& setter)
{
    T value{};
    if (convert(bag.ReadProperty(key, fallback), value) == DispStatus::Ok)
        setter(value);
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
    m_IsLoading = true;
    m_PersistPictures = ProbeContainer();
    m_picMenu.setBackColor(SystemColor::ButtonShadow);
    m_MenuItemCur = 1;
    m_MenuItemsMax = 1;
    readInto<Picture>(bag, "MenuItemIcon0", Variant(Picture()), [&](const Picture& p) { m_DefaultItemIcon = p; });
    InitDefaultIcon();
    // The user control's width is in the container's units here; the resize
    // that follows the read sets the cache to the surface's width.
    m_picCache.setWidth(m_UserControl.Width());
    m_picCache.setHeight(CacheStartHeight);
    m_picCache.setBackColor(SystemColor::ButtonShadow);
    m_Menus->setButtonHeight(HeaderHeight);
    readInto<int32_t>(bag, "MenusMax", Variant(int32_t{1}), [&](int32_t v) { setMenusMax(v); });
    std::string lostItem;

    // The cursor fields are the loop counters, so each setter addresses the group and item read.
    for (m_MenuCur = 1; m_MenuCur <= m_MenusMax; ++m_MenuCur) {
        const int32_t g = m_MenuCur;
        setMenuCur(g);
        readInto<std::string>(bag, BagKeys::group("MenuCaption", g), Variant("Menu"),
                              [&](const std::string& s) { m_MenuCaption = s; });
        setMenuCaption(std::string(m_MenuCaption));
        readInto<int32_t>(bag, BagKeys::group("MenuItemsMax", g), Variant(int32_t{1}),
                          [&](int32_t v) { setMenuItemsMax(v); });
        const int32_t rememberedItem = m_MenuItemCur;
        const Shelf* group = m_Menus->Item(g);
        const int32_t count = group ? group->MenuItemCount() : 0;
        for (m_MenuItemCur = 1; m_MenuItemCur <= count; ++m_MenuItemCur) {
            const int32_t i = m_MenuItemCur;
            if (m_PersistPictures)
                readInto<Picture>(bag, BagKeys::item("MenuItemIcon", g, i), Variant(m_DefaultItemIcon),
                                  [&](const Picture& p) { setMenuItemIcon(p); });
            else
                readInto<std::string>(bag, BagKeys::item("MenuItemPictureURL", g, i), Variant(""),
                                      [&](const std::string& s) { setMenuItemPictureURL(s); });
            if (!m_PersistPictures && lostItem.empty() && bag.find(BagKeys::item("MenuItemIcon", g, i)))
                lostItem = "the picture of item " + std::to_string(i) + " of group " + std::to_string(g) +
                           " in the properties read is not read, nor any other";
            readInto<std::string>(bag, BagKeys::item("MenuItemCaption", g, i), Variant("Item"),
                                  [&](const std::string& s) { setMenuItemCaption(s); });
            readInto<std::string>(bag, BagKeys::item("MenuItemKey", g, i), Variant(""),
                                  [&](const std::string& s) { setMenuItemKey(s); });
            readInto<std::string>(bag, BagKeys::item("MenuItemTag", g, i), Variant(""),
                                  [&](const std::string& s) { setMenuItemTag(s); });
        }
        m_MenuItemCur = rememberedItem;
    }

    readInto<int32_t>(bag, "MenuCur", Variant(int32_t{1}), [&](int32_t v) { m_MenuCur = v; });
    setMenuItemCur(1);
    // The start-up group wins over the stored current group.
    readInto<int32_t>(bag, "MenuStartup", Variant(int32_t{1}), [&](int32_t v) { m_MenuStartup = v; });
    setMenuStartup(m_MenuStartup);
    setMenuCur(m_MenuStartup);
    readInto<int32_t>(bag, "WhatsThisHelpID", Variant(int32_t{0}), [&](int32_t v) { m_WhatsThisHelpID = v; });
    readInto<std::string>(bag, "ToolTipText", Variant(""), [&](const std::string& s) { m_ToolTipText = s; });
    readInto<int16_t>(bag, "MousePointer", Variant(int16_t{0}), [&](int16_t v) { m_MousePointer = v; });
    readInto<bool>(bag, "Enabled", Variant(false), [&](bool v) { m_Enabled = v; });
    readInto<bool>(bag, "AutoRedraw", Variant(false), [&](bool v) { m_AutoRedraw = v; });
    readInto<bool>(bag, "ClipControls", Variant(false), [&](bool v) { m_ClipControls = v; });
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
    bag.WriteProperty("Enabled", Variant(m_Enabled), Variant(false));
    bag.WriteProperty("ToolTipText", Variant(m_ToolTipText), Variant(""));
    bag.WriteProperty("WhatsThisHelpID", Variant(m_WhatsThisHelpID), Variant(int32_t{0}));
    bag.WriteProperty("MenusMax", Variant(m_MenusMax), Variant(int32_t{1}));
    bag.WriteProperty("MenuCur", Variant(m_MenuCur), Variant(int32_t{1}));
    bag.WriteProperty("MenuStartup", Variant(m_MenuStartup), Variant(int32_t{1}));

    // The cursors are stepped directly to address each group and item through
    // the getters, and put back afterwards: no setter runs.
    const int32_t rememberedMenu = m_MenuCur;
    for (m_MenuCur = 1; m_MenuCur <= m_MenusMax; ++m_MenuCur) {
        const int32_t g = m_MenuCur;
        const Shelf* group = m_Menus->Item(g);
        if (!group)
            continue;
        bag.WriteProperty(BagKeys::group("MenuCaption", g), Variant(group->Caption()), Variant("Menu"));
        bag.WriteProperty(BagKeys::group("MenuItemsMax", g), Variant(group->MenuItemCount()), Variant(int32_t{1}));
        const int32_t rememberedItem = m_MenuItemCur;
        for (m_MenuItemCur = 1; m_MenuItemCur <= group->MenuItemCount(); ++m_MenuItemCur) {
            const int32_t i = m_MenuItemCur;
            if (m_PersistPictures)
                bag.WriteProperty(BagKeys::item("MenuItemIcon", g, i), Variant(MenuItemIcon()), Variant(Picture()));
            else
                bag.WriteProperty(BagKeys::item("MenuItemPictureURL", g, i), Variant(MenuItemPictureURL()),
                                  Variant(""));
            // A picture put directly (not downloaded) has no address to stand for it.
            if (!m_PersistPictures && lostItem.empty() && MenuItemPictureURL().empty() &&
                !(MenuItemIcon() == m_DefaultItemIcon) && MenuItemIcon().hasImage())
                lostItem = "the picture of item " + std::to_string(i) + " of group " + std::to_string(g) +
                           " is not written, nor any other put directly";
            bag.WriteProperty(BagKeys::item("MenuItemCaption", g, i), Variant(MenuItemCaption()), Variant("Item"));
            bag.WriteProperty(BagKeys::item("MenuItemKey", g, i), Variant(MenuItemKey()), Variant(""));
            bag.WriteProperty(BagKeys::item("MenuItemTag", g, i), Variant(MenuItemTag()), Variant(""));
        }
        m_MenuItemCur = rememberedItem;
    }
    m_MenuCur = rememberedMenu;

    bag.WriteProperty("MenuItemIcon0", Variant(m_DefaultItemIcon), Variant(m_DefaultItemIcon));
    bag.WriteProperty("MousePointer", Variant(m_MousePointer), Variant(int16_t{0}));
    bag.WriteProperty("AutoRedraw", Variant(m_AutoRedraw), Variant(false));
    bag.WriteProperty("ClipControls", Variant(m_ClipControls), Variant(false));
    if (!lostItem.empty())
        warnPicturesLost(lostItem);
}

} // namespace stacklet
