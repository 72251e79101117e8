#include "host/common/qt/MouseValues.h"

#include "stacklet/platform/PictureBox.h"

#include <array>
#include <utility>

namespace stacklet {

namespace {

constexpr std::array<std::pair<Qt::MouseButton, int16_t>, 3> Buttons{{
    {Qt::LeftButton, MouseButtons::LeftButton},
    {Qt::RightButton, MouseButtons::RightButton},
    {Qt::MiddleButton, MouseButtons::MiddleButton},
}};

constexpr std::array<std::pair<Qt::KeyboardModifier, int16_t>, 3> Modifiers{{
    {Qt::ShiftModifier, 1},
    {Qt::ControlModifier, 2},
    {Qt::AltModifier, 4},
}};

} // namespace

int16_t runtimeButton(Qt::MouseButton button)
{
    for (const auto& [qt, value] : Buttons)
        if (button == qt)
            return value;
    return 0;
}

int16_t runtimeButtons(Qt::MouseButtons buttons)
{
    int16_t value = 0;
    for (const auto& [qt, bit] : Buttons)
        if (buttons.testFlag(qt))
            value = int16_t(value | bit);
    return value;
}

int16_t runtimeShift(Qt::KeyboardModifiers modifiers)
{
    int16_t value = 0;
    for (const auto& [qt, bit] : Modifiers)
        if (modifiers.testFlag(qt))
            value = int16_t(value | bit);
    return value;
}

} // namespace stacklet
