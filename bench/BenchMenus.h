#pragma once
// The menu the benchmarks measure: 6 groups of 10 items, "Group N" each,
// with the first group current.

#include "stacklet/Stacklet.h"

#include <functional>
#include <string>

namespace stacklet::bench {

inline constexpr int Groups = 6;
inline constexpr int Items = 10;

// Fills `control` with the benchmarks' menu; `eachItem`, when given, sets
// the properties of item `item` of group `group` while it is current.
inline void fillMenus(Stacklet& control, const std::function<void(Stacklet&, int group, int item)>& eachItem = {})
{
    control.setMenusMax(Groups);
    for (int g = 1; g <= Groups; ++g) {
        control.setMenuCur(g);
        control.setMenuCaption("Group " + std::to_string(g));
        control.setMenuItemsMax(Items);
        for (int i = 1; eachItem && i <= Items; ++i) {
            control.setMenuItemCur(i);
            eachItem(control, g, i);
        }
    }
    control.setMenuCur(1);
}

} // namespace stacklet::bench
