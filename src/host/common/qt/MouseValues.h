#pragma once
// Qt's mouse buttons and modifier keys as the runtime's mouse event values:
// Button 1 left, 2 right, 4 middle (a move carries every button held, ORed);
// Shift 1 Shift, 2 Ctrl, 4 Alt.

#include <QFlags>
#include <Qt>

#include <cstdint>

namespace stacklet {

// The button that was pressed or released; 0 for one the runtime has no value for.
[[nodiscard]] int16_t runtimeButton(Qt::MouseButton button);
// The buttons held during a move.
[[nodiscard]] int16_t runtimeButtons(Qt::MouseButtons buttons);
[[nodiscard]] int16_t runtimeShift(Qt::KeyboardModifiers modifiers);

} // namespace stacklet
