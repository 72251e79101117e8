// The menu and item properties and their two cursors: MenuCur names the
// current group, MenuItemCur an item of it. Each setter skips the steps whose
// group or item does not exist and goes on with the next one.

#include "control/StackletPrivate.h"

#include "model/Menus.h"

#include <limits>

namespace stacklet {

namespace {

constexpr int32_t MaxMenus = 6;
constexpr int32_t MaxMenuItems = 10;

} // namespace

void StackletPrivate::setMenusMax(int32_t value)
{
    m_paints.enter(Entry::Settles);
    if (value < 0 || value > MaxMenus) {
        reportRange("MenusMax must be between 0 and 6");
        return;
    }
    m_UserControl.setScaleMode(ScaleModes::Pixels);
    if (value > m_MenusMax) {
        // The cursor itself counts the new groups, so that the caption setter
        // addresses each of them; the model's own current group is untouched.
        const int32_t remembered = m_MenuCur;
        for (m_MenuCur = m_MenusMax + 1; m_MenuCur <= value; ++m_MenuCur) {
            const int32_t n = m_MenuCur;
            m_Menus->Add("", n, &m_picMenu);
            setMenuCaption("Menu" + std::to_string(n));
            // The group gets its item after the caption's repaint, which runs
            // with the model as it stands now.
            m_paints.settle();
            if (Shelf* group = m_Menus->Item(n)) {
                group->setUpBitmap(m_imgUp.Picture());
                group->setDownBitmap(m_imgDown.Picture());
                group->setImageCache(&m_picCache);
                group->AddMenuItem("Item", 1, m_DefaultItemIcon);
            }
        }
        m_MenuCur = remembered;
    } else if (value < m_MenusMax) {
        for (int32_t n = m_MenusMax; n >= value + 1; --n) {
            m_Menus->Delete(n);
            if (value < m_MenuCur) {
                setMenuCur(value);
                // Its repaint runs before the next group goes.
                m_paints.settle();
            }
        }
    }
    m_MenusMax = value;
    m_Menus->setNumberOfMenusChanged(true);
    SetupCache();
    UserControl_Paint();
    propertyChanged(Property::MenusMax);
}

void StackletPrivate::setMenuCur(int32_t value)
{
    m_paints.enter(Entry::Settles);
    if (m_ApplyingDownload)
        return;
    m_MenuCur = value;
    m_MenuItemCur = 1;
    m_Menus->setMenuCur(value);
    if (Shelf* group = currentGroup()) {
        m_MenuItemsMax = group->MenuItemCount();
        // Repaints: the paint sees the new current group and slides the headers.
        setMenuCaption(group->Caption());
    }
    propertyChanged(Property::MenuCur);
}

void StackletPrivate::setMenuStartup(int32_t value)
{
    m_paints.enter(Entry::Settles);
    m_MenuStartup = value;
    propertyChanged(Property::MenuStartup);
}

void StackletPrivate::setMenuCaption(const std::string& value)
{
    // A slide waiting (a MenuCur put's) prints no caption: it may run after
    // the change, before the repaint asked for here. Any other repaint
    // prints the caption as it stands, and runs first.
    const bool behindSlide = m_paints.slideWaiting();
    m_paints.enter(behindSlide ? Entry::Keeps : Entry::Settles);
    m_MenuCaption = value;
    if (Shelf* group = currentGroup())
        group->setCaption(value);
    if (behindSlide)
        m_paints.requestCovering();
    else
        UserControl_Paint();
    propertyChanged(Property::MenuCaption);
}

const std::string& StackletPrivate::MenuItemCaption()
{
    if (const MenuItem* item = currentItem())
        m_MenuItemCaption = item->Caption();
    return m_MenuItemCaption;
}

void StackletPrivate::setMenuItemCaption(const std::string& value)
{
    // A shown box is erased again by the paint's first step, with nothing
    // drawn between: unless a listener sees the first erase, it is skipped,
    // and so are the pixels of the repaints still put off.
    const bool erasedByPaint = m_paints.mayWait();
    m_paints.enter(Entry::Discards);
    if (MenuItem* item = currentItem())
        item->setCaption(value);
    m_MenuItemCaption = value;
    if (!m_IsLoading) {
        if (!erasedByPaint)
            m_picMenu.Cls();
        m_Menus->pictureLost();
        UserControl_Paint();
    }
    propertyChanged(Property::MenuItemCaption);
}

std::string StackletPrivate::MenuItemKey() const
{
    const MenuItem* item = currentItem();
    return item ? item->Key() : std::string();
}

void StackletPrivate::setMenuItemKey(const std::string& value)
{
    m_paints.enter(Entry::Settles);
    if (MenuItem* item = currentItem())
        item->setKey(value);
    propertyChanged(Property::MenuItemKey);
}

std::string StackletPrivate::MenuItemTag() const
{
    const MenuItem* item = currentItem();
    return item ? item->Tag() : std::string();
}

void StackletPrivate::setMenuItemTag(const std::string& value)
{
    m_paints.enter(Entry::Settles);
    if (MenuItem* item = currentItem())
        item->setTag(value);
    propertyChanged(Property::MenuItemTag);
}

void StackletPrivate::setMenuItemsMax(int32_t value)
{
    // Items added are captioned one by one, and the first caption put erases
    // the box: the repaints still put off need not be drawn first.
    const bool adds = value > m_MenuItemsMax && value <= MaxMenuItems;
    m_paints.enter(adds ? Entry::Discards : Entry::Settles);
    if (value < 0 || value > MaxMenuItems) {
        reportRange("MenuItemsMax must be between 0 and 10");
        return;
    }
    const int32_t remembered = m_MenuItemCur;
    // The loops start from the field, which every MenuCur put refreshes from
    // the group; the item cursor counts, so the caption setter names each item.
    // The group is held for the loops: the caption setter tells the container,
    // whose code may delete groups meanwhile.
    if (value > m_MenuItemsMax) {
        const std::shared_ptr<Shelf> group = m_Menus->ItemReference(m_MenuCur);
        for (m_MenuItemCur = m_MenuItemsMax + 1; m_MenuItemCur <= value; ++m_MenuItemCur) {
            const int32_t n = m_MenuItemCur;
            if (group)
                group->AddMenuItem("Item", n, m_DefaultItemIcon);
            setMenuItemCaption("Item" + std::to_string(n));
        }
        m_MenuItemCur = remembered;
    } else if (value < m_MenuItemsMax) {
        const std::shared_ptr<Shelf> group = m_Menus->ItemReference(m_MenuCur);
        for (m_MenuItemCur = m_MenuItemsMax; m_MenuItemCur >= value + 1; --m_MenuItemCur)
            if (group)
                group->DeleteMenuItem(m_MenuItemCur);
        m_MenuItemCur = remembered;
        if (value < m_MenuItemCur)
            m_MenuItemCur = value;
    }
    m_MenuItemsMax = value;
    if (m_IsLoading)
        SetupCache();
    else
        repaintAfterCellChanges(std::numeric_limits<size_t>::max());
    propertyChanged(Property::MenuItemsMax);
}

void StackletPrivate::setMenuItemCur(int32_t value)
{
    // The item cursor is nothing a repaint reads.
    m_paints.enter(Entry::Keeps);
    if (m_ApplyingDownload)
        return;
    if (value < 0 || value > m_MenuItemsMax) {
        reportRange("The current item must be between 0 and MenuItemsMax");
        return;
    }
    m_MenuItemCur = value;
    propertyChanged(Property::MenuItemCur);
}

} // namespace stacklet
