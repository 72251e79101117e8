/*
 * Checks PaintPicture on the fixture's box: which pictures it refuses, how it stretches one over a
 * target rectangle, and that it respects the clip of the device context. Success and failure come
 * back as a Status, whose error text is read after a failure; the surface then shows what was
 * drawn.
 */
#include "BoxTesting.h"

#include "stacklet/platform/Gdi.h"

#include <memory>
#include <vector>

namespace stacklet {
namespace {

using test::at;
using test::Blue;
using test::GrayPixel;
using test::hex;
using test::quarteredPicture;
using test::Red;



class PictureBoxPicture : public test::PixelBoxTest {};

TEST_F(PictureBoxPicture, NothingAndAPictureWithoutAnImageFailNamingTheBox)
{
    // A default-constructed Picture is reported as Nothing, while the one from LoadPicture()
    // without arguments exists but has no image, so the two messages differ. Neither call may
    // touch the surface.
    const Status nothing = m_box.PaintPicture(Picture(), 0, 0, 10, 10);
    ASSERT_FALSE(nothing.ok());
    EXPECT_NE(nothing.error().find("picTest"), std::string::npos) << nothing.error();
    EXPECT_NE(nothing.error().find("Nothing"), std::string::npos) << nothing.error();

    const Status empty = m_box.PaintPicture(LoadPicture(), 0, 0, 10, 10);
    ASSERT_FALSE(empty.ok());
    EXPECT_NE(empty.error().find("no image"), std::string::npos) << empty.error();
    EXPECT_TRUE(test::samePixels(cleared(), m_box.surface()));
}

TEST_F(PictureBoxPicture, ScalesTheWholePictureIntoTheRectangleInScaleUnits)
{
    // 60, 45, 120, 90 twips: the rectangle (4, 3) to (12, 9) in pixels.
    m_box.setScaleMode(ScaleModes::Twips);
    const Status status = m_box.PaintPicture(quarteredPicture(), 60, 45, 120, 90);
    ASSERT_TRUE(status.ok()) << status.error();
    const Surface& surface = m_box.surface();
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            Pixel expected = GrayPixel;
            if (x >= 4 && x < 12 && y >= 3 && y < 9) {
                // The quarters meet in the middle of the target, at x = 4 + 8 / 2 and y = 3 + 6 /
                // 2. The lower right quarter leaves the box's gray showing.
                const bool right = x >= 8;
                const bool bottom = y >= 6;
                expected = !right ? Red : bottom ? GrayPixel : Blue;
            }
            ASSERT_EQ(hex(surface.pixel(x, y)), hex(expected)) << at(x, y);
        }
}

TEST_F(PictureBoxPicture, DrawsOnlyInsideTheClip)
{
    HRGN region = CreateRectRgnIndirect(Rect{0, 0, 6, 30});
    SelectClipRgn(m_box.hDC(), region);
    DeleteObject(region);
    // The target spans columns 4 to 11 and its red half columns 4 to 7, so column 6 would be red
    // without the clip ending there.
    ASSERT_TRUE(m_box.PaintPicture(quarteredPicture(), 4, 4, 8, 8).ok());
    EXPECT_EQ(hex(m_box.surface().pixel(5, 5)), hex(Red));
    EXPECT_EQ(hex(m_box.surface().pixel(6, 5)), hex(GrayPixel)) << "just right of the clip";
    EXPECT_EQ(hex(m_box.surface().pixel(9, 5)), hex(GrayPixel)) << "the blue quarter lies outside the clip";
}

} // namespace
} // namespace stacklet
