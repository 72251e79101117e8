#pragma once
// The rows a control's captions are printed on, for tests that compare
// pixels outside text, whose rendering is not theirs to check.

#include "control/StackletPrivate.h"
#include "model/Menus.h"

#include <cstdint>
#include <set>

namespace stacklet::testsupport {

// Each header's caption line and each painted item's, in logical rows, with
// `margin` rows more above and below.
inline std::set<int32_t> captionRows(Stacklet& control, int32_t margin = 0)
{
    const Menus& menus = privateOf(control).shownMenus();
    const int32_t lineHeight = control.picMenu().Font().lineHeight();
    std::set<int32_t> rows;
    auto addLine = [&](int32_t top) {
        for (int32_t y = top - margin; y < top + lineHeight + margin; ++y)
            rows.insert(y);
    };
    for (int32_t g = 1; g <= menus.Count(); ++g) {
        const Shelf& group = *menus.Item(g);
        addLine(group.HeaderRect().top + 2);
        for (int32_t i = 1; i <= group.MenuItemCount(); ++i)
            if (const MenuItem* item = group.MenuItemItem(i); item && item->IsPainted())
                addLine(item->CaptionY());
    }
    return rows;
}

} // namespace stacklet::testsupport
