/*
 * Writes surfaces and images as PNG and reads them back to see that the pixels survive. The
 * in-memory tests pass the encoded bytes straight to picture::decodePng, while the file test goes
 * through LoadPicture. A surface must come back opaque whatever its alpha bytes hold; an image
 * must come back with its alpha.
 */
#include "platform/picture/Decoders.h"
#include "platform/picture/PictureChecks.h"
#include "stacklet/platform/PngWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace stacklet::picturetest {
namespace {

using ::testing::StartsWith;

TEST(PngWriter, SurfaceRoundTripsAsOpaqueRgb)
{
    Surface surface(7, 5, opaque(1, 2, 3));
    for (int32_t y = 0; y < 5; ++y) {
        // Column 3 has alpha 0 and the others 255, to show that the writer ignores the byte. At
        // (3, 2) the surface holds 0x005A644D, and the decoded pixel must be 0xFF5A644D.
        for (int32_t x = 0; x < 7; ++x)
            surface.setPixel(x, y, (x == 3 ? 0x00000000u : 0xFF000000u) | uint32_t(x * 30) << 16 | uint32_t(y * 50) << 8 | 77u);
    }
    const Result<Bytes> png = encodePng(surface);
    ASSERT_TRUE(png.ok()) << png.error();
    const Result<Image32> decoded = picture::decodePng(png.value());
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    const Image32& image = decoded.value();
    ASSERT_EQ(image.pixels.size(), 35u);
    EXPECT_FALSE(image.hasAlpha) << "the surface's alpha byte is not written";
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 7; ++x)
            EXPECT_EQ(hex(image.pixels[size_t(y * 7 + x)]), hex(0xFF000000u | surface.pixel(x, y))) << x << ", " << y;
    }
}

TEST(PngWriter, ImageRoundTripsWithItsAlpha)
{
    // Straight values that survive premultiplying, un-premultiplying and
    // premultiplying again: opaque, clear, and channels that are multiples of
    // 255 / alpha's common factors.
    TestImage source = gradientImage(6, 4);
    source.pixels[1] = Rgba{0, 0, 0, 0};
    // At alpha 51, channel 255 premultiplies to 51, and 51 × 255 / 51 is 255 again. This lets the
    // comparison below use no tolerance.
    source.pixels[2] = Rgba{255, 0, 255, 51};
    source.pixels[9] = Rgba{255, 255, 0, 85};
    Image32 image{6, 4, {}, true};
    for (const Rgba& c : source.pixels)
        image.pixels.push_back(premultipliedPixel(c));

    const Result<Bytes> png = encodePng(image);
    ASSERT_TRUE(png.ok()) << png.error();
    const Result<Image32> decoded = picture::decodePng(png.value());
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_TRUE(matches(decoded.value(), source));
    EXPECT_TRUE(decoded.value().hasAlpha);
}

TEST(PngWriter, FailuresNameTheFile)
{
    // No path is involved in encoding, so the message gives the size instead.
    EXPECT_EQ(encodePng(Surface{}).error(), "cannot encode an empty 0 × 0 image as PNG");
    const Status missingDir = writePng(Surface(2, 2), "/nonexistent-dir/out.png");
    ASSERT_FALSE(missingDir.ok());
    EXPECT_EQ(missingDir.error(), "/nonexistent-dir/out.png: cannot create (No such file or directory)");

    const std::string dir = makeTempDir();
    const std::string path = dir + "/out.png";
    ASSERT_TRUE(writePng(Surface(3, 2, opaque(9, 8, 7)), path).ok());
    const Result<Picture> loaded = LoadPicture(path);
    // Loading by path proves that the file was complete once writePng() returned.
    EXPECT_TRUE(matches(imageOf(loaded), TestImage{3, 2, std::vector<Rgba>(6, Rgba{9, 8, 7, 255})}));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace stacklet::picturetest
