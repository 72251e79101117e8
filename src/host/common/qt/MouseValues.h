#pragma once
// Qt's mouse buttons and modifier keys as the control's mouse event values
// (<stacklet/MouseEvent.h>): Left, Right and Middle (a move carries every
// button held); Shift, Control and Alt.

#include "stacklet/MouseEvent.h"

#include <QFlags>
#include <Qt>

namespace stacklet {

// The button that was pressed or released; None for one the control has no value for.
[[nodiscard]] MouseButton mouseButton(Qt::MouseButton button);
// The buttons held during a move.
[[nodiscard]] MouseButton mouseButtons(Qt::MouseButtons buttons);
[[nodiscard]] KeyModifier keyModifiers(Qt::KeyboardModifiers modifiers);

} // namespace stacklet
