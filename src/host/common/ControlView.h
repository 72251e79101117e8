#pragma once
// What a container reads of a hosted control's menu state to find its way
// around it: groups, the current group's items, the scroll arrows and where
// each lies on the drawing surface, one question at a time. Each answer
// comes from the control's public menuView(), the model as the pixels show it.

#include "stacklet/Stacklet.h"

#include <cstdint>
#include <optional>
#include <string>

namespace stacklet::view {

// The control's own views (ControlViews.h), under the names this one had.
using ItemView = stacklet::MenuItemView;
using ArrowView = stacklet::MenuArrowView;

// The state a drawing batch changes when it animates: the group painted
// last, the current group and its first shown item.
struct AnimationMark {
    int32_t paintedGroup{0};
    int32_t group{0};
    int32_t topItem{0};
    bool operator==(const AnimationMark&) const = default;
};

[[nodiscard]] int32_t groupCount(Stacklet& control);
// 0 when there are no groups.
[[nodiscard]] int32_t currentGroup(Stacklet& control);
[[nodiscard]] std::string groupCaption(Stacklet& control, int32_t group);
[[nodiscard]] std::optional<Rect> headerRect(Stacklet& control, int32_t group);

// Items of the current group, numbered from 1.
[[nodiscard]] int32_t itemCount(Stacklet& control);
[[nodiscard]] std::optional<ItemView> item(Stacklet& control, int32_t index);
[[nodiscard]] int32_t topItem(Stacklet& control);

enum class ArrowKind { Up, Down };
[[nodiscard]] ArrowView arrow(Stacklet& control, ArrowKind kind);

[[nodiscard]] AnimationMark animationMark(Stacklet& control);
// True when the drawing between `before` and `after` was a group switch's
// slide or an item scroll: the picture moved rather than changed in place.
[[nodiscard]] bool animatedBetween(const AnimationMark& before, const AnimationMark& after);

} // namespace stacklet::view
