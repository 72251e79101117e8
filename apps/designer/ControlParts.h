#pragma once
// Where a control's group headers and the current group's items lie, in the
// control's pixels, for the designer to select, mark and edit them; read
// through the container's view of the control (host/common/ControlView.h).
//
// An item's area is the one a click lands on: its icon with 6 pixels around
// it, then its caption below; the icon takes the first 40 rows (6 above the
// icon, 32 of it, 2 below).

#include "stacklet/Stacklet.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>

namespace stacklet {

enum class PartKind { None, Header, Item };

// A header (group) or an item of the current group (group and item), or neither.
struct PartHit {
    PartKind kind{PartKind::None};
    int32_t group{0};
    int32_t item{0};
    // On the item's icon rather than its caption.
    bool onIcon{false};
    bool operator==(const PartHit&) const = default;
};

[[nodiscard]] PartHit partAt(Stacklet& control, QPoint local);
[[nodiscard]] std::optional<QRect> headerArea(Stacklet& control, int32_t group);
// Of the current group's item, while it is painted.
[[nodiscard]] std::optional<QRect> itemArea(Stacklet& control, int32_t item);
// The rows of an item's area that show its caption (the whole width of the control).
[[nodiscard]] QRect captionArea(const QRect& item, int controlWidth);

} // namespace stacklet
