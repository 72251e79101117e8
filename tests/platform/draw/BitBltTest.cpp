/*
 * Checks BitBlt against a slow reference. copiedThroughTemporary() works out every destination
 * pixel from the source as it was before the copy, and the surface BitBlt leaves behind must match
 * it pixel for pixel. The expected surface is computed before the call, since the call overwrites
 * its destination. The first group of tests copies within one surface, where the blocks overlap
 * and the order of copying matters. The second copies between two surfaces and covers clipping,
 * empty sizes, refused calls and the damage reported.
 */
#include "platform/draw/PixelCheck.h"
#include "stacklet/platform/Gdi.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace stacklet {
namespace {

using test::describe;
using test::patternedSurface;
using test::samePixels;

// The arguments in the order BitBlt takes them: destination corner, size, source corner. They are
// signed, so a block can start off either surface or have a negative size.
struct Copy {
    int32_t x, y, cx, cy, x1, y1;
};

// An overload beside test::describe, which the clipped tests call for a Rect; the argument's type
// picks between them.
std::string describe(const Copy& copy)
{
    return "BitBlt to (" + std::to_string(copy.x) + ", " + std::to_string(copy.y) + ") size " +
           std::to_string(copy.cx) + " x " + std::to_string(copy.cy) + " from (" + std::to_string(copy.x1) + ", " +
           std::to_string(copy.y1) + ")";
}

// A copy through a temporary, pixel by pixel: every destination pixel inside
// `clip` that the block covers takes, when its source lies on the source
// surface, the source's value from before the copy.
Surface copiedThroughTemporary(const Surface& destination, const Surface& source, const Copy& copy,
                               std::optional<Rect> clip = std::nullopt)
{
    // With one surface passed as both source and destination this snapshot keeps reads and writes
    // apart.
    const Surface before = source;
    Surface expected = destination;
    // Walks the destination surface rather than the block, so a case with a size of INT32_MAX
    // costs no more than a small one.
    for (int32_t dy = 0; dy < destination.height(); ++dy) {
        for (int32_t dx = 0; dx < destination.width(); ++dx) {
            // The offset inside the block, in 64 bits because a position near the int32 limit
            // could overflow a 32-bit difference or, further down, the sum with the source corner.
            const int64_t i = int64_t{dx} - copy.x, j = int64_t{dy} - copy.y;
            if (i < 0 || j < 0 || i >= copy.cx || j >= copy.cy)
                continue;
            const int64_t sx = copy.x1 + i, sy = copy.y1 + j;
            // A pixel without a source keeps the destination's old value; it is not filled with
            // anything.
            if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height())
                continue;
            if (clip && !PtInRect(*clip, Point{dx, dy}))
                continue;
            expected.setPixel(dx, dy, before.pixel(int32_t(sx), int32_t(sy)));
        }
    }
    return expected;
}

