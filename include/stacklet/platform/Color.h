#pragma once
// Runtime colour values and the system colour table.
//
// A runtime colour value (OleColor) is either &H00BBGGRR, a plain colour, or
// &H800000nn, the system colour with index nn. Surfaces hold pixels as
// 0xAARRGGBB; resolving a colour value gives an opaque pixel.

#include <array>
#include <cstdint>

namespace stacklet {

using OleColor = uint32_t;
using Pixel = uint32_t;

namespace SystemColor {
inline constexpr OleColor Window = 0x80000005;
inline constexpr OleColor WindowText = 0x80000008;
inline constexpr OleColor ButtonFace = 0x8000000F;
inline constexpr OleColor ButtonShadow = 0x80000010;
inline constexpr OleColor ButtonText = 0x80000012;
inline constexpr OleColor ButtonHighlight = 0x80000014;
inline constexpr OleColor DarkShadow3D = 0x80000015;
inline constexpr OleColor Light3D = 0x80000016;
} // namespace SystemColor

inline constexpr OleColor White = 0x00FFFFFF;

[[nodiscard]] constexpr Pixel opaque(uint8_t r, uint8_t g, uint8_t b)
{
    return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | uint32_t{b};
}

// The table behind &H800000nn. The default is the classic scheme; a host may
// install another one on a user control.
class SystemColors {
public:
    static constexpr int Count = 31;

    [[nodiscard]] static const SystemColors& classic();

    // Pixel for index nn; an index outside the table gives black.
    [[nodiscard]] Pixel color(uint32_t index) const { return index < Count ? m_colors[index] : opaque(0, 0, 0); }
    void setColor(uint32_t index, Pixel pixel)
    {
        if (index < Count)
            m_colors[index] = pixel;
    }

    // Opaque pixel for a runtime colour value.
    [[nodiscard]] Pixel resolve(OleColor value) const;

private:
    std::array<Pixel, Count> m_colors{};
};

} // namespace stacklet
