#pragma once
// Runtime colour values and the system colour table.
//
// A runtime colour value (OleColor) is either &H00BBGGRR, a plain colour, or
// &H800000nn, the system colour with index nn. Surfaces hold pixels as
// 0xAARRGGBB; resolving a colour value gives an opaque pixel.

#include "stacklet/Export.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace stacklet {

// A runtime colour value: &H00BBGGRR or &H800000nn (see above).
using OleColor = uint32_t;
// A surface pixel, 0xAARRGGBB.
using Pixel = uint32_t;

namespace SystemColor {
// The system colours the control draws with: window background and text,
// button face, shadow, text and highlight, and the dark shadow and light of
// 3-D edges.
inline constexpr OleColor Window = 0x80000005;
inline constexpr OleColor WindowText = 0x80000008;
inline constexpr OleColor ButtonFace = 0x8000000F;
inline constexpr OleColor ButtonShadow = 0x80000010;
inline constexpr OleColor ButtonText = 0x80000012;
inline constexpr OleColor ButtonHighlight = 0x80000014;
inline constexpr OleColor DarkShadow3D = 0x80000015;
inline constexpr OleColor Light3D = 0x80000016;
} // namespace SystemColor

// Plain white.
inline constexpr OleColor White = 0x00FFFFFF;

// The opaque pixel of red, green and blue.
[[nodiscard]] constexpr Pixel opaque(uint8_t r, uint8_t g, uint8_t b)
{
    return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | uint32_t{b};
}

// The table behind &H800000nn. The default is the classic scheme; a container
// may install another one on a user control, a named one or its own.
class STACKLET_EXPORT SystemColors {
public:
    // The number of entries: indices 0 to 30.
    static constexpr int Count = 31;

    // The classic scheme, valid for the whole process.
    [[nodiscard]] static const SystemColors& classic();
    // A built-in table by name (see themeNames), or null for a name there is none of.
    [[nodiscard]] static const SystemColors* named(std::string_view name);

    // Pixel for index nn; an index outside the table gives black.
    [[nodiscard]] Pixel color(uint32_t index) const { return index < Count ? m_colors[index] : opaque(0, 0, 0); }
    // Sets the pixel of index nn; an index outside the table is ignored.
    void setColor(uint32_t index, Pixel pixel)
    {
        if (index < Count)
            m_colors[index] = pixel;
    }

    // Opaque pixel for a runtime colour value.
    [[nodiscard]] Pixel resolve(OleColor value) const;

    friend bool operator==(const SystemColors&, const SystemColors&) = default;

private:
    std::array<Pixel, Count> m_colors{};
};

// The names of the built-in tables, classic first.
[[nodiscard]] STACKLET_EXPORT std::span<const std::string_view> themeNames();

// WCAG contrast between two opaque colours: (L1 + 0.05) / (L2 + 0.05) with the
// lighter one's relative luminance on top, from 1 (equal) to 21 (black and white).
[[nodiscard]] STACKLET_EXPORT double contrastRatio(Pixel a, Pixel b);

// `background`, darkened towards black keeping its hue as little as gives
// `text` at least `ratio` : 1 over it; unchanged when it already does.
// Meant for light text: a ratio white on black cannot reach gives black.
[[nodiscard]] STACKLET_EXPORT Pixel darkenedForContrast(Pixel background, Pixel text, double ratio);

// The contrast item captions, printed in white, need on their background.
inline constexpr double ReadableContrast = 4.5;

} // namespace stacklet
