#pragma once
// What a mouse event of the drawing surface means for the menu. Each call
// runs the whole event through the menu (headers on a press, the current
// group's item borders, its arrows with any scroll) and answers what the
// control is to do about it; the control does it.

#include <cstdint>

namespace stacklet {

class Menus;

namespace MouseRouting {

// A press: the group whose header it hit, which is made current (also the
// current group's own), or 0.
[[nodiscard]] int32_t pressedGroup(Menus& menus, float x, float y);
// A move: only the borders and arrows change.
void moved(Menus& menus, float x, float y);
// A release: the item of the current group it clicked, or 0.
[[nodiscard]] int32_t releasedItem(Menus& menus, float x, float y);

} // namespace MouseRouting

} // namespace stacklet
