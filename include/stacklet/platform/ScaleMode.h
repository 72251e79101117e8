#pragma once
// Scale modes of the runtime's containers: the unit of a box's own drawing
// coordinates and of the positions of the controls placed on it.

#include <cstdint>

namespace stacklet {

// The units a user control or a picture box measures in.
namespace ScaleModes {
// A twentieth of a point: TwipsPerPixel to a pixel.
inline constexpr int16_t Twips = 1;
// Whole pixels.
inline constexpr int16_t Pixels = 3;
} // namespace ScaleModes

// 15 twips are one pixel at 96 dots per inch.
inline constexpr float TwipsPerPixel = 15.0f;

// Units of a scale mode per pixel (any mode other than twips counts as
// pixels). Converting by multiplying or dividing by it keeps whole and half
// pixels exact, so ties round to even; 1/15 is not exact in binary.
[[nodiscard]] constexpr float unitsPerPixel(int16_t scaleMode)
{
    return scaleMode == ScaleModes::Twips ? TwipsPerPixel : 1.0f;
}

} // namespace stacklet
