// Item pictures, set directly or fetched from an address. A download is
// named after the item addressed when it was requested (group digit, then
// item number), and its completion puts the picture into whatever item then
// has those numbers.

#include "control/StackletPrivate.h"

#include "model/Menus.h"
#include "stacklet/platform/PictureBudget.h"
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

// The pictures the items hold besides `replaced`'s, each counted once, then
// `value`. The default icon does not count: it is one picture, the built-in
// one or the form's, held whatever the items hold. While a form is read, the
// items from `replaced` on still hold what they held before it and are read
// next, so only those before it count; then every entry the form reader
// admitted (it holds each control's entries to the same budget) fits here.
Status StackletPrivate::admitItemIcon(const MenuItem* replaced, const Picture& value) const
{
    if (value == m_DefaultItemIcon)
        return {};
    // Counting a shared picture as often as items hold it gives no less than
    // the budget's own sum below: within the budget, that sum is too.
    uint64_t most = pictureCost(value);
    for (int32_t g = 1; g <= m_Menus->Count(); ++g) {
        const Shelf* group = m_Menus->Item(g);
        for (int32_t i = 1; group && i <= group->MenuItemCount(); ++i)
            if (const MenuItem* item = group->MenuItemItem(i);
                item && item != replaced && item->Button() != m_DefaultItemIcon)
                most += pictureCost(item->Button());
    }
    if (most <= PictureBudgetBytes)
        return {};
    PictureBudget budget;
    for (int32_t g = 1; g <= m_Menus->Count(); ++g) {
        const Shelf* group = m_Menus->Item(g);
        for (int32_t i = 1; group && i <= group->MenuItemCount(); ++i) {
            const MenuItem* item = group->MenuItemItem(i);
            if (item == replaced && m_IsLoading)
                return budget.admit(value);
            if (item && item != replaced && item->Button() != m_DefaultItemIcon)
                budget.hold(item->Button());
        }
    }
    return budget.admit(value);
}

void StackletPrivate::setMenuItemIcon(const Picture& value)
{
    (void)replaceMenuItemIcon(value);
}

Status StackletPrivate::replaceMenuItemIcon(const Picture& value)
{
    // A repaint still put off may stay so: the icon changes one cache cell.
    m_paints.enter(Entry::Keeps);
    if (MenuItem* item = currentItem()) {
        if (Status admitted = admitItemIcon(item, value); !admitted)
            return admitted;
        item->setButton(value);
    }
    // While loading, the one cache rebuild at the end of the load shows it.
    if (!m_IsLoading)
        repaintAfterCellChanges(1);
    propertyChanged(Property::MenuItemIcon);
    return {};
}

std::string StackletPrivate::MenuItemPictureURL() const
{
    const MenuItem* item = currentItem();
    return item ? item->PictureURL() : std::string();
}

void StackletPrivate::setMenuItemPictureURL(const std::string& value)
{
    m_paints.enter(Entry::Settles);
    if (MenuItem* item = currentItem())
        item->setPictureURL(value);
    // Requested whether or not the item exists; a request that cannot start
    // (an empty or malformed address) has no completion and is not reported.
    const std::string downloadName = std::to_string(m_MenuCur) + std::to_string(m_MenuItemCur);
    (void)m_site.asyncRead(value, ReadTypePicture, downloadName);
    propertyChanged(Property::MenuItemPictureURL);
}

void StackletPrivate::UserControl_AsyncReadComplete(const AsyncProperty& property)
{
    const auto keepAlive = shared_from_this();
    m_paints.enter(Entry::Settles);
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
