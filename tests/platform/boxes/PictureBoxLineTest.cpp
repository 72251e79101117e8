/*
 * Checks which pixels the box's Line call writes for plain lines, outlines and filled boxes. Most
 * tests draw on the fixture's box and compare its whole surface with a cleared one on which the
 * expected points were set by hand, so a stray pixel fails as surely as a missing one. Clipping,
 * damage reports, unit conversion and extreme coordinates are checked the same way.
 */
#include "BoxTesting.h"

#include "stacklet/platform/Gdi.h"

#include <vector>

namespace stacklet {
namespace {

using test::describe;
using test::GrayPixel;
using test::samePixels;

constexpr Pixel Black = opaque(0, 0, 0);
constexpr Pixel Yellow = opaque(0xFF, 0xFF, 0);

class PictureBoxLine : public test::PixelBoxTest {
protected:
    // ButtonText is the colour used when Line gets no colour; the tests expect it to be the same
    // black that withPixels sets by default.
    PictureBoxLine() { m_box.setForeColor(SystemColor::ButtonText); }

    // The cleared box with `pixels` set to `color`.
    [[nodiscard]] Surface withPixels(const std::vector<Point>& pixels, Pixel color = Black) const
    {
        Surface surface = cleared();
        for (const Point& p : pixels)
            surface.setPixel(p.x, p.y, color);
        return surface;
    }
};

struct PlainCase {
    const char* name;
    Point from;
    Point to;
    std::vector<Point> pixels;
};

TEST_F(PictureBoxLine, PlainLinesStopShortOfTheEndPoint)
{
    // Sloped lines take the nearest pixel on the shorter axis. From (0, 0) to (6, 2) y grows by
    // 1/3 per column: 0.33 at x = 1 stays in row 0, 0.67 at x = 2 goes to row 1, and 1.67 at x = 5
    // to row 2. Equal end points leave nothing to draw, since the end is excluded.
    const PlainCase cases[] = {
        {"rightwards", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {"leftwards", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {"downwards", {4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
        {"upwards", {4, 4}, {4, 1}, {{4, 4}, {4, 3}, {4, 2}}},
        {"diagonal", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"back up the diagonal", {5, 5}, {1, 1}, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}},
        {"shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {"steep", {10, 0}, {8, 6}, {{10, 0}, {10, 1}, {9, 2}, {9, 3}, {9, 4}, {8, 5}}},
        {"a single point", {7, 7}, {7, 7}, {}},
    };
    for (const PlainCase& c : cases) {
        // Each expected surface starts from a cleared box, so the previous case's line has to go
        // first.
        m_box.Cls();
        m_box.Line(float(c.from.x), float(c.from.y), float(c.to.x), float(c.to.y), std::nullopt, LineStyle::Plain);
        EXPECT_TRUE(samePixels(withPixels(c.pixels), m_box.surface())) << c.name;
    }
}

TEST_F(PictureBoxLine, BoxesIncludeBothCornersInEitherOrder)
{
    // Opposite corners (3, 4) and (10, 9), given the second first.
    std::vector<Point> outline;
    std::vector<Point> filled;
    for (int32_t y = 4; y <= 9; ++y)
        for (int32_t x = 3; x <= 10; ++x) {
            filled.push_back({x, y});
            if (x == 3 || x == 10 || y == 4 || y == 9)
                outline.push_back({x, y});
        }
    m_box.Line(10, 9, 3, 4, std::nullopt, LineStyle::Box);
    EXPECT_TRUE(samePixels(withPixels(outline), m_box.surface())) << "outline";
    m_box.Cls();
    // The other pair of opposite corners, which must span the same rectangle as the outline above.
    m_box.Line(3, 9, 10, 4, std::nullopt, LineStyle::BoxFilled);
    EXPECT_TRUE(samePixels(withPixels(filled), m_box.surface())) << "filled";

    // The corners and the pixels just outside them, named for the failure message.
    EXPECT_EQ(m_box.surface().pixel(3, 4), Black);
    EXPECT_EQ(m_box.surface().pixel(10, 9), Black);
    EXPECT_EQ(m_box.surface().pixel(11, 9), GrayPixel);
    EXPECT_EQ(m_box.surface().pixel(10, 10), GrayPixel);
    EXPECT_EQ(m_box.surface().pixel(2, 4), GrayPixel);
    EXPECT_EQ(m_box.surface().pixel(3, 3), GrayPixel);
}

// A box one or two pixels thick has no interior: in the 4 x 2 case all eight pixels belong to the
// border, so the outline style gives a filled box.
TEST_F(PictureBoxLine, ThinBoxesAreFilledWhateverTheStyle)
{
    m_box.Line(5, 2, 5, 2, std::nullopt, LineStyle::Box);
    EXPECT_TRUE(samePixels(withPixels({{5, 2}}), m_box.surface())) << "one pixel";
    m_box.Cls();
    m_box.Line(1, 6, 4, 7, std::nullopt, LineStyle::Box);
    EXPECT_TRUE(samePixels(withPixels({{1, 6}, {2, 6}, {3, 6}, {4, 6}, {1, 7}, {2, 7}, {3, 7}, {4, 7}}),
                           m_box.surface()))
        << "two rows";
}

TEST_F(PictureBoxLine, AGivenColourOverridesForeColor)
{
    // The lowest byte is red and the next one green, so both are full here and blue is 0.
    m_box.Line(0, 0, 3, 0, 0x0000FFFF, LineStyle::Plain); // &H00FFFF: yellow
    EXPECT_TRUE(samePixels(withPixels({{0, 0}, {1, 0}, {2, 0}}, Yellow), m_box.surface()));
}

TEST_F(PictureBoxLine, CoordinatesAreInTheBoxsScaleUnitsRoundedToPixels)
{
    m_box.setScaleMode(ScaleModes::Twips);
    // 22.5 twips are 1.5 pixels (→ 2), 37.5 are 2.5 (→ 2), 97.5 are 6.5 (→ 6).
    m_box.Line(22.5f, 37.5f, 97.5f, 37.5f, std::nullopt, LineStyle::Plain);
    // The rounded line runs from (2, 2) to (6, 2), and column 6 is left out as the end point.
    EXPECT_TRUE(samePixels(withPixels({{2, 2}, {3, 2}, {4, 2}, {5, 2}}), m_box.surface()));
}

TEST_F(PictureBoxLine, ClipsToTheDeviceContextAndReportsWhatChanged)
{
    // Right and bottom are exclusive, so the clip holds columns 5 to 19 and rows 0 to 7.
    HRGN region = CreateRectRgnIndirect(Rect{5, 0, 20, 8});
    SelectClipRgn(m_box.hDC(), region);
    // The clip must keep working for the drawing below, so the context may not depend on the
    // caller's region after selecting it.
    DeleteObject(region);
    std::vector<Rect> damage;
    m_box.surface().setDamageListener([&](const Rect& rect) { damage.push_back(rect); });

    m_box.Line(0, 2, 30, 2, std::nullopt, LineStyle::Plain);
    // The line starts outside the clip but must keep the steps of the unclipped one: its half-way
    // rows go down, so x = 5 lies in row 3 and x = 14 in row 7, while x = 15 would be in row 8,
    // outside.
    m_box.Line(0, 0, 24, 12, std::nullopt, LineStyle::Plain);
    m_box.Line(2, 4, 25, 10, std::nullopt, LineStyle::BoxFilled);
    std::vector<Point> expected;
    for (int32_t x = 5; x < 20; ++x)
        expected.push_back({x, 2});
    for (int32_t x = 5; x < 15; ++x) // y = (x + 1) / 2, up to row 7
        expected.push_back({x, (x + 1) / 2});
    for (int32_t y = 4; y < 8; ++y)
        for (int32_t x = 5; x < 20; ++x)
            expected.push_back({x, y});
    EXPECT_TRUE(samePixels(withPixels(expected), m_box.surface()));

    // One report per call, covering just the pixels written: the first line asks for columns 0 to
    // 29 but reports 5 up to, not including, 20.
    ASSERT_EQ(damage.size(), 3u);
    EXPECT_EQ(damage[0], (Rect{5, 2, 20, 3})) << describe(damage[0]);
    EXPECT_EQ(damage[1], (Rect{5, 3, 15, 8})) << describe(damage[1]);
    EXPECT_EQ(damage[2], (Rect{5, 4, 20, 8})) << describe(damage[2]);
}

TEST_F(PictureBoxLine, LinesFarOffTheSurfaceDrawOnlyTheirVisiblePart)
{
    m_box.Line(-1e9f, 5, 1e9f, 5, std::nullopt, LineStyle::Plain);
    // These ends lie far beyond the range of int32_t, yet the visible part must still be the exact
    // diagonal through (0, 0).
    m_box.Line(-3e38f, -3e38f, 3e38f, 3e38f, std::nullopt, LineStyle::Plain);
    std::vector<Point> expected;
    for (int32_t x = 0; x < 40; ++x)
        expected.push_back({x, 5});
    for (int32_t i = 0; i < 30; ++i)
        expected.push_back({i, i});
    EXPECT_TRUE(samePixels(withPixels(expected), m_box.surface()));
}

TEST_F(PictureBoxLine, WithoutADeviceContextNothingIsDrawn)
{
    // Without a device context Line returns with the surface untouched, even for a filled box.
    m_box.setHasDeviceContext(false);
    m_box.Line(0, 0, 10, 10, std::nullopt, LineStyle::BoxFilled);
    EXPECT_TRUE(samePixels(cleared(), m_box.surface()));
}

} // namespace
} // namespace stacklet
