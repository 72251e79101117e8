// A line too long to keep laid out is walked glyph by glyph on every use:
// it measures the sum of its glyphs and prints the same pixels as the laid
// out line it starts with.

#include "FontTesting.h"

#include "stacklet/platform/Surface.h"

#include <gtest/gtest.h>

#include <string>

namespace stacklet::test {
namespace {

TEST(LongLine, MeasuresAndPrintsAsALaidOutLineDoes)
{
    const Font& font = sansFont();
    // "Wave" repeated: kerning pairs (W-a, a-v) inside each repetition and across them.
    std::string shortLine;
    while (shortLine.size() < 200)
        shortLine += "Wave ";
    std::string longLine;
    while (longLine.size() < 100'000)
        longLine += shortLine;
    const float shortWidth = font.textWidth(shortLine);
    EXPECT_FLOAT_EQ(font.textWidth(longLine), shortWidth * float(longLine.size() / shortLine.size()));

    for (const TextRendering rendering : {TextRendering::Monochrome, TextRendering::Smooth}) {
        Surface laidOut(60, 16, opaque(255, 255, 255));
        Surface walked(60, 16, opaque(255, 255, 255));
        const Rect drawnShort = font.draw(laidOut, laidOut.bounds(), 2.5f, 1.0f, shortLine, opaque(0, 0, 0), rendering);
        const Rect drawnLong = font.draw(walked, walked.bounds(), 2.5f, 1.0f, longLine, opaque(0, 0, 0), rendering);
        EXPECT_FALSE(drawnShort.isEmpty());
        EXPECT_EQ(drawnLong, drawnShort);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 60; ++x)
                ASSERT_EQ(walked.pixel(x, y), laidOut.pixel(x, y)) << at(x, y) << " smooth " << (rendering == TextRendering::Smooth);
    }
}

} // namespace
} // namespace stacklet::test
