#pragma once
// The numbers the menu's mouse handling passes between its parts: the
// position code of an event, the outcome it had, an arrow's click and the
// border an item or arrow shows. Their integer types are those of the fields
// and arguments that carry them.

#include <cstdint>

namespace stacklet {

// One mouse event as Menus::MouseProcess receives it. Press is also the second
// press of a double click; Move is sent whatever buttons are held.
namespace MousePosition {
inline constexpr int16_t Press = -1;
inline constexpr int16_t Move = 0;
inline constexpr int16_t Release = 1;
} // namespace MousePosition

// What Menus::MouseProcess writes to lHitType; None is what a caller passes
// in, since nothing is written when no outcome occurs.
namespace HitType {
inline constexpr int32_t None = 0;
inline constexpr int32_t Header = 1;    // a header was pressed; the result is its group
inline constexpr int32_t Item = 2;      // an item was clicked; the result is its number
inline constexpr int32_t UpArrow = 3;   // the items were scrolled back by one
inline constexpr int32_t DownArrow = 4; // the items were scrolled on by one
} // namespace HitType

// Shelf::MouseProcessForArrows: which arrow a press and release completed.
namespace ArrowClick {
inline constexpr int32_t None = 0;
inline constexpr int32_t Up = 100;
inline constexpr int32_t Down = -100;
} // namespace ArrowClick

// The border an item's State or an arrow's BorderState records, and what
// DrawBorder is asked to draw. An arrow has no None look: 0 there means it
// was never drawn, and asking an arrow for None draws nothing.
namespace Border {
inline constexpr int16_t Sunken = -1;
inline constexpr int16_t None = 0;
inline constexpr int16_t Raised = 1;
} // namespace Border

} // namespace stacklet
