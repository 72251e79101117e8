// Smooth text: grayscale edges blended towards the colour around the glyphs,
// so that printing a line again over itself changes nothing.

#include "FontTesting.h"

#include <cstdlib>
#include <set>

namespace stacklet {
namespace {

using test::at;
using test::between;
using test::describe;
using test::hex;
using test::sansFont;

constexpr Pixel White = opaque(0xFF, 0xFF, 0xFF);
constexpr Pixel Shadow = opaque(0x80, 0x80, 0x80);
constexpr Pixel Face = opaque(0xC0, 0xC0, 0xC0);
constexpr Pixel Black = opaque(0, 0, 0);

std::string firstDifference(const Surface& actual, const Surface& expected)
{
    for (int32_t y = 0; y < actual.height(); ++y)
        for (int32_t x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return at(x, y) + " " + hex(actual.pixel(x, y)) + ", first print " + hex(expected.pixel(x, y));
    return "";
}

Rect draw(Surface& surface, const Rect& drawable, Pixel color, TextRendering rendering = TextRendering::Smooth)
{
    return sansFont().draw(surface, drawable, 3, 4, "Inbox Wy", color, rendering);
}

TEST(SmoothText, EdgesAreGreyLevelsBetweenTheBackgroundAndTheColour)
{
    Surface surface(60, 20, Shadow);
    const Rect changed = draw(surface, surface.bounds(), White);
    std::set<Pixel> levels;
    for (int32_t y = 0; y < surface.height(); ++y)
        for (int32_t x = 0; x < surface.width(); ++x) {
            const Pixel p = surface.pixel(x, y);
            EXPECT_TRUE(between(p, Shadow, White)) << at(x, y) << " " << hex(p);
            if (p != Shadow) {
                EXPECT_TRUE(PtInRect(changed, {x, y})) << at(x, y) << " outside " << describe(changed);
                levels.insert(p);
            }
        }
    EXPECT_GT(levels.size(), 8u) << "grayscale coverage, not two levels";
}

// The line is printed again and again over itself, on one plain background
// and on one that changes colour under the text, whole and cut by a clipping.
TEST(SmoothText, PrintingAgainOverItselfKeepsEveryPixel)
{
    const struct {
        const char* what;
        Pixel color;
        bool splitBackground;
        Rect drawable;
    } cases[] = {
        {"white on the item area", White, false, {0, 0, 60, 20}},
        {"black on a face and a shadow", Black, true, {0, 0, 60, 20}},
        {"white cut by a clipping", White, false, {0, 0, 60, 11}},
        {"black cut on the left", Black, true, {9, 0, 60, 20}},
    };
    for (const auto& c : cases) {
        Surface surface(60, 20, Shadow);
        if (c.splitBackground)
            surface.fill(Rect{0, 0, 60, 10}, Face);
        const Surface before = surface;
        draw(surface, c.drawable, c.color);
        const Surface first = surface;
        for (int i = 0; i < 100; ++i)
            draw(surface, c.drawable, c.color);
        EXPECT_EQ(firstDifference(surface, first), "") << c.what;
        // Only glyph pixels inside the drawable area ever change: a pixel left
        // as it was by the first print is still as it was, and so is every
        // pixel outside the drawable area.
        for (int32_t y = 0; y < surface.height(); ++y)
            for (int32_t x = 0; x < surface.width(); ++x)
                if (first.pixel(x, y) == before.pixel(x, y) || !PtInRect(c.drawable, {x, y})) {
                    EXPECT_EQ(hex(surface.pixel(x, y)), hex(before.pixel(x, y))) << c.what << " " << at(x, y);
                }
    }
}

TEST(SmoothText, TheRenderingDoesNotMoveTheGlyphs)
{
    Surface mono(60, 20, Shadow);
    Surface smooth(60, 20, Shadow);
    const Rect monoArea = draw(mono, mono.bounds(), White, TextRendering::Monochrome);
    const Rect smoothArea = draw(smooth, smooth.bounds(), White);
    // The same pens: the boxes differ at most by the grey fringe of a pixel.
    EXPECT_LE(std::abs(monoArea.left - smoothArea.left), 1) << describe(monoArea) << " " << describe(smoothArea);
    EXPECT_LE(std::abs(monoArea.right - smoothArea.right), 1) << describe(monoArea) << " " << describe(smoothArea);
    EXPECT_LE(std::abs(monoArea.top - smoothArea.top), 1) << describe(monoArea) << " " << describe(smoothArea);
    // Monochrome stays two-level.
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 60; ++x)
            EXPECT_TRUE(mono.pixel(x, y) == Shadow || mono.pixel(x, y) == White) << at(x, y);
}

} // namespace
} // namespace stacklet
