// Pictures that keep only their bytes: what they hold, and that drawing them
// from a rendition or a transient decode lands exactly the pixels of drawing
// their whole decoded image.

#include "platform/draw/PixelCheck.h"
#include "platform/picture/PictureChecks.h"
#include "stacklet/platform/PictureBudget.h"
#include "stacklet/platform/ScaledDraw.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stacklet::picturetest {
namespace {

using ::testing::HasSubstr;

// Channels and alpha that change from pixel to pixel, with fully transparent
// and fully opaque stripes, so that reductions mix every kind of pixel.
TestImage translucentImage(int32_t width, int32_t height)
{
    TestImage image = gradientImage(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            Rgba& c = image.pixels[size_t(y * width + x)];
            // The clear columns win over the opaque rows: (0, 0) gets alpha 0, (1, 0) gets 255,
            // and (1, 1) gets 3 + 5 = 8.
            c.a = x % 7 == 0 ? 0 : y % 5 == 0 ? 255 : uint8_t((x * 3 + y * 5) % 256);
        }
    return image;
}

// Loads a file that should decode. A failure is recorded and an empty Picture returned, so callers
// check hasImage() or the cost before they use the object.
Picture loaded(const Bytes& file)
{
    Result<Picture> picture = decode(file);
    EXPECT_TRUE(picture.ok()) << (picture.ok() ? "" : picture.error());
    return picture.ok() ? picture.value() : Picture();
}

TEST(PictureRendition, DrawingAPictureGivesThePixelsOfItsWholeImageScaled)
{
    struct Target {
        const char* name;
        Rect target;
        Rect drawable;
    };
    // The order matters: one picture is drawn into all of these in turn, so each draw meets
    // whatever rendition the draws before it left. The repeated 32 × 32 cells cover a kept
    // rendition, and a return to that size after 48 × 48.
    const std::vector<Target> targets = {
        {"an item's cell", Rect::fromSize(3, 5, 32, 32), Rect{0, 0, 420, 420}},
        {"the cell again, from what the first draw kept", Rect::fromSize(3, 5, 32, 32), Rect{0, 0, 420, 420}},
        {"a cell cut by the drawable area", Rect::fromSize(10, 10, 32, 32), Rect{0, 0, 30, 25}},
        {"48 × 48", Rect::fromSize(0, 0, 48, 48), Rect{0, 0, 420, 420}},
        {"a cell after another size", Rect::fromSize(3, 5, 32, 32), Rect{0, 0, 420, 420}},
        {"tall and narrow", Rect::fromSize(7, 2, 20, 90), Rect{0, 0, 420, 420}},
        {"too large to keep", Rect::fromSize(4, 4, 400, 400), Rect{0, 0, 420, 420}},
        {"off the surface", Rect::fromSize(500, 500, 32, 32), Rect{0, 0, 420, 420}},
    };
    // Into a 32 × 32 cell, 300 and 48 are reductions and 24 is an enlargement. The largest has
    // 90000 pixels and the smallest 576, and keepsImage() must agree with the KeptImagePixels
    // bound for each.
    for (const int32_t side : {300, 48, 24}) {
        const Picture picture = loaded(pngRgba(translucentImage(side, side)));
        ASSERT_TRUE(picture.hasImage());
        EXPECT_EQ(picture.object()->keepsImage(), side * side <= KeptImagePixels) << side;
        // The reference is drawn from this full decode, so it does not depend on any rendition.
        const Image32 whole = picture.object()->decodedImage().value();
        for (const Target& t : targets) {
            SCOPED_TRACE(std::to_string(side) + " × " + std::to_string(side) + " into " + t.name);
            // Both surfaces start with the same pattern, so translucent pixels blend over equal
            // backgrounds and a write outside the area shows up as a difference.
            Surface expected = test::patternedSurface(420, 420);
            Surface drawn = test::patternedSurface(420, 420);
            const Rect wantArea = drawImageScaled(expected, t.drawable, whole, t.target);
            const Rect area = drawPictureScaled(drawn, t.drawable, *picture.object(), t.target);
            EXPECT_EQ(area, wantArea);
            EXPECT_TRUE(test::samePixels(expected, drawn));
        }
    }
}

TEST(PictureRendition, ALargePictureHoldsItsBytesAndOneRenditionAndKeepsItsSize)
{
    // 12 million pixels, which would take 48 MB decoded at four bytes each. That makes it plain
    // when only the encoded file and a 4096-byte rendition are held.
    const Bytes file = pngOfOneColour(4000, 3000, Rgba{200, 30, 30});
    const Picture picture = loaded(file);
    ASSERT_TRUE(picture.hasImage());
    const PictureObject& object = *picture.object();
    EXPECT_EQ(picture.width(), 4000);
    EXPECT_EQ(picture.height(), 3000);
    EXPECT_FALSE(object.keepsImage());
    EXPECT_EQ(object.bytes(), file);
    // The cell's rendition comes from the decode that loaded it.
    EXPECT_EQ(object.heldBytes(), file.size() + 32 * 32 * sizeof(Pixel));
    EXPECT_EQ(pictureCost(picture), file.size() + 32 * 32 * sizeof(Pixel));

    // One draw into a square surface of the given side.
    struct Draw {
        const char* what;
        int32_t side;
        uint64_t renditionBytes; // held after the draw
    };
    // Run in this order on one object. The first draw leaves the 4096 bytes unchanged, the second
    // swaps them for 1024, and the third must leave those 1024 in place because its own result is
    // not kept.
    const std::vector<Draw> draws = {
        {"into a cell, from the rendition made when it loaded", 32, 32 * 32 * sizeof(Pixel)},
        {"at 16 × 16, whose rendition replaces the cell's", 16, 16 * 16 * sizeof(Pixel)},
        {"at 300 × 300, too large to keep, from a transient decode", 300, 16 * 16 * sizeof(Pixel)},
    };
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.what);
        Surface surface(d.side, d.side, opaque(0, 0, 0));
        drawPictureScaled(surface, surface.bounds(), object, surface.bounds());
        // The surface starts black, so the last corner shows the picture's colour only if the draw
        // reached it.
        EXPECT_EQ(test::hex(surface.pixel(d.side - 1, d.side - 1)), test::hex(opaque(200, 30, 30)));
        EXPECT_EQ(object.heldBytes(), file.size() + d.renditionBytes);
        // The cost stays at the 32 × 32 figure while heldBytes() moves, so a budget's sums do not
        // depend on what was drawn last.
        EXPECT_EQ(pictureCost(picture), file.size() + 32 * 32 * sizeof(Pixel));
    }
}

