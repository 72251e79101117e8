#pragma once
// Scale modes of the runtime's containers: the unit of a box's own drawing
// coordinates and of the positions of the controls placed on it.

#include <cstdint>

namespace stacklet {

namespace ScaleModes {
inline constexpr int16_t Twips = 1;
inline constexpr int16_t Pixels = 3;
} // namespace ScaleModes

// 15 twips are one pixel at 96 dots per inch.
inline constexpr float TwipsPerPixel = 15.0f;

// Pixels per unit of a scale mode (any mode other than twips counts as pixels).
[[nodiscard]] constexpr float pixelsPerUnit(int16_t scaleMode)
{
    return scaleMode == ScaleModes::Twips ? 1.0f / TwipsPerPixel : 1.0f;
}

} // namespace stacklet
