#pragma once
// Small paletted pictures kept as source: rows of characters, each character
// naming a palette colour, encoded as the BMP or ICO bytes a picture is
// loaded from (so a built-in picture saves like any other).

#include "stacklet/platform/Color.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace stacklet::PaletteArt {

struct Swatch {
    char symbol;
    uint8_t r, g, b;
};

// In an icon, this symbol is a transparent pixel (set in the AND mask).
inline constexpr char Transparent = '.';

using Rows = std::span<const std::string_view>;

// A bottom-up BMP file with `bitsPerPixel` 4 or 8 and the palette in the order given.
[[nodiscard]] std::vector<uint8_t> encodeBitmap(Rows rows, std::span<const Swatch> palette, int bitsPerPixel);
// An ICO file of 16-colour images with transparency masks, one per element of `images`.
[[nodiscard]] std::vector<uint8_t> encodeIcon(std::span<const Rows> images, std::span<const Swatch> palette);

} // namespace stacklet::PaletteArt