// Every case moves a block within one surface, in each direction and by one or more pixels, so
// that a copy in the wrong order would read pixels it has already overwritten.
TEST(BitBltWithinOneSurface, BandShiftsMatchACopyThroughATemporary)
{
    struct Case {
        const char* what;
        int32_t width, height;
        Copy copy;
    };
    // Take "full-width band down 1": source rows 2 to 6 go to rows 3 to 7. Copied from the top,
    // row 3 would be overwritten by row 2 before it was read for row 4, so a downward shift must
    // run from the bottom, and an upward one from the top. In "down past the bottom edge" only
    // destination rows 4 to 8 exist, so just source rows 0 to 4 arrive.
    const Case cases[] = {
        {"full-width band up 1", 6, 9, {0, 2, 6, 6, 0, 3}},
        {"full-width band up 2", 6, 9, {0, 1, 6, 6, 0, 3}},
        {"full-width band down 1", 6, 9, {0, 3, 6, 5, 0, 2}},
        {"full-width band down 2", 6, 9, {0, 4, 6, 5, 0, 2}},
        {"whole surface up 1", 5, 7, {0, 0, 5, 6, 0, 1}},
        {"whole surface down 2", 5, 7, {0, 2, 5, 5, 0, 0}},
        {"partial-width band up 1", 8, 9, {2, 2, 4, 6, 2, 3}},
        {"left part of the rows up 1", 8, 9, {0, 2, 5, 6, 0, 3}},
        {"partial-width band down 2", 8, 9, {2, 4, 4, 5, 2, 2}},
        {"rows right by 1", 8, 4, {2, 0, 5, 4, 1, 0}},
        {"rows left by 2", 8, 4, {0, 0, 6, 4, 2, 0}},
        {"down and right", 8, 9, {2, 3, 5, 5, 1, 1}},
        {"up and left", 8, 9, {0, 0, 6, 6, 2, 1}},
        {"down past the bottom edge", 6, 9, {0, 4, 6, 9, 0, 0}},
        {"padded rows up 1", 1020, 5, {0, 0, 1020, 4, 0, 1}},
        {"padded rows down 2", 1028, 6, {0, 2, 1028, 4, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + describe(c.copy) + " on " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        Surface surface = patternedSurface(c.width, c.height);
        // Must come before BitBlt, because the surface is both the source and the target of the
        // call.
        const Surface expected = copiedThroughTemporary(surface, surface, c.copy);
        DeviceContext dc(surface);
        EXPECT_TRUE(BitBlt(&dc, c.copy.x, c.copy.y, c.copy.cx, c.copy.cy, &dc, c.copy.x1, c.copy.y1, SRCCOPY));
        EXPECT_TRUE(samePixels(expected, surface));
    }
}

// Keeps the 1020 and 1028 pixel cases honest: if the stride rule changed so that these widths had
// no padding, this test would fail instead of the coverage quietly vanishing.
TEST(BitBltWithinOneSurface, PaddedStrideIsExercised)
{
    // The padded cases above only test the padded block path if these rows really are padded.
    EXPECT_GT(Surface(1020, 2).stride(), 1020u);
    EXPECT_GT(Surface(1028, 2).stride(), 1028u);
}

// The overlap has to be noticed from the shared surface, as the two context pointers differ. Rows
// 0 to 5 move down by one; a plain top-down copy would smear row 0 over rows 1 to 6.
TEST(BitBltWithinOneSurface, TwoDeviceContextsOnOneSurfaceStillOverlapCorrectly)
{
    Surface surface = patternedSurface(6, 8);
    const Copy copy{0, 1, 6, 6, 0, 0};
    const Surface expected = copiedThroughTemporary(surface, surface, copy);
    DeviceContext destination(surface);
    DeviceContext source(surface);
    EXPECT_TRUE(BitBlt(&destination, copy.x, copy.y, copy.cx, copy.cy, &source, copy.x1, copy.y1, SRCCOPY));
    EXPECT_TRUE(samePixels(expected, surface));
}

// In "source past its left and top" the block lands at (3, 3) and reads from (-2, -1). The first
// two columns and the first row have no source, so only columns 5 to 7 and rows 4 to 6 change,
// taking source pixels (0, 0) to (2, 2).
struct ClippedCase {
    const char* what;
    Copy copy;
    // Without a value no region is selected, and only the surfaces' edges limit the copy.
    std::optional<Rect> clip;
};

// The source is 8 x 6 and the destination 10 x 7.
const ClippedCase clippedCases[] = {
    {"inside both", {1, 1, 4, 3, 2, 2}, {}},
    {"source past its left and top", {3, 3, 5, 4, -2, -1}, {}},
    {"source past its right and bottom", {0, 0, 6, 6, 5, 3}, {}},
    {"destination past its left and top", {-3, -2, 6, 5, 0, 0}, {}},
    {"destination past its right and bottom", {7, 4, 6, 5, 1, 0}, {}},
    {"both past, opposite sides", {-2, 4, 8, 6, 3, -2}, {}},
    {"larger than both", {-1, -1, 20, 20, -3, -2}, {}},
    {"size near the int32 limit", {2, 1, INT32_MAX, INT32_MAX, 0, 0}, {}},
    {"positions near the int32 limit", {INT32_MAX - 2, 0, 4, 4, 0, 0}, {}},
    {"source wholly outside", {0, 0, 4, 4, 8, 0}, {}},
    {"destination wholly outside", {10, 0, 4, 4, 0, 0}, {}},
    {"inside a region", {0, 0, 8, 6, 0, 0}, Rect{2, 1, 6, 4}},
    {"region partly off the surface", {0, 0, 8, 6, 0, 0}, Rect{-5, 3, 4, 20}},
    {"region and source edge together", {3, 2, 8, 6, 2, 1}, Rect{1, 1, 9, 5}},
    {"region beside the block", {0, 0, 3, 3, 0, 0}, Rect{5, 5, 9, 7}},
};

// Each case builds new surfaces and contexts, so neither pixels nor a clip region carry over to
// the next.
TEST(BitBltBetweenSurfaces, CopiesOnlyWhatLiesOnBothSurfacesAndInTheRegion)
{
    for (const ClippedCase& c : clippedCases) {
        SCOPED_TRACE(std::string(c.what) + ": " + describe(c.copy) +
                     (c.clip ? " clipped to " + describe(*c.clip) : std::string()));
        const Surface sourceSurface = patternedSurface(8, 6, 1);
        Surface destinationSurface = patternedSurface(10, 7, 2);
        const Surface expected = copiedThroughTemporary(destinationSurface, sourceSurface, c.copy, c.clip);

        // The context works on this copy, which leaves sourceSurface untouched for the check at
        // the end that the source did not change.
        Surface sourceCopy = sourceSurface;
        DeviceContext source(sourceCopy);
        DeviceContext destination(destinationSurface);
        if (c.clip) {
            HRGN region = CreateRectRgnIndirect(*c.clip);
            ASSERT_NE(region, nullptr);
            EXPECT_EQ(SelectClipRgn(&destination, region), 2);
            // Deleted before the copy on purpose: the context has to go on clipping without the
            // caller's region object.
            EXPECT_TRUE(DeleteObject(region));
        }
        EXPECT_TRUE(BitBlt(&destination, c.copy.x, c.copy.y, c.copy.cx, c.copy.cy, &source, c.copy.x1, c.copy.y1,
                           SRCCOPY));
        EXPECT_TRUE(samePixels(expected, destinationSurface));
        EXPECT_TRUE(samePixels(sourceSurface, sourceCopy)) << "the source must not change";
    }
}

// The block is as wide as the destination in every case, while the source is equally wide, wider
// or narrower. With a source of 6 and a destination of 9, columns 6 to 8 have no source and must
// keep their old pixels instead of running on into the next source row.
TEST(BitBltBetweenSurfaces, WholeRowsBetweenSurfacesOfEqualOrOtherWidths)
{
    struct Case {
        int32_t sourceWidth, destinationWidth;
        Copy copy;
    };
    const Case cases[] = {
        {6, 6, {0, 1, 6, 4, 0, 0}},
        {9, 6, {0, 1, 6, 4, 0, 1}},
        {6, 9, {0, 0, 9, 5, 0, 0}},
        {1020, 1020, {0, 0, 1020, 3, 0, 1}},
        {1020, 1028, {0, 0, 1028, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.copy) + " from " + std::to_string(c.sourceWidth) + " to " +
                     std::to_string(c.destinationWidth) + " pixels wide");
        Surface sourceSurface = patternedSurface(c.sourceWidth, 5, 1);
        Surface destinationSurface = patternedSurface(c.destinationWidth, 5, 2);
        const Surface expected = copiedThroughTemporary(destinationSurface, sourceSurface, c.copy);
        DeviceContext source(sourceSurface);
        DeviceContext destination(destinationSurface);
        EXPECT_TRUE(BitBlt(&destination, c.copy.x, c.copy.y, c.copy.cx, c.copy.cy, &source, c.copy.x1, c.copy.y1,
                           SRCCOPY));
        EXPECT_TRUE(samePixels(expected, destinationSurface));
    }
}

// A zero or negative size is an empty copy that succeeds, not a mirrored one. INT32_MIN is
// included because it has no positive counterpart in 32 bits, so code that flipped the sign would
// overflow.
TEST(BitBltBetweenSurfaces, NothingSizedCopiesNothingAndSucceeds)
{
    for (const Copy& copy : {Copy{0, 0, 0, 3, 0, 0}, Copy{0, 0, 3, 0, 0, 0}, Copy{2, 2, -2, 3, 4, 4},
                             Copy{2, 2, 3, -1, 4, 4}, Copy{0, 0, INT32_MIN, INT32_MIN, 0, 0}}) {
        SCOPED_TRACE(describe(copy));
        Surface sourceSurface = patternedSurface(6, 6, 1);
        Surface destinationSurface = patternedSurface(6, 6, 2);
        const Surface before = destinationSurface;
        DeviceContext source(sourceSurface);
        DeviceContext destination(destinationSurface);
        EXPECT_TRUE(BitBlt(&destination, copy.x, copy.y, copy.cx, copy.cy, &source, copy.x1, copy.y1, SRCCOPY));
        EXPECT_TRUE(samePixels(before, destinationSurface));
    }
}

// Refusal means returning false and leaving the destination as it was, which is checked after each
// raster operation.
TEST(BitBltBetweenSurfaces, RefusesOtherRasterOperationsAndMissingContexts)
{
    Surface sourceSurface = patternedSurface(6, 6, 1);
    Surface destinationSurface = patternedSurface(6, 6, 2);
    const Surface before = destinationSurface;
    DeviceContext source(sourceSurface);
    DeviceContext destination(destinationSurface);
    // SRCCOPY + 1 makes sure the whole code is compared, so that a value differing only in its
    // lowest bit is not taken for a plain copy.
    for (const uint32_t rop : {0u, 0x00EE0086u /* paint */, 0x008800C6u /* and */, SRCCOPY + 1}) {
        EXPECT_FALSE(BitBlt(&destination, 0, 0, 4, 4, &source, 0, 0, rop)) << test::hex(rop);
        EXPECT_TRUE(samePixels(before, destinationSurface)) << test::hex(rop);
    }
    // A missing context is refused on either side, with the raster operation itself being valid.
    EXPECT_FALSE(BitBlt(nullptr, 0, 0, 4, 4, &source, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(&destination, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(samePixels(before, destinationSurface));
}

// The damage is the block cut down to the destination, the source and the clip; right and bottom
// are exclusive. In the second case columns -2 to 3 and rows 5 to 10 shrink to columns 0 to 3 and
// rows 5 to 6, giving {0, 5, 4, 7}. In the third the source starts at -3, so the first three
// columns drop out. When nothing is written there must be no report at all, not an empty
// rectangle.
TEST(BitBltBetweenSurfaces, ReportsTheAreaWrittenAsDamage)
{
    struct Case {
        Copy copy;
        std::optional<Rect> clip;
        std::vector<Rect> damage;
    };
    const Case cases[] = {
        {{1, 2, 3, 2, 0, 0}, {}, {Rect{1, 2, 4, 4}}},
        {{-2, 5, 6, 6, 0, 0}, {}, {Rect{0, 5, 4, 7}}},
        {{0, 0, 8, 8, -3, 0}, {}, {Rect{3, 0, 8, 6}}},
        {{0, 0, 10, 7, 0, 0}, Rect{2, 3, 5, 20}, {Rect{2, 3, 5, 6}}},
        {{0, 0, 2, 2, 0, 0}, Rect{4, 4, 6, 6}, {}},
        {{0, 0, 0, 5, 0, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.copy) + (c.clip ? " clipped to " + describe(*c.clip) : std::string()));
        Surface sourceSurface = patternedSurface(6, 6, 1);
        Surface destinationSurface = patternedSurface(10, 7, 2);
        std::vector<Rect> damage;
        // Attached after the pattern has been drawn, so the list holds only what BitBlt reports.
        destinationSurface.setDamageListener([&damage](const Rect& rect) { damage.push_back(rect); });
        DeviceContext source(sourceSurface);
        DeviceContext destination(destinationSurface);
        // Sets the clip directly, without a region object as in the test above; a case without a
        // clip passes an empty optional.
        destination.setClip(c.clip);
        EXPECT_TRUE(BitBlt(&destination, c.copy.x, c.copy.y, c.copy.cx, c.copy.cy, &source, c.copy.x1, c.copy.y1,
                           SRCCOPY));
        // Fatal on purpose: the loop indexes both lists by the same number, so their sizes must
        // agree first.
        ASSERT_EQ(damage.size(), c.damage.size());
        for (size_t i = 0; i < damage.size(); ++i)
            EXPECT_EQ(damage[i], c.damage[i]) << describe(damage[i]) << ", expected " << describe(c.damage[i]);
    }
}

} // namespace
} // namespace stacklet
