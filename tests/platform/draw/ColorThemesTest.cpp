/*
 * Checks the theme colour tables and the contrast arithmetic applied to them. contrastRatio() is
 * first pinned to known values; later tests use it to measure the captions in each theme and the
 * shades darkenedForContrast() returns. The tests of readability and bevels walk themeNames(), so
 * a theme added there is covered without a change here.
 */
#include "platform/draw/PixelCheck.h"
#include "stacklet/platform/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace stacklet {
namespace {

using test::hex;

// Indices for SystemColors::color(), with the same numbers as the Windows GetSysColor() constants.
constexpr uint32_t ButtonFace = 15, ButtonShadow = 16, ButtonText = 18, ButtonHighlight = 20, DarkShadow3D = 21,
                   Light3D = 22;
constexpr Pixel WhiteText = opaque(0xFF, 0xFF, 0xFF);

TEST(ContrastRatio, MatchesTheKnownRatios)
{
    // Black and white appear in both orders because the ratio must not depend on which colour is
    // the text. It runs from 1 for equal colours to 21, which is 1.05 / 0.05. Pure red has a
    // luminance of 0.2126, so white on it gives 1.05 / 0.2626, about 4.0.
    const struct {
        Pixel a, b;
        double ratio;
    } cases[] = {
        {opaque(0, 0, 0), WhiteText, 21.0},
        {WhiteText, opaque(0, 0, 0), 21.0},
        {WhiteText, opaque(0x80, 0x80, 0x80), 3.95},
        {WhiteText, opaque(0x76, 0x76, 0x76), 4.54},
        {opaque(0x12, 0x34, 0x56), opaque(0x12, 0x34, 0x56), 1.0},
        {opaque(0xFF, 0, 0), WhiteText, 4.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.005) << hex(c.a) << " on " << hex(c.b);
}

// The items' captions are white on the button shadow; the headers' are button
// text on the face. Classic keeps its historic values (white on #808080 is 3.95).
TEST(ThemeTables, EveryNewTableKeepsWhiteCaptionsReadable)
{
    ASSERT_EQ(themeNames().front(), "classic");
    // Ensures that the loop meets themes other than classic, the only one excused from the check
    // on items.
    ASSERT_GE(themeNames().size(), 3u);
    for (const std::string_view name : themeNames()) {
        const SystemColors* table = SystemColors::named(name);
        ASSERT_NE(table, nullptr) << name;
        const double items = contrastRatio(WhiteText, table->color(ButtonShadow));
        const double headers = contrastRatio(table->color(ButtonText), table->color(ButtonFace));
        std::printf("theme %-8s white on items %5.2f : 1, header text %5.2f : 1\n", std::string(name).c_str(), items,
                    headers);
        EXPECT_GE(headers, ReadableContrast) << name;
        if (name != "classic") {
            EXPECT_GE(items, ReadableContrast) << name << ": white on " << hex(table->color(ButtonShadow));
        }
    }
}

TEST(ThemeTables, ClassicIsTheSchemeItAlwaysWas)
{
    const SystemColors* classic = SystemColors::named("classic");
    // Compares addresses: the name must lead to the very same table, not to a copy with equal
    // colours.
    ASSERT_EQ(classic, &SystemColors::classic());
    EXPECT_EQ(hex(classic->color(ButtonFace)), hex(0xFFC0C0C0u));
    EXPECT_EQ(hex(classic->color(ButtonShadow)), hex(0xFF808080u));
    EXPECT_EQ(hex(classic->color(Light3D)), hex(0xFFDFDFDFu));
    EXPECT_EQ(hex(classic->color(DarkShadow3D)), hex(0xFF000000u));
}

// Each edge ring must show against what it borders: a raised header's rings
// against the face, an item's hover and press rings against the item area.
TEST(ThemeTables, BevelsStayVisibleOnTheirBackgrounds)
{
    for (const std::string_view name : themeNames()) {
        const SystemColors& table = *SystemColors::named(name);
        EXPECT_NE(table.color(ButtonHighlight), table.color(ButtonFace)) << name;
        EXPECT_NE(table.color(DarkShadow3D), table.color(ButtonFace)) << name;
        EXPECT_NE(table.color(Light3D), table.color(ButtonShadow)) << name;
        EXPECT_NE(table.color(DarkShadow3D), table.color(ButtonShadow)) << name;
    }
}

// Names are matched by exact case, so "Classic" is unknown although "classic" exists, and an
// unknown name gives null rather than a default table.
TEST(ThemeTables, AnUnknownNameHasNoTable)
{
    EXPECT_EQ(SystemColors::named("Classic"), nullptr);
    EXPECT_EQ(SystemColors::named(""), nullptr);
    EXPECT_EQ(SystemColors::named("solarized"), nullptr);
}

TEST(DarkenedForContrast, GivesTheLightestShadeThatReachesTheRatio)
{
    // White text on each of these falls short of the wanted ratio, so each has to be darkened. All
    // have a non-zero red channel, which the factor below divides by.
    const Pixel cases[] = {opaque(0xB8, 0xB8, 0xB8), opaque(0xA0, 0xC8, 0xF0), opaque(0xFF, 0xFF, 0xFF),
                           opaque(0xFF, 0xFF, 0x00), opaque(0x80, 0x80, 0x80)};
    for (const Pixel background : cases) {
        const Pixel shade = darkenedForContrast(background, WhiteText, ReadableContrast);
        EXPECT_GE(contrastRatio(WhiteText, shade), ReadableContrast) << hex(background) << " gave " << hex(shade);
        // The same hue: every channel scaled by one factor (to rounding).
        const double factor = double(shade >> 16 & 0xFF) / double(background >> 16 & 0xFF);
        EXPECT_NEAR(double(shade >> 8 & 0xFF), factor * double(background >> 8 & 0xFF), 1.0) << hex(shade);
        // No lighter shade of the same hue would do: a step up fails the ratio.
        const auto up = [](uint32_t channel, uint32_t step) { return uint8_t(std::min(255u, channel + step)); };
        // A step of two rather than one leaves room for the rounding of the channels; the clamp in
        // `up` keeps a channel near 255 from wrapping round to dark.
        const Pixel lighter = opaque(up(shade >> 16 & 0xFF, 2), up(shade >> 8 & 0xFF, 2), up(shade & 0xFF, 2));
        EXPECT_LT(contrastRatio(WhiteText, lighter), ReadableContrast) << hex(background) << " gave " << hex(shade);
    }
}

// #767676 gives 4.54 and must come back unchanged, while #808080 with 3.95 is darkened in the test
// above: the two close in on the threshold from both sides. Black shows that the darkest input is
// left alone as well.
TEST(DarkenedForContrast, LeavesADarkEnoughBackgroundAlone)
{
    for (const Pixel background : {opaque(0x1E, 0x1F, 0x22), opaque(0x76, 0x76, 0x76), opaque(0, 0, 0)})
        EXPECT_EQ(hex(darkenedForContrast(background, WhiteText, ReadableContrast)), hex(background));
}

} // namespace
} // namespace stacklet
