/*
 * Checks clearing and printing on a picture box by comparing its surface with one built
 * independently. The clearing tests cover colour lookup through the parent, the pen's return to
 * the origin and the damage reported. The printing tests draw the expected glyphs directly with
 * the box's font, then compare them with what Print leaves, and follow the pen in pixels and
 * twips.
 */
#include "BoxTesting.h"

#include "stacklet/platform/Gdi.h"

#include <vector>

namespace stacklet {
namespace {

using test::at;
using test::describe;
using test::GrayPixel;
using test::hex;
using test::samePixels;

constexpr Pixel White = opaque(0xFF, 0xFF, 0xFF);

class PictureBoxCls : public test::PixelBoxTest {};

TEST(PictureBoxColours, FollowTheTableTheHostInstallsOnTheParent)
{
    UserControl parent;
    PictureBox box("box", &parent);
    box.setPixelSize(8, 8);
    box.setBackColor(SystemColor::ButtonShadow);
    SystemColors scheme = SystemColors::classic();
    scheme.setColor(16, opaque(0x12, 0x34, 0x56)); // button shadow
    scheme.setColor(20, opaque(0xAB, 0xCD, 0xEF)); // button highlight
    // Installed after the back colour was set, so the box has to look the colour up when it clears
    // rather than when it is assigned.
    parent.setColors(&scheme);
    box.Cls();
    EXPECT_EQ(hex(box.surface().pixel(4, 4)), hex(opaque(0x12, 0x34, 0x56))) << "Cls resolves with the new table";
    // Pixel (1, 1) lies on the inner top-left line of a raised edge, which is drawn in the
    // highlight colour.
    DrawEdge(box.hDC(), Rect{0, 0, 8, 8}, EDGE_RAISED, BF_RECT);
    EXPECT_EQ(hex(box.surface().pixel(1, 1)), hex(opaque(0xAB, 0xCD, 0xEF))) << "so does its device context";
    // Taken out while scheme still exists: it is declared after the parent and so is destroyed
    // first.
    parent.setColors(nullptr);
}

TEST_F(PictureBoxCls, FillsWithTheResolvedBackColourAndMovesThePenHome)
{
    // An OleColor is 0x00BBGGRR, so 0x00FF8000 has blue FF, green 80 and red 00 and must give
    // opaque(0x00, 0x80, 0xFF).
    const struct {
        OleColor back;
        Pixel expected;
    } cases[] = {{SystemColor::ButtonShadow, GrayPixel},
                 {SystemColor::ButtonFace, opaque(0xC0, 0xC0, 0xC0)},
                 {0x000000FF, opaque(0xFF, 0, 0)},
                 {0x00FF8000, opaque(0x00, 0x80, 0xFF)}};
    for (const auto& c : cases) {
        // Spoils the bottom-right pixel first. The fixture has already cleared the box to the
        // first case's colour, so without this a Cls that fills nothing would pass that case.
        m_box.surface().setPixel(39, 29, 0);
        m_box.setCurrentX(7);
        m_box.setCurrentY(9);
        m_box.setBackColor(c.back);
        m_box.Cls();
        EXPECT_TRUE(samePixels(Surface(40, 30, c.expected), m_box.surface())) << "back colour " << hex(c.back);
        EXPECT_EQ(m_box.CurrentX(), 0.0f);
        EXPECT_EQ(m_box.CurrentY(), 0.0f);
    }
}

TEST_F(PictureBoxCls, ResolvesSystemColoursThroughTheParentsTable)
{
    SystemColors colors = SystemColors::classic();
    colors.setColor(0x10, opaque(0x12, 0x34, 0x56));
    m_parent.setColors(&colors);
    // Created after the table is installed, the reverse of the order in PictureBoxColours.
    PictureBox box("picOwnColours", &m_parent);
    box.setPixelSize(4, 3);
    box.setBackColor(SystemColor::ButtonShadow);
    box.Cls();
    EXPECT_EQ(hex(box.surface().pixel(3, 2)), hex(opaque(0x12, 0x34, 0x56)));
    EXPECT_EQ(hex(box.resolve(SystemColor::ButtonShadow)), hex(opaque(0x12, 0x34, 0x56)));
}

TEST_F(PictureBoxCls, ReportsTheWholeSurfaceAsDamage)
{
    std::vector<Rect> damage;
    // Set after the fixture's own Cls, so only the clearing below is counted.
    m_box.surface().setDamageListener([&](const Rect& rect) { damage.push_back(rect); });
    m_box.Cls();
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0], (Rect{0, 0, 40, 30})) << describe(damage[0]);
}

