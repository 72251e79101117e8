#pragma once
// Where a group or an item dragged in the outline goes when it is dropped
// above, on or below another row: the move as the model's edits take it
// (MenuEditing.h), or none where the drop makes no sense or changes nothing.
//
//   a group above group t        before t
//   a group on or below group t  after t (and so on any of t's items)
//   an item above item j         before j (of j's group)
//   an item on item j            before j
//   an item below item j         after j
//   an item below group t        first of t (where the row is, with t open)
//   an item on group t           last of t
//   an item above group t        last of the group before t (none above the first)

#include "MenuShape.h"

#include <cstdint>
#include <optional>

namespace stacklet {

// A row of the outline: a group (item 0) or one of its items.
struct OutlineRow {
    int32_t group{0};
    int32_t item{0};
    bool operator==(const OutlineRow&) const = default;
};

enum class DropSpot { Above, On, Below };

struct OutlineMove {
    OutlineRow from;
    // The group's or the item's place once moved.
    OutlineRow to;
    bool operator==(const OutlineMove&) const = default;
};

[[nodiscard]] std::optional<OutlineMove> outlineDrop(const MenuShape& shape, OutlineRow dragged, OutlineRow target,
                                                     DropSpot spot);

} // namespace stacklet
