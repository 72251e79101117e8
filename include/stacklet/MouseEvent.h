#pragma once
// Mouse input as a container hands it to the control (Stacklet::mouse).

#include <cstdint>

namespace stacklet {

// What the mouse did. A double click is the second press of one: the
// control takes it as a press where it happened, and a release follows it.
enum class MouseAction : uint8_t { Press, Move, Release, DoubleClick };

// Mouse buttons, as bits that combine: a press or a release names the
// button that went down or up, a move the buttons held.
enum class MouseButton : uint8_t { None = 0, Left = 1, Right = 2, Middle = 4 };

[[nodiscard]] constexpr MouseButton operator|(MouseButton a, MouseButton b)
{
    return MouseButton(uint8_t(a) | uint8_t(b));
}

// Keys held during a mouse event, as bits that combine.
enum class KeyModifier : uint8_t { None = 0, Shift = 1, Control = 2, Alt = 4 };

[[nodiscard]] constexpr KeyModifier operator|(KeyModifier a, KeyModifier b)
{
    return KeyModifier(uint8_t(a) | uint8_t(b));
}

// One mouse event on the control's drawing surface.
struct MouseEvent {
    MouseAction action{MouseAction::Move};
    MouseButton button{MouseButton::None};
    KeyModifier modifiers{KeyModifier::None};
    // Where, in logical pixels from the surface's top left corner, whatever
    // the device scale. The control takes it as its surface's events: at
    // device scale 1 a fraction rounds to the nearest pixel (ties to even),
    // at a larger scale the event lands on the pixel that holds the point.
    float x{0};
    float y{0};
};

} // namespace stacklet
