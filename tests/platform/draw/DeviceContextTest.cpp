/*
 * These tests check how a device context limits drawing to its clip and how it saves and restores
 * that clip. A context is built over a Surface, and the clip is set either directly with setClip
 * or through SelectClipRgn with a region. SaveDC pushes the current state and returns the new
 * depth, and RestoreDC takes a state back by its depth or by a negative count from the newest. One
 * test also copies pixels with BitBlt, so that the clip's effect shows on the surface itself and
 * not only in the stored state.
 */
#include "platform/draw/PixelCheck.h"
#include "stacklet/platform/Gdi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace stacklet {
namespace {

using test::describe;

// Overloads the Rect version so that failure messages can print an absent clip. The inner call
// passes a Rect, which matches the Rect overload exactly, so it does not convert back to an
// optional and recurse.
std::string describe(const std::optional<Rect>& clip)
{
    return clip ? describe(*clip) : std::string("no clip");
}

TEST(DeviceContext, DrawableAreaIsTheSurfaceCutByTheClip)
{
    struct Case {
        std::optional<Rect> clip;
        Rect drawable;
    };
    // The third row shows the cut: (-4, 5, 30, 20) on a 12 x 8 surface gives left max(-4, 0) = 0,
    // right min(30, 12) = 12 and bottom min(20, 8) = 8. The last two rows, a clip starting just
    // past the right edge and one without width, must give exactly Rect{} and not some other empty
    // rectangle.
    const Case cases[] = {
        {{}, Rect{0, 0, 12, 8}},
        {Rect{2, 3, 5, 6}, Rect{2, 3, 5, 6}},
        {Rect{-4, 5, 30, 20}, Rect{0, 5, 12, 8}},
        {Rect{12, 0, 20, 8}, Rect{}},
        {Rect{3, 3, 3, 6}, Rect{}},
    };
    Surface surface(12, 8);
    for (const Case& c : cases) {
        DeviceContext dc(surface);
        dc.setClip(c.clip);
        EXPECT_EQ(dc.drawableArea(), c.drawable)
            << describe(c.clip) << " gives " << describe(dc.drawableArea()) << ", expected " << describe(c.drawable);
    }
}

TEST(ClipRegion, SelectingCopiesTheRegionAndNullRemovesTheClip)
{
    Surface surface(12, 8);
    DeviceContext dc(surface);
    HRGN region = CreateRectRgnIndirect(Rect{1, 2, 5, 6});
    ASSERT_NE(region, nullptr);
    // The result is 2 for a selected rectangle, 1 when null removes the clip and 0 when there is
    // no context.
    EXPECT_EQ(SelectClipRgn(&dc, region), 2);
    // The region is changed and then deleted after it was selected. A context that kept the handle
    // instead of a copy would now show (0, 0, 1, 1) or read freed memory.
    region->rect = Rect{0, 0, 1, 1};
    EXPECT_TRUE(DeleteObject(region));
    EXPECT_EQ(dc.clip(), (Rect{1, 2, 5, 6})) << describe(dc.clip());

    EXPECT_EQ(SelectClipRgn(&dc, nullptr), 1);
    EXPECT_EQ(dc.clip(), std::nullopt) << describe(dc.clip());
    EXPECT_EQ(dc.drawableArea(), surface.bounds()) << describe(dc.drawableArea());

    EXPECT_EQ(SelectClipRgn(nullptr, nullptr), 0);
    EXPECT_FALSE(DeleteObject(nullptr));
}

// The caption drawing sequence: save, clip, draw, restore; after the restore a
// copy lands unclipped again.
TEST(SaveRestore, RestoringRemovesTheClippingSelectedSince)
{
    Surface source = test::patternedSurface(8, 6, 1);
    Surface surface = test::patternedSurface(8, 6, 2);
    DeviceContext sourceDc(source);
    DeviceContext dc(surface);

    // The state saved here has no clip, so restoring it must remove the one selected below.
    EXPECT_EQ(SaveDC(&dc), 1);
    HRGN region = CreateRectRgnIndirect(Rect{0, 2, 8, 4});
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(SelectClipRgn(&dc, region), 2);
    EXPECT_TRUE(BitBlt(&dc, 0, 0, 8, 6, &sourceDc, 0, 0, SRCCOPY));
    // A freshly built surface with seed 2 stands for the destination before the copy. The clip
    // covers rows 2 and 3, so rows 1 and 4 are the nearest ones that must keep their old pixels.
    EXPECT_EQ(surface.pixel(3, 1), test::patternedSurface(8, 6, 2).pixel(3, 1)) << "row above the clip";
    EXPECT_EQ(surface.pixel(3, 2), source.pixel(3, 2)) << "first row of the clip";
    EXPECT_EQ(surface.pixel(3, 4), test::patternedSurface(8, 6, 2).pixel(3, 4)) << "row below the clip";
    EXPECT_TRUE(DeleteObject(region));

    // -1 names the newest saved state, whatever its depth.
    EXPECT_TRUE(RestoreDC(&dc, -1));
    EXPECT_EQ(dc.clip(), std::nullopt) << describe(dc.clip());
    EXPECT_TRUE(BitBlt(&dc, 0, 0, 8, 6, &sourceDc, 0, 0, SRCCOPY));
    EXPECT_TRUE(test::samePixels(source, surface));
}

TEST(SaveRestore, NestedStatesRestoreByDepthOrCountingBack)
{
    const Rect a{0, 0, 4, 4}, b{1, 1, 5, 5}, c{2, 2, 6, 6};
    struct Case {
        int32_t saved;
        bool ok;
        std::optional<Rect> clip;
        // The number of states left afterwards. A restored state leaves the stack together with
        // those above it: with three saved, -2 means state 3 - 2 + 1 = 2, which brings back a and
        // leaves 1. A refused restore leaves both the clip and all three states alone. INT32_MIN
        // is included because negating it overflows int32_t.
        size_t depth;
    };
    // Three saves: with no clip, with a, with b; c is in force.
    const Case cases[] = {
        {1, true, {}, 0},     {2, true, a, 1},      {3, true, b, 2},      {-1, true, b, 2},
        {-2, true, a, 1},     {-3, true, {}, 0},    {0, false, c, 3},     {4, false, c, 3},
        {-4, false, c, 3},    {INT32_MIN, false, c, 3}, {INT32_MAX, false, c, 3},
    };
    Surface surface(8, 8);
    for (const Case& k : cases) {
        // A successful restore discards states, so each row starts from a new context. The surface
        // can be shared because nothing is drawn on it.
        DeviceContext dc(surface);
        EXPECT_EQ(SaveDC(&dc), 1);
        dc.setClip(a);
        EXPECT_EQ(SaveDC(&dc), 2);
        dc.setClip(b);
        EXPECT_EQ(SaveDC(&dc), 3);
        dc.setClip(c);

        EXPECT_EQ(RestoreDC(&dc, k.saved), k.ok) << "RestoreDC " << k.saved;
        EXPECT_EQ(dc.clip(), k.clip) << "RestoreDC " << k.saved << " left " << describe(dc.clip()) << ", expected "
                                     << describe(k.clip);
        EXPECT_EQ(dc.savedStates().size(), k.depth) << "RestoreDC " << k.saved;
    }
}

TEST(SaveRestore, SavingAfterARestoreContinuesFromTheRestoredDepth)
{
    Surface surface(8, 8);
    DeviceContext dc(surface);
    EXPECT_EQ(SaveDC(&dc), 1);
    EXPECT_EQ(SaveDC(&dc), 2);
    // Restoring state 2 removes it and leaves depth 1, which is why the next save returns 2 again
    // and not 3.
    EXPECT_TRUE(RestoreDC(&dc, 2));
    EXPECT_EQ(SaveDC(&dc), 2);
    EXPECT_TRUE(RestoreDC(&dc, 1));
    EXPECT_FALSE(RestoreDC(&dc, -1)) << "nothing left to restore";
    EXPECT_EQ(SaveDC(nullptr), 0);
    EXPECT_FALSE(RestoreDC(nullptr, 1));
}

} // namespace
} // namespace stacklet
