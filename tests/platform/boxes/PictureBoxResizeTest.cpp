#include "BoxTesting.h"

#include "stacklet/platform/Gdi.h"

namespace stacklet {
namespace {

using test::at;
using test::hex;

constexpr Pixel Red = opaque(0xFF, 0, 0);

// Paints every pixel of the box with a value of its own, so a pixel that
// moved or was refilled shows.
void paintPattern(PictureBox& box)
{
    Surface& surface = box.surface();
    for (int32_t y = 0; y < surface.height(); ++y)
        for (int32_t x = 0; x < surface.width(); ++x)
            surface.setPixel(x, y, opaque(uint8_t(x * 7), uint8_t(y * 5), 0x40));
}

Pixel patternAt(int32_t x, int32_t y)
{
    return opaque(uint8_t(x * 7), uint8_t(y * 5), 0x40);
}

// Every pixel of the box is the pattern inside `kept` and `fill` elsewhere.
void expectKeptAndFilled(const PictureBox& box, const Rect& kept, Pixel fill)
{
    const Surface& surface = box.surface();
    for (int32_t y = 0; y < surface.height(); ++y)
        for (int32_t x = 0; x < surface.width(); ++x) {
            const Pixel expected = PtInRect(kept, {x, y}) ? patternAt(x, y) : fill;
            ASSERT_EQ(hex(surface.pixel(x, y)), hex(expected)) << at(x, y) << " of " << surface.width() << " x "
                                                              << surface.height();
        }
}

class PictureBoxResize : public test::PixelBoxTest {
protected:
    PictureBoxResize()
    {
        m_box.setBackColor(0x000000FF); // &H0000FF: red
        m_box.setPixelSize(10, 8);
        paintPattern(m_box);
        m_box.Resize = [this] { ++m_resizes; };
    }

    int m_resizes{0};
};

TEST_F(PictureBoxResize, GrowingKeepsThePixelsAndFillsNewPartsWithTheBackColour)
{
    m_box.setPixelSize(14, 12);
    EXPECT_EQ(m_box.surface().width(), 14);
    EXPECT_EQ(m_box.surface().height(), 12);
    expectKeptAndFilled(m_box, Rect{0, 0, 10, 8}, Red);
}

TEST_F(PictureBoxResize, AVisibleBoxShrinksItsSurfaceKeepingTheOverlap)
{
    m_box.setWidth(6);
    m_box.setHeight(5);
    EXPECT_EQ(m_box.surface().width(), 6);
    EXPECT_EQ(m_box.surface().height(), 5);
    expectKeptAndFilled(m_box, Rect{0, 0, 6, 5}, Red);
    // Growing again brings back the back colour, not the old pixels.
    m_box.setPixelSize(10, 8);
    expectKeptAndFilled(m_box, Rect{0, 0, 6, 5}, Red);
}

TEST_F(PictureBoxResize, ResizeFiresOncePerChangeOfThePixelSize)
{
    m_box.setPixelSize(10, 8);
    m_box.setWidth(10.0f);
    m_box.setHeight(8.4f); // rounds to the same 8 pixels
    EXPECT_EQ(m_resizes, 0);
    m_box.setWidth(12.0f);
    EXPECT_EQ(m_resizes, 1);
    m_box.setHeight(9.0f);
    EXPECT_EQ(m_resizes, 2);
    m_box.setPixelSize(20, 20); // both at once: one event
    EXPECT_EQ(m_resizes, 3);
    m_box.setVisible(false);
    m_box.setPixelSize(20, 5); // a hidden box keeps its surface, the size still changes
    EXPECT_EQ(m_resizes, 4);
}

TEST_F(PictureBoxResize, ResizeSeesTheNewSize)
{
    int32_t seen = 0;
    m_box.Resize = [&] { seen = m_box.pixelWidth() * 100 + m_box.surface().width(); };
    m_box.setPixelSize(17, 8);
    EXPECT_EQ(seen, 1717);
}

TEST_F(PictureBoxResize, AHiddenBoxKeepsRowsBeyondAReducedHeightForItsDeviceContext)
{
    m_box.setVisible(false);
    m_box.setPixelSize(10, 40);
    paintPattern(m_box);
    m_box.setHeight(6.0f);
    m_box.setWidth(4.0f);
    EXPECT_EQ(m_box.pixelHeight(), 6);
    EXPECT_EQ(m_box.pixelWidth(), 4);
    EXPECT_EQ(m_box.Height(), 6.0f);
    EXPECT_EQ(m_box.surface().height(), 40);
    EXPECT_EQ(m_box.surface().width(), 10);
    expectKeptAndFilled(m_box, Rect{0, 0, 10, 40}, Red);

    // The rows below the reduced height still copy out of its device context.
    Surface target(10, 10, opaque(0, 0, 0));
    DeviceContext targetDc(target);
    ASSERT_TRUE(BitBlt(&targetDc, 0, 0, 10, 10, m_box.hDC(), 0, 30, SRCCOPY));
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            ASSERT_EQ(hex(target.pixel(x, y)), hex(patternAt(x, y + 30))) << at(x, y) << " from row " << y + 30;

    // Growing a hidden box past its surface grows the surface.
    m_box.setPixelSize(12, 44);
    EXPECT_EQ(m_box.surface().width(), 12);
    EXPECT_EQ(m_box.surface().height(), 44);
    expectKeptAndFilled(m_box, Rect{0, 0, 10, 40}, Red);
}

TEST_F(PictureBoxResize, ClsOfAHiddenBoxClearsTheKeptRowsToo)
{
    m_box.setVisible(false);
    m_box.setPixelSize(10, 3);
    m_box.Cls();
    EXPECT_EQ(m_box.surface().height(), 8);
    expectKeptAndFilled(m_box, Rect{}, Red);
}

} // namespace
} // namespace stacklet
