#pragma once
// What holds of a control between any two calls into it, whatever was put,
// pressed or sized before: the counts agree with the collections, the
// cursors stay in their ranges (or name nothing where that is allowed), the
// surfaces have the sizes of their boxes, and every property reads.

#include "FuzzCheck.h"

#include "control/StackletPrivate.h"
#include "model/Menus.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace stacklet::fuzz {

inline std::string numbers(std::initializer_list<int64_t> values)
{
    std::string text;
    for (const int64_t value : values)
        text += (text.empty() ? "" : " ") + std::to_string(value);
    return text;
}

// A hidden box is a memory bitmap that only grows, so that what was drawn
// beyond a reduced size stays for its device context to copy; showing it
// again keeps that bitmap until the next resize.
inline void checkSurfaceHoldsBox(const PictureBox& box, const char* what)
{
    const Surface& surface = box.surface();
    require(box.pixelWidth() >= 0 && box.pixelHeight() >= 0 && surface.width() >= box.pixelWidth() &&
                surface.height() >= box.pixelHeight(),
            what, numbers({surface.width(), surface.height(), box.pixelWidth(), box.pixelHeight()}));
}

inline void checkArrow(const Arrow& arrow)
{
    if (!arrow.IsDisplayed())
        return;
    const Rect& r = arrow.ArrowRect();
    require(r.right - r.left == 16 && r.bottom - r.top == 16, "a shown arrow is 16 x 16",
            numbers({r.left, r.top, r.right, r.bottom}));
}

inline void checkControl(Stacklet& control)
{
    StackletPrivate& inside = privateOf(control);
    const Menus& menus = inside.shownMenus();
    require(!inside.IsLoading() && !inside.ApplyingDownload(), "no load or download is half applied");
    require(control.MenusMax() >= 0 && control.MenusMax() <= 6, "MenusMax is 0 to 6",
            numbers({control.MenusMax()}));
    require(menus.Count() == control.MenusMax(), "MenusMax counts the groups",
            numbers({menus.Count(), control.MenusMax()}));
    require(menus.MenuCur() == control.MenuCur(), "the model's current group is the control's",
            numbers({menus.MenuCur(), control.MenuCur()}));
    require(control.MenuItemsMax() >= 0 && control.MenuItemsMax() <= 10, "MenuItemsMax is 0 to 10",
            numbers({control.MenuItemsMax()}));
    // A group switch points the item cursor at item 1 even in a group without items.
    require(control.MenuItemCur() >= 0 && control.MenuItemCur() <= std::max(control.MenuItemsMax(), 1),
            "MenuItemCur is 0 to MenuItemsMax", numbers({control.MenuItemCur(), control.MenuItemsMax()}));

    int32_t position = 0;
    for (const auto& group : menus.Groups()) {
        ++position;
        require(group != nullptr, "a group in the collection exists");
        require(group->MenuItemCount() >= 0 && group->MenuItemCount() <= 10, "a group holds 0 to 10 items",
                numbers({position, group->MenuItemCount()}));
        // A press outlives a put that removes its item: the number stays until
        // the release, which then matches no item. It never names more than a
        // group can hold.
        const int32_t pressed = group->menuItems().PressedItem();
        require(pressed >= 0 && pressed <= 10, "a pressed item is a number an item can have, or none",
                numbers({position, pressed, group->MenuItemCount()}));
        checkArrow(group->UpArrow());
        checkArrow(group->DownArrow());
    }

    checkSurfaceHoldsBox(control.picMenu(), "the drawing surface holds its box");
    checkSurfaceHoldsBox(privateOf(control).picCache(), "the image cache holds its box");

    for (const MemberInfo& member : Stacklet::members()) {
        if (member.kind != MemberKind::Property)
            continue;
        Variant value;
        require(control.invoke(member.id, InvokeKind::PropertyGet, {}, &value) == DispStatus::Ok,
                "every property reads", std::string(member.name));
    }
}

} // namespace stacklet::fuzz