TEST(PictureBudget, CountsEachPictureOnceAndRefusesWhatWouldGoOverTheLimit)
{
    const Picture small = loaded(pngRgba(translucentImage(30, 30)));
    const Picture large = loaded(pngOfOneColour(2000, 1000, Rgba{1, 2, 3}));
    // The small picture is charged for its whole image, 900 pixels or 3600 bytes, and the large
    // one for a 32 × 32 rendition, 4096 bytes, each on top of its encoded bytes.
    const uint64_t smallCost = small.object()->bytes().size() + 30 * 30 * sizeof(Pixel);
    const uint64_t largeCost = large.object()->bytes().size() + 32 * 32 * sizeof(Pixel);
    ASSERT_EQ(pictureCost(small), smallCost);
    ASSERT_EQ(pictureCost(large), largeCost);

    // The spare 100 bytes leave room for the object without an image, but not for a second small
    // picture.
    PictureBudget budget(smallCost + largeCost + 100);
    EXPECT_TRUE(budget.admit(small).ok());
    EXPECT_TRUE(budget.admit(small).ok()) << "a shared picture counts once";
    EXPECT_TRUE(budget.admit(Picture()).ok());
    EXPECT_TRUE(budget.admit(LoadPicture()).ok());
    // Only the first small picture and the object from LoadPicture() were added: the repeat and
    // the default-constructed Picture cost nothing.
    EXPECT_EQ(budget.used(), smallCost + pictureCost(LoadPicture()));
    EXPECT_TRUE(budget.admit(large).ok());
    const uint64_t full = budget.used();

    // The same pixels as the small picture but a separate object, so it is charged again and goes
    // over the limit.
    const Picture another = loaded(pngRgba(translucentImage(30, 30)));
    const Status refused = budget.admit(another);
    ASSERT_FALSE(refused.ok());
    EXPECT_THAT(refused.error(), HasSubstr("MiB budget")) << refused.error();
    // A refused picture must not leave part of its cost behind.
    EXPECT_EQ(budget.used(), full);
    EXPECT_TRUE(budget.admit(large).ok()) << "a picture already counted still fits";
}

} // namespace
} // namespace stacklet::picturetest
