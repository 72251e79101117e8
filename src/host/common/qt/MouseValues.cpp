/*
 * Translates Qt's mouse buttons and modifier keys through two constant tables; whatever a table
 * does not list is left out of the result.
 */
#include "host/common/qt/MouseValues.h"

#include <array>
#include <utility>

namespace stacklet {

namespace {

constexpr std::array<std::pair<Qt::MouseButton, MouseButton>, 3> Buttons{{
    {Qt::LeftButton, MouseButton::Left},
    {Qt::RightButton, MouseButton::Right},
    {Qt::MiddleButton, MouseButton::Middle},
}};

// On macOS Qt reports the Command key as ControlModifier by default, so that key arrives as
// Control there.
constexpr std::array<std::pair<Qt::KeyboardModifier, KeyModifier>, 3> Modifiers{{
    {Qt::ShiftModifier, KeyModifier::Shift},
    {Qt::ControlModifier, KeyModifier::Control},
    {Qt::AltModifier, KeyModifier::Alt},
}};

} // namespace

MouseButton mouseButton(Qt::MouseButton button)
{
    for (const auto& [qt, value] : Buttons)
        if (button == qt)
            return value;
    // Reached for the extra side buttons, for example.
    return MouseButton::None;
}

MouseButton mouseButtons(Qt::MouseButtons buttons)
{
    MouseButton value = MouseButton::None;
    // The values are combined as bits: left and middle held together give Left | Middle, and no
    // listed button gives None.
    for (const auto& [qt, bit] : Buttons)
        if (buttons.testFlag(qt))
            value = value | bit;
    return value;
}

KeyModifier keyModifiers(Qt::KeyboardModifiers modifiers)
{
    KeyModifier value = KeyModifier::None;
    for (const auto& [qt, bit] : Modifiers)
        if (modifiers.testFlag(qt))
            value = value | bit;
    return value;
}

} // namespace stacklet