class PictureBoxPrint : public test::PixelBoxTest {
protected:
    // Must match the White that expected() draws with.
    PictureBoxPrint() { m_box.setForeColor(0x00FFFFFF); }

    // What printing `text` at (x, y) within `drawable` should leave: the glyphs
    // blended over the cleared box and nothing else.
    [[nodiscard]] Surface expected(const Rect& drawable, float x, float y, const char* text) const
    {
        Surface surface = cleared();
        // Bypasses Print, so the comparison does not test Print against itself.
        m_box.Font().draw(surface, drawable, x, y, text, White);
        return surface;
    }
};

TEST_F(PictureBoxPrint, DrawsGlyphsOnlyAndLeavesTheBackground)
{
    m_box.setCurrentX(3);
    m_box.setCurrentY(4);
    m_box.Print("Item");
    const Surface want = expected(Rect{0, 0, 40, 30}, 3, 4, "Item");
    // Guards the next check: if the font drew nothing, two blank surfaces would match.
    EXPECT_FALSE(samePixels(cleared(), want)) << "the caption drew nothing";
    EXPECT_TRUE(samePixels(want, m_box.surface()));
}

TEST_F(PictureBoxPrint, StopsAtTheClipSelectedIntoTheDeviceContext)
{
    const Surface whole = expected(Rect{0, 0, 40, 30}, 2, 2, "Item");
    const int32_t cut = 12;
    HRGN region = CreateRectRgnIndirect(Rect{0, 0, cut, 30});
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(SelectClipRgn(m_box.hDC(), region), 2);
    // SelectClipRgn works with a copy of the region, so the handle can go before printing and the
    // clip must still hold.
    DeleteObject(region);
    m_box.setCurrentX(2);
    m_box.setCurrentY(2);
    m_box.Print("Item");

    int cutAway = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            // The right edge is exclusive: column 11 keeps its glyph pixels and column 12 is
            // background.
            const Pixel want = x < cut ? whole.pixel(x, y) : GrayPixel;
            EXPECT_EQ(hex(m_box.surface().pixel(x, y)), hex(want)) << at(x, y) << ", clip right at " << cut;
            cutAway += x >= cut && whole.pixel(x, y) != GrayPixel;
        }
    // Without glyph pixels beyond the cut, the loop would pass even if the clip were ignored.
    EXPECT_GT(cutAway, 0) << "the clip cut nothing";
}

TEST_F(PictureBoxPrint, MovesThePenToTheStartOfTheNextLine)
{
    const float line = float(m_box.Font().lineHeight());
    m_box.setCurrentX(5);
    m_box.setCurrentY(3);
    m_box.Print("Item");
    EXPECT_EQ(m_box.CurrentX(), 0.0f);
    EXPECT_EQ(m_box.CurrentY(), 3 + line);
    m_box.Print("two\nlines");
    // The line break counts as well, so this call moves the pen two lines, three in all.
    EXPECT_EQ(m_box.CurrentY(), 3 + 3 * line);

    // In twips the pen moves by the same height, in twips.
    m_box.setScaleMode(ScaleModes::Twips);
    m_box.setCurrentY(30);
    m_box.Print("Item");
    EXPECT_EQ(m_box.CurrentY(), 30 + 15 * line);
}

TEST_F(PictureBoxPrint, ThePenIsInTheBoxsScaleUnits)
{
    m_box.setScaleMode(ScaleModes::Twips);
    m_box.setCurrentX(45); // 3 pixels
    m_box.setCurrentY(60); // 4 pixels
    m_box.Print("Item");
    // At 15 twips a pixel, the pen at (45, 60) must print exactly where pixel (3, 4) would.
    EXPECT_TRUE(samePixels(expected(Rect{0, 0, 40, 30}, 3, 4, "Item"), m_box.surface()));
}

TEST_F(PictureBoxPrint, WithoutADeviceContextNothingIsDrawnButThePenMoves)
{
    m_box.setHasDeviceContext(false);
    EXPECT_EQ(m_box.hDC(), nullptr);
    m_box.setCurrentY(1);
    m_box.Print("Item");
    EXPECT_TRUE(samePixels(cleared(), m_box.surface()));
    // The pen moves by the font's line height, which needs no device context.
    EXPECT_EQ(m_box.CurrentY(), 1.0f + float(m_box.Font().lineHeight()));
}

} // namespace
} // namespace stacklet
