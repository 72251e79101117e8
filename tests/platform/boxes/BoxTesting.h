#pragma once
// Picture boxes for the tests: small, in pixels, cleared to a known colour.

#include "stacklet/platform/PictureBox.h"

#include "platform/draw/PixelCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace stacklet::test {

inline constexpr OleColor Gray = SystemColor::ButtonShadow; // resolves to #808080
inline constexpr Pixel GrayPixel = opaque(0x80, 0x80, 0x80);
inline constexpr Pixel Red = opaque(0xFF, 0, 0);
inline constexpr Pixel Blue = opaque(0, 0, 0xFF);

// A 2 × 2 picture: red on the left, blue on the right, the bottom-right
// quarter fully transparent.
inline Picture quarteredPicture()
{
    Image32 image;
    image.width = 2;
    image.height = 2;
    image.pixels = {Red, Blue, Red, 0x00000000};
    image.hasAlpha = true;
    return Picture(std::make_shared<const PictureObject>(PictureFormat::Png, std::vector<uint8_t>{}, image));
}

inline std::string at(int32_t x, int32_t y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A box on a pixel-scaled user control, drawing in pixels, cleared to button shadow.
class PixelBoxTest : public ::testing::Test {
protected:
    PixelBoxTest()
    {
        m_parent.setScaleMode(ScaleModes::Pixels);
        m_box.setScaleMode(ScaleModes::Pixels);
        m_box.setBackColor(Gray);
        m_box.setPixelSize(40, 30);
        m_box.Cls();
    }

    // A copy of the box's pixels as they should be after nothing was drawn.
    [[nodiscard]] Surface cleared() const { return Surface(m_box.pixelWidth(), m_box.pixelHeight(), GrayPixel); }

    UserControl m_parent;
    PictureBox m_box{"picTest", &m_parent};
};

} // namespace stacklet::test
