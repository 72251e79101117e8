/*
 * Checks the sizes a Font reports for a text without drawing it: the width is that of the widest
 * line, the height a whole number of line heights. Many expected values come from other
 * measurements of the same font, and looser bounds serve where the result depends on the font's
 * own metrics. Fonts without a face and malformed UTF-8 have to give defined results too.
 */
#include "FontTesting.h"

#include <string>

namespace stacklet {
namespace {

using test::sansFont;

TEST(FontMeasure, TheDefaultFontIsDejaVuSansAtEightPoints)
{
    const Font font = Font::defaultFont();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.points(), 8.0f);
    // 8 pt at 96 dpi is 10⅔ pixels; DejaVu's line spacing is about 1.16 em.
    EXPECT_GE(font.lineHeight(), 11);
    // 10⅔ pixels times 1.16 is about 12.4, so 11 to 14 leaves room for rounding either way.
    EXPECT_LE(font.lineHeight(), 14);
}

TEST(FontMeasure, MeasuringAgainstAWarmCacheGivesTheSameWidth)
{
    const Font& font = sansFont();
    const float cold = font.textWidth("Item");
    const float warm = font.textWidth("Item");
    EXPECT_GT(cold, 10.0f);
    EXPECT_EQ(warm, cold);
}

TEST(FontMeasure, KernedPairsAreNarrowerThanTheirLettersApart)
{
    const Font& font = sansFont();
    for (const char* pair : {"AV", "To", "Ye"}) {
        const float together = font.textWidth(pair);
        // Each letter is measured as a text of its own, so it has no neighbour to be kerned
        // against.
        const float apart = font.textWidth(std::string(1, pair[0])) + font.textWidth(std::string(1, pair[1]));
        EXPECT_LT(together, apart) << pair << ": " << together << " together, " << apart << " apart";
    }
    // A pair the font does not kern adds up exactly.
    EXPECT_EQ(font.textWidth("mm"), 2 * font.textWidth("m"));
}

TEST(FontMeasure, WidthIsThatOfTheWidestLine)
{
    const Font& font = sansFont();
    const float widest = font.textWidth("a longer line");
    ASSERT_GT(widest, font.textWidth("short"));
    // The widest line stands in the middle here and first below, so keeping only the first or only
    // the last line's width would fail.
    EXPECT_EQ(font.textWidth("short\na longer line\nx"), widest);
    EXPECT_EQ(font.textWidth("a longer line\nshort"), widest);
    // The "\r" of "\r\n" belongs to the break, not to the line.
    EXPECT_EQ(font.textWidth("x\r\na longer line\r\n"), widest);
    EXPECT_EQ(font.textWidth(""), 0.0f);
}

TEST(FontMeasure, HeightCountsLines)
{
    const Font& font = sansFont();
    const float line = float(font.lineHeight());
    ASSERT_GT(line, 0.0f);
    // The height is the number of "\n" plus one, so "a\n" has 2 lines, the second empty, and ""
    // still has 1. A lone "\r" is no break, which leaves "a\rb" at 1.
    const struct {
        const char* text;
        int lines;
    } cases[] = {{"", 1}, {"Item", 1}, {"a\nb", 2}, {"a\r\nb", 2}, {"a\n", 2}, {"\n\n", 3}, {"a\rb", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(font.textHeight(c.text), line * float(c.lines))
            << "'" << c.text << "': expected " << c.lines << " lines of " << line;
}

TEST(FontMeasure, AFontWithoutAFaceMeasuresNothing)
{
    const Font none;
    EXPECT_EQ(none.textWidth("Item"), 0.0f);
    // Even one line has no height here, because the line height is 0.
    EXPECT_EQ(none.textHeight("Item"), 0.0f);
    EXPECT_EQ(none.lineHeight(), 0);
    EXPECT_EQ(none.family(), "");
    EXPECT_EQ(none.points(), 0.0f);
}

TEST(FontMeasure, InvalidUtf8MeasuresAsReplacementCharacters)
{
    const Font& font = sansFont();
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const float replacement = font.textWidth("\xEF\xBF\xBD");
    ASSERT_GT(replacement, 0.0f);
    for (const char* text : {"\xFF", "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xED\xA0\x80"}) {
        const float width = font.textWidth(text);
        // At least, not exactly, one replacement: a malformed sequence may be replaced as a whole
        // or byte by byte. ED A0 80, for example, would encode the surrogate U+D800, which UTF-8
        // forbids.
        EXPECT_GE(width, replacement) << "bytes of length " << std::char_traits<char>::length(text);
        EXPECT_EQ(font.textHeight(text), float(font.lineHeight()));
    }
}

} // namespace
} // namespace stacklet
