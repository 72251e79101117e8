/*
 * Encodes a picture of four flat blocks as JPEG in several colour kinds and scan arrangements,
 * decodes it and compares within a tolerance, since the compression is lossy. The other tests
 * check that oversized pictures, files with too many scans and damaged data give an error instead
 * of a partly filled picture.
 */
#include "platform/picture/PictureChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stacklet::picturetest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Four flat 8 × 8 blocks: a lossy codec keeps flat blocks close to their colour.
const Rgba Blocks[4] = {{200, 30, 40, 255}, {20, 180, 60, 255}, {30, 60, 220, 255}, {240, 240, 240, 255}};

TestImage fourBlocks()
{
    TestImage image{16, 16, {}};
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x)
            image.pixels.push_back(Blocks[(y / 8) * 2 + x / 8]);
    }
    return image;
}

// Copies red into the other channels instead of computing a brightness, so the expected greys are
// simply the blocks' red values: 200, 20, 30 and 240.
TestImage grey(const TestImage& image)
{
    TestImage out = image;
    for (Rgba& c : out.pixels)
        c.g = c.b = c.r;
    return out;
}

constexpr int Tolerance = 6;

struct KindCase {
    const char* name;
    JpegOptions options;
    bool greyOnly;
};

TEST(JpegDecoder, ColourGreyCmykAndProgressiveFilesDecodeToRgb)
{
    // The last case stays within the limit of 100 scans: one grey component gives one DC scan and
    // 63 AC scans, 64 in all.
    const std::vector<KindCase> cases{
        {"baseline", {JpegKind::Rgb, false, false, 95}, false},
        {"progressive", {JpegKind::Rgb, true, false, 95}, false},
        {"grey", {JpegKind::Grey, false, false, 95}, true},
        {"cmyk", {JpegKind::Cmyk, false, false, 95}, false},
        {"cmyk with black", {JpegKind::Cmyk, false, false, 95, 153}, false},
        {"64 scans", {JpegKind::Grey, false, true, 95}, true},
    };
    for (const KindCase& c : cases) {
        const TestImage source = c.greyOnly ? grey(fourBlocks()) : fourBlocks();
        TestImage expected = source;
        for (Rgba& p : expected.pixels) {
            // Black darkens each channel in proportion, and adding 127 rounds the division. With
            // storedBlack 153, a channel of 200 becomes (30600 + 127) / 255 = 120; a value of 255
            // would leave it unchanged.
            for (uint8_t* channel : {&p.r, &p.g, &p.b})
                *channel = uint8_t((*channel * c.options.storedBlack + 127) / 255);
        }
        // The file is made from the undarkened source; the black has to be applied during
        // decoding.
        const Result<Picture> picture = decode(jpegFile(source, c.options));
        EXPECT_TRUE(matches(imageOf(picture), expected, Tolerance)) << c.name;
        EXPECT_FALSE(imageOf(picture).hasAlpha) << c.name;
    }
}

TEST(JpegDecoder, RefusesOverLimitSizesAndTooManyScans)
{
    // Only 8 pixels high, so the total of 72000 is small and the side limit alone can refuse it.
    const TestImage wide{9000, 8, std::vector<Rgba>(9000 * 8, Rgba{1, 2, 3, 255})};
    EXPECT_EQ(errorOf(decode(jpegFile(wide, {JpegKind::Grey}), "wide.jpg")),
              "wide.jpg: 9000 × 8 pixels is over the 8192-pixel side limit");
    // Three components, each AC coefficient in its own scan: 190 scans.
    EXPECT_EQ(errorOf(decode(jpegFile(fourBlocks(), {JpegKind::Rgb, false, true, 95}), "scans.jpg")),
              "scans.jpg: JPEG with over 100 scans");
}

TEST(JpegDecoder, DamagedDataIsRefusedNotPatchedOver)
{
    const Bytes good = jpegFile(fourBlocks());
    ASSERT_TRUE(decode(good).ok()) << decode(good).error();
    // Premature end: libjpeg would fill the rest with grey and warn.
    const Bytes cut(good.begin(), good.end() - 40);
    EXPECT_EQ(errorOf(decode(cut, "cut.jpg")), "cut.jpg: JPEG: Premature end of JPEG file");

    // Stops before the cuts that would lose only the two-byte end marker, and samples every
    // seventh length.
    for (size_t length = 0; length + 2 < good.size(); length += 7) {
        const Bytes shorter(good.begin(), good.begin() + ptrdiff_t(length));
        EXPECT_THAT(errorOf(decode(shorter, "cut.jpg")), StartsWith("cut.jpg: ")) << "cut at " << length;
    }

    Bytes badMarker = good;
    // Bytes 0 and 1 are the start marker and byte 2 is the 0xFF of the next one, so byte 3 holds
    // that marker's code.
    badMarker[3] = 0x01; // the APP0 marker becomes a reserved one
    EXPECT_THAT(errorOf(decode(badMarker, "m.jpg")), StartsWith("m.jpg: JPEG: "));
}

} // namespace
} // namespace stacklet::picturetest
