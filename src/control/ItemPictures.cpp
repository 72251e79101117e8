// Item pictures, set directly or fetched from an address. A download is
// named after the item addressed when it was requested (group digit, then
// item number), and its completion puts the picture into whatever item then
// has those numbers.

#include "control/StackletPrivate.h"

#include "model/Menus.h"
#include "stacklet/platform/Variant.h"

namespace stacklet {

namespace {

constexpr int32_t ReadTypePicture = 0;

} // namespace

Picture StackletPrivate::MenuItemIcon() const
{
    const MenuItem* item = currentItem();
    return item ? item->Button() : Picture();
}

void StackletPrivate::setMenuItemIcon(const Picture& value)
{
    if (MenuItem* item = currentItem())
        item->setButton(value);
    // While loading, the one cache rebuild at the end of the load shows it.
    if (!m_IsLoading) {
        UpdateCacheForIcon();
        UserControl_Paint();
    }
    propertyChanged("MenuItemIcon");
}

std::string StackletPrivate::MenuItemPictureURL() const
{
    const MenuItem* item = currentItem();
    return item ? item->PictureURL() : std::string();
}

void StackletPrivate::setMenuItemPictureURL(const std::string& value)
{
    if (MenuItem* item = currentItem())
        item->setPictureURL(value);
    // Requested whether or not the item exists; a request that cannot start
    // (an empty or malformed address) has no completion and is not reported.
    const std::string downloadName = std::to_string(m_MenuCur) + std::to_string(m_MenuItemCur);
    (void)m_site.asyncRead(value, ReadTypePicture, downloadName);
    propertyChanged("MenuItemPictureURL");
}

void StackletPrivate::UserControl_AsyncReadComplete(const AsyncProperty& property)
{
    const auto keepAlive = shared_from_this();
    // The cursor fields are borrowed to address the item; the public cursor
    // setters stay shut meanwhile, so the application sees no change.
    m_ApplyingDownload = true;
    const int32_t rememberedMenu = m_MenuCur;
    const int32_t rememberedItem = m_MenuItemCur;
    const std::string_view name = property.PropertyName;
    // A number out of the 32-bit range overflows: that step is skipped.
    (void)toLong(Variant(Val(name.substr(0, 1))), m_MenuCur);
    (void)toLong(Variant(Val(name.size() > 1 ? name.substr(1) : std::string_view())), m_MenuItemCur);
    if (property.Value.ok())
        setMenuItemIcon(property.Value.value());
    m_MenuCur = rememberedMenu;
    m_MenuItemCur = rememberedItem;
    m_ApplyingDownload = false;
}

} // namespace stacklet
