/*
 * Encodes small GIF files from a GifLayout and compares the decoded first frame with a canvas that
 * expectedCanvas composes from the same layout. Test cases start from frame and adjust single
 * fields through modified, so a case states just what differs from a plain picture. The refusal
 * tests patch or cut the encoded bytes and check the error, which must begin with the name given
 * to decode.
 */
#include "platform/picture/PictureChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace stacklet::picturetest {
namespace {

using ::testing::StartsWith;

const std::vector<Rgba> Palette{{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {250, 250, 10, 255}};

// A frame whose every pixel has its own index pattern.
GifLayout frame(int32_t width, int32_t height)
{
    // The frame covers the screen exactly. A transparentIndex of -1 can equal no uint8_t index, so
    // no pixel is transparent.
    GifLayout layout{width, height, 0, 0, width, height, Palette, {}, -1, false, false};
    for (int32_t y = 0; y < height; ++y) {
        // Row 0 begins 0 1 2 3 4 and row 1 begins 2 3 4 0 1, so neighbouring pixels and
        // neighbouring rows differ and a misplaced row shows.
        for (int32_t x = 0; x < width; ++x)
            layout.indices.push_back(uint8_t((x + 2 * y) % 5));
    }
    return layout;
}

// The canvas the decoder must produce: frame pixels on a transparent screen.
TestImage expectedCanvas(const GifLayout& layout)
{
    TestImage canvas{layout.screenWidth, layout.screenHeight,
                     std::vector<Rgba>(size_t(layout.screenWidth * layout.screenHeight), Rgba{0, 0, 0, 0})};
    for (int32_t y = 0; y < layout.height; ++y) {
        for (int32_t x = 0; x < layout.width; ++x) {
            const int32_t cx = layout.left + x;
            const int32_t cy = layout.top + y;
            // Parts of the frame beyond the right or bottom edge are dropped, not wrapped or
            // refused. Negative positions are not handled, so left and top must be 0 or more.
            if (cx >= layout.screenWidth || cy >= layout.screenHeight)
                continue;
            const uint8_t index = layout.indices[size_t(y * layout.width + x)];
            const bool transparent = index == layout.transparentIndex;
            // An index past the palette counts as opaque black, which keeps it distinct from a
            // transparent pixel.
            const Rgba colour = index < layout.palette.size() ? layout.palette[index] : Rgba{0, 0, 0, 255};
            canvas.pixels[size_t(cy * layout.screenWidth + cx)] = transparent ? Rgba{0, 0, 0, 0} : colour;
        }
    }
    return canvas;
}

struct GifCase {
    const char* name;
    GifLayout layout;
    bool hasAlpha;
};

// Works on its own copy of the layout, so it can be used inside an initializer list.
GifLayout modified(GifLayout layout, const std::function<void(GifLayout&)>& change)
{
    change(layout);
    return layout;
}

TEST(GifDecoder, FirstFrameOnItsScreen)
{
    const std::vector<GifCase> cases{
        {"plain", frame(7, 5), false},
        {"transparent index", modified(frame(7, 5), [](GifLayout& s) { s.transparentIndex = 2; }), true},
        {"interlaced", modified(frame(5, 19), [](GifLayout& s) { s.interlaced = true; }), false},
        {"later frames ignored", modified(frame(6, 4), [](GifLayout& s) { s.secondFrame = true; }), false},
        {"frame inside a larger screen", modified(frame(3, 2), [](GifLayout& s) {
             // The frame covers x 2 to 4 and y 3 to 4 of the 8 × 6 screen. The uncovered rest is
             // transparent, hence alpha without a transparent index.
             s.screenWidth = 8;
             s.screenHeight = 6;
             s.left = 2;
             s.top = 3;
         }), true},
        {"frame clipped by the screen", modified(frame(5, 5), [](GifLayout& s) {
             // Only x 3 to 5 and y 2 to 3 lie on the screen, so 6 of the 25 pixels remain.
             s.screenWidth = 6;
             s.screenHeight = 4;
             s.left = 3;
             s.top = 2;
         }), true},
    };
    for (const GifCase& c : cases) {
        const Image32& image = imageOf(decode(gifFile(c.layout)));
        EXPECT_TRUE(matches(image, expectedCanvas(c.layout))) << c.name;
        EXPECT_EQ(image.hasAlpha, c.hasAlpha) << c.name;
    }
}

TEST(GifDecoder, RefusesOverLimitScreensAndDamage)
{
    const GifLayout huge = modified(frame(2, 2), [](GifLayout& s) {
        s.screenWidth = 9000;
        s.screenHeight = 10;
    });
    EXPECT_EQ(errorOf(decode(gifFile(huge), "huge.gif")), "huge.gif: 9000 × 10 pixels is over the 8192-pixel side limit");

    // The frame descriptor follows the header (6), the screen (7), the
    // 8-colour table (24) and the control block (8); its width is at +5.
    Bytes wideFrame = gifFile(frame(2, 2));
    // Guards the fixed offsets below: 6 + 7 + 24 + 8 is 45, where the 0x2C that opens a frame
    // descriptor must be. If the encoder's layout changed, the patch would hit other bytes.
    ASSERT_EQ(wideFrame[45], 0x2C);
    // Little-endian 0x2328 is 9000. The screen stays 2 × 2, so the frame needs a size check of its
    // own.
    wideFrame[50] = 0x28;
    wideFrame[51] = 0x23;
    EXPECT_EQ(errorOf(decode(wideFrame, "wide.gif")), "wide.gif: GIF frame of 9000 × 2 pixels is over the 8192-pixel side limit");

    const Bytes good = gifFile(frame(7, 5));
    for (size_t length = 0; length + 1 < good.size(); ++length) {
        // Every cut loses part of the frame; the last byte is the trailer, which is never read.
        const Bytes cut(good.begin(), good.begin() + ptrdiff_t(length));
        EXPECT_THAT(errorOf(decode(cut, "cut.gif")), StartsWith("cut.gif: ")) << "cut at " << length;
    }
    // A header and a 2 × 2 screen without a colour table, followed directly by the trailer.
    const Bytes noFrame = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0, 0, 0, ';'};
    EXPECT_EQ(errorOf(decode(noFrame, "empty.gif")), "empty.gif: GIF without any frame");
}

} // namespace
} // namespace stacklet::picturetest
