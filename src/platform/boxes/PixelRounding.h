#pragma once
// Scale units to whole pixels, as the runtime rounds: to the nearest, ties to even.

#include <cstdint>
#include <limits>

namespace stacklet {

// Coordinates of drawing calls are clamped to ±2^29 pixels: far outside any
// surface, and a sum or a product of two such differences stays within 64 bits.
inline constexpr int32_t DrawingLimit = int32_t{1} << 29;

// The whole number nearest `value`, ties to even (2.5 → 2, 3.5 → 4, -2.5 → -2),
// clamped to ±limit; NaN gives 0.
[[nodiscard]] int32_t roundHalfEven(float value, int32_t limit = std::numeric_limits<int32_t>::max());

} // namespace stacklet
