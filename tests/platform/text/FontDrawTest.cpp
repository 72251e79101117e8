/*
 * Draws short texts on small surfaces and inspects the pixels, the returned area and the reported
 * damage. Several tests compare one draw with another, such as clipped with unclipped or a
 * two-line text with two single lines, so no stored glyph images are needed. The fixture gives
 * each test a fresh white surface, while the font is one static object that they share.
 */
#include "FontTesting.h"

#include <limits>
#include <vector>

namespace stacklet {
namespace {

using test::at;
using test::between;
using test::describe;
using test::hex;
using test::sansFont;

constexpr Pixel White = opaque(0xFF, 0xFF, 0xFF);
constexpr Pixel Black = opaque(0, 0, 0);

class FontDraw : public ::testing::Test {
protected:
    Surface m_surface{40, 30, White};
    const Font& m_font{sansFont()};
};

TEST_F(FontDraw, BlendsOnlyInsideTheChangedAreaAndBetweenBackgroundAndColour)
{
    constexpr Pixel Teal = opaque(0x00, 0x80, 0x80);
    const Rect changed = m_font.draw(m_surface, m_surface.bounds(), 2, 3, "Item", Teal);
    ASSERT_FALSE(changed.isEmpty());
    // Intersecting with the bounds leaves the area as it is only if it already lies inside the
    // surface.
    EXPECT_EQ(changed.intersected(m_surface.bounds()), changed) << describe(changed);
    // Glyphs start near the pen and the first line's cap height stays below `top`.
    EXPECT_GE(changed.left, 2) << describe(changed);
    EXPECT_GE(changed.top, 3) << describe(changed);
    // Guards against a draw that inks nothing, for which the checks in the loop would pass without
    // ever running.
    int inked = 0;
    for (int32_t y = 0; y < m_surface.height(); ++y) {
        for (int32_t x = 0; x < m_surface.width(); ++x) {
            const Pixel p = m_surface.pixel(x, y);
            if (p == White)
                continue;
            ++inked;
            EXPECT_TRUE(PtInRect(changed, {x, y})) << at(x, y) << " " << hex(p) << " outside " << describe(changed);
            EXPECT_TRUE(between(p, White, Teal)) << at(x, y) << " " << hex(p);
        }
    }
    EXPECT_GT(inked, 20);
}

TEST_F(FontDraw, KeepsTheBackgroundWhereGlyphsDoNotCover)
{
    // Where drawing on white leaves white, the coverage is 0: drawing the
    // same text on a patterned surface must leave those pixels as they were.
    m_font.draw(m_surface, m_surface.bounds(), 1, 1, "Item", Black);
    Surface patterned = test::patternedSurface(40, 30);
    const Surface original = patterned;
    // The same text, pen and colour as on white, so each pixel has the same coverage here and
    // m_surface serves as a map of it.
    m_font.draw(patterned, patterned.bounds(), 1, 1, "Item", Black);
    int kept = 0;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x)
            if (m_surface.pixel(x, y) == White) {
                ++kept;
                EXPECT_EQ(patterned.pixel(x, y), original.pixel(x, y)) << at(x, y);
            }
    EXPECT_GT(kept, 0);
}

TEST_F(FontDraw, AFullyCoveredPixelTakesTheTextColourOpaque)
{
    // U+2588 (full block) covers its whole cell; its middle has coverage 255.
    // The colour's alpha byte is 0 on purpose: the text is drawn opaque.
    const Rect changed = m_font.draw(m_surface, m_surface.bounds(), 10, 5, "\xE2\x96\x88", 0x00336699);
    // At least five pixels each way keep the middle two or more away from the edges, where
    // coverage may be partial.
    ASSERT_GT(changed.width(), 4) << describe(changed);
    ASSERT_GT(changed.height(), 4) << describe(changed);
    const int32_t x = changed.left + changed.width() / 2;
    const int32_t y = changed.top + changed.height() / 2;
    EXPECT_EQ(hex(m_surface.pixel(x, y)), hex(opaque(0x33, 0x66, 0x99))) << at(x, y) << " in " << describe(changed);
}

TEST_F(FontDraw, StaysInsideTheDrawableArea)
{
    // A clip that cuts the word: left of it the pixels are those of an
    // unclipped draw, right of it the background stays.
    Surface unclipped(40, 30, White);
    const Rect whole = m_font.draw(unclipped, unclipped.bounds(), 2, 2, "Item", Black);
    // Taken from the unclipped draw instead of a fixed x, so the cut falls within the word
    // whatever the glyph widths: an area from 2 to 22 is cut at 12.
    const int32_t cut = whole.left + whole.width() / 2;
    const Rect clip{0, 0, cut, 30};
    const Rect changed = m_font.draw(m_surface, clip, 2, 2, "Item", Black);
    EXPECT_LE(changed.right, cut) << describe(changed);
    int cutAway = 0;
    for (int32_t y = 0; y < 30; ++y) {
        for (int32_t x = 0; x < 40; ++x) {
            // The clip's right edge is exclusive, so column `cut` itself must already show the
            // background.
            const Pixel expected = x < cut ? unclipped.pixel(x, y) : White;
            EXPECT_EQ(hex(m_surface.pixel(x, y)), hex(expected)) << at(x, y) << " with the clip at x " << cut;
            // Counts the ink that the unclipped draw has from the cut onwards. Without any, the
            // comparison above would pass even if the clip were ignored.
            cutAway += x >= cut && unclipped.pixel(x, y) != White;
        }
    }
    EXPECT_GT(cutAway, 0) << "the clip at x " << cut << " cut nothing of " << describe(whole);
}

TEST_F(FontDraw, ADrawableAreaOffTheSurfaceDrawsNothing)
{
    // The area begins at x 50 on a surface 40 wide, so the two share no pixel although their rows
    // coincide.
    const Rect changed = m_font.draw(m_surface, Rect{50, 0, 90, 30}, 0, 0, "Item", Black);
    EXPECT_TRUE(changed.isEmpty()) << describe(changed);
    EXPECT_TRUE(test::samePixels(Surface(40, 30, White), m_surface));
}

TEST_F(FontDraw, LinesStartAtTheLeftOneLineHeightApart)
{
    Surface expected(40, 30, White);
    m_font.draw(expected, expected.bounds(), 3, 1, "Te", Black);
    // Same x as the first line: a break has to take the pen back to 3, neither to 0 nor on from
    // where "Te" ended.
    m_font.draw(expected, expected.bounds(), 3, 1 + float(m_font.lineHeight()), "AV", Black);
    m_font.draw(m_surface, m_surface.bounds(), 3, 1, "Te\nAV", Black);
    EXPECT_TRUE(test::samePixels(expected, m_surface));

    Surface crlf(40, 30, White);
    // "\r\n" has to act as one break. A "\r" drawn as a glyph or counted as a second break would
    // make the pixels differ.
    m_font.draw(crlf, crlf.bounds(), 3, 1, "Te\r\nAV", Black);
    EXPECT_TRUE(test::samePixels(expected, crlf));
}

TEST_F(FontDraw, ReportsTheChangedAreaAsDamageOnce)
{
    std::vector<Rect> damage;
    // The listener refers to the local vector while m_surface belongs to the fixture and lives
    // longer, so the surface must not be drawn on after the test body ends.
    m_surface.setDamageListener([&](const Rect& rect) { damage.push_back(rect); });
    const Rect changed = m_font.draw(m_surface, m_surface.bounds(), 2, 2, "Item", Black);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_EQ(damage[0], changed) << describe(damage[0]) << " vs " << describe(changed);

    damage.clear();
    m_font.draw(m_surface, m_surface.bounds(), 2, 2, " ", Black);
    EXPECT_TRUE(damage.empty()) << "a space changes nothing";
}

TEST_F(FontDraw, InvalidUtf8AndExtremePositionsAreHarmless)
{
    // In turn: a byte that never occurs in UTF-8, sequences cut short after one, two and three
    // bytes, and an overlong encoding of "/".
    for (const char* text : {"\xFF", "\xC3", "a\xE2\x82", "\xF0\x9F\x98", "\xC0\xAF"}) {
        const Rect changed = m_font.draw(m_surface, m_surface.bounds(), 1, 1, text, Black);
        // The surface is not cleared between the texts, so a glyph may land on pixels that are
        // black already. The area must be non-empty even then: it tells where ink went, not which
        // pixels differ.
        EXPECT_FALSE(changed.isEmpty()) << "a replacement glyph is drawn";
        EXPECT_EQ(changed.intersected(m_surface.bounds()), changed) << describe(changed);
    }
    // Taken after the loop, since the surface is no longer plain white.
    const Surface before = m_surface;
    // None of these fits an int32_t, and converting such a float directly is undefined behaviour
    // in C++, so each has to end as an empty area.
    for (const float position : {-1e30f, 1e30f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_TRUE(m_font.draw(m_surface, m_surface.bounds(), position, position, "Item", Black).isEmpty())
            << "at " << position;
    EXPECT_TRUE(test::samePixels(before, m_surface));
}

TEST_F(FontDraw, AFontWithoutAFaceDrawsNothing)
{
    EXPECT_TRUE(Font().draw(m_surface, m_surface.bounds(), 1, 1, "Item", Black).isEmpty());
    EXPECT_TRUE(test::samePixels(Surface(40, 30, White), m_surface));
}

} // namespace
} // namespace stacklet
