/*
 * Builds bitmap files in memory from a DibLayout, runs them through decode and compares the result
 * with pixels or error text worked out beforehand. The success tests cover bit depths, row orders,
 * masks, palettes and both RLE forms, passing packed rows or a raw stream as the layout's pixels.
 * The failure tests overwrite header fields, cut bytes off or write faulty RLE streams, and expect
 * an error that begins with the name given to decode. The tests share no changing state, so they
 * can run in any order.
 */
#include "platform/picture/PictureChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stacklet::picturetest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Each channel wraps modulo 256. Since 37 is odd, the red values alone differ for all indices from
// 0 to 255, so a wrong index shows as a wrong colour. Index 255, for example, gives red 219, green
// 12 and blue 252.
std::vector<Rgba> paletteOf(int count)
{
    std::vector<Rgba> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(Rgba{uint8_t(i * 37), uint8_t(255 - i * 13), uint8_t(i * 5 + 1), 255});
    return palette;
}

// An odd width, so every depth has row padding to get right.
constexpr int32_t Width = 5;
constexpr int32_t Height = 3;

struct DepthCase {
    uint16_t bits;
    bool topDown;
};

class BmpDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BmpDepths, DecodesEveryPixelInRowOrder)
{
    const auto [bits, topDown] = GetParam();
    // A negative height is how a bitmap header marks rows stored top first. The packers below get
    // the same flag, and the two must agree or the picture comes out upside down.
    DibLayout layout{Width, topDown ? -Height : Height, bits, 0, 40, {}, {}, {}};
    TestImage expected{Width, Height, {}};
    if (bits <= 8) {
        layout.palette = paletteOf(1 << bits);
        std::vector<uint8_t> indices;
        for (int32_t y = 0; y < Height; ++y) {
            for (int32_t x = 0; x < Width; ++x) {
                // The remainder keeps the index within the depth: at x 4, y 2 the sum is 26, which
                // becomes 0 at 1 bit, 10 at 4 bits and stays 26 at 8 bits.
                indices.push_back(uint8_t((x * 3 + y * 7) % (1 << bits)));
                expected.pixels.push_back(layout.palette[indices.back()]);
            }
        }
        // The indices and the expected pixels stay in top-to-bottom order. Only the packer is told
        // the stored order, so one expectation serves both directions.
        layout.pixels = packIndexRows(indices, Width, Height, bits, topDown);
    } else {
        expected = gradientImage(Width, Height);
        layout.pixels = packColourRows(expected, bits, topDown);
    }
    const Result<Picture> picture = decode(bmpFile(layout));
    EXPECT_TRUE(matches(imageOf(picture), expected));
    // At 32 bits the rows carry a fourth byte as well, yet an opaque source must not be reported
    // as having alpha.
    EXPECT_FALSE(imageOf(picture).hasAlpha);
}

// Sixteen bits has its own test below, because channels of 5 or 6 bits cannot reproduce the
// gradient exactly.
INSTANTIATE_TEST_SUITE_P(Depths, BmpDepths,
                         ::testing::Values(DepthCase{1, false}, DepthCase{4, false}, DepthCase{8, false},
                                           DepthCase{24, false}, DepthCase{32, false}, DepthCase{1, true},
                                           DepthCase{8, true}, DepthCase{24, true}, DepthCase{32, true}),
                         [](const auto& info) {
                             // Gives names such as 24BitTopDown. GoogleTest requires them to be
                             // unique within the suite and free of spaces and punctuation.
                             return std::to_string(info.param.bits) + (info.param.topDown ? "BitTopDown" : "BitBottomUp");
                         });

// Alpha is judged for the image as a whole. One nonzero fourth byte makes all of them count, so
// pixel 6 stays transparent in the first image, while the second, with nothing but zeros, comes
// out opaque.
TEST(BmpDecoder, ThirtyTwoBitsUseAlphaOnlyWhenSomePixelHasIt)
{
    TestImage withAlpha = gradientImage(4, 2);
    withAlpha.pixels[1].a = 128;
    withAlpha.pixels[6].a = 0;
    const Image32& blended = imageOf(decode(bmpFile({4, 2, 32, 0, 40, {}, {}, packColourRows(withAlpha, 32, false)})));
    EXPECT_TRUE(matches(blended, withAlpha));
    EXPECT_TRUE(blended.hasAlpha);

    // The fourth byte all zero: an opaque bitmap whose writer left it unused.
    TestImage zeroAlpha = gradientImage(4, 2);
    for (Rgba& c : zeroAlpha.pixels)
        c.a = 0;
    const Image32& opaqueImage = imageOf(decode(bmpFile({4, 2, 32, 0, 40, {}, {}, packColourRows(zeroAlpha, 32, false)})));
    // The file was packed while the alphas were still 0; from here on zeroAlpha serves as the
    // expectation.
    for (Rgba& c : zeroAlpha.pixels)
        c.a = 255;
    EXPECT_TRUE(matches(opaqueImage, zeroAlpha));
    EXPECT_FALSE(opaqueImage.hasAlpha);
}

TEST(BmpDecoder, SixteenBitsDefaultTo555AndFollowBitFields)
{
    // Two pixels: pure red and a mid grey-green, in 5-5-5 and in 5-6-5.
    const Bytes rows555{0x00, 0x7C, 0x10, 0x42, 0, 0};   // 0x7C00, 0x4210 (16, 16, 16 of 31)
    const Bytes rows565{0x00, 0xF8, 0x10, 0x84, 0, 0};   // 0xF800, 0x8410 (16, 32, 16)
    const Image32& plain = imageOf(decode(bmpFile({2, 1, 16, 0, 40, {}, {}, rows555})));
    // Compression 3 makes the decoder take the channels from the three masks. The green mask
    // 0x07E0 is six bits wide, so green is scaled from 63 instead of 31.
    const Image32& fields =
        imageOf(decode(bmpFile({2, 1, 16, 3, 40, {}, std::vector<uint32_t>{0xF800, 0x07E0, 0x001F}, rows565})));
    const Pixel grey = opaque(132, 132, 132); // 16 × 255 / 31 and 32 × 255 / 63, rounded
    EXPECT_EQ(hex(plain.pixels[0]), hex(opaque(255, 0, 0)));
    EXPECT_EQ(hex(plain.pixels[1]), hex(grey));
    EXPECT_EQ(hex(fields.pixels[0]), hex(opaque(255, 0, 0)));
    // Green differs from red and blue here: 32 × 255 / 63 is 129.5 and rounds to 130, while 16 ×
    // 255 / 31 is 131.6 and rounds to 132.
    EXPECT_EQ(hex(fields.pixels[1]), hex(opaque(132, 130, 132)));
}

TEST(BmpDecoder, Version5HeaderWithAlphaMask)
{
    // Channels stored as R, G, B, A bytes, described by the header's masks.
    const Bytes rows{10, 20, 30, 255, 200, 100, 50, 128};
    // Pixels are read as little-endian 32-bit values, so the mask 0x000000FF selects the first
    // stored byte as red. Without masks the usual order is blue first, which would swap the 10 and
    // the 30 of the first pixel.
    DibLayout layout{2, 1, 32, 3, 124, {}, std::vector<uint32_t>{0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, rows};
    const Image32& image = imageOf(decode(bmpFile(layout)));
    ASSERT_EQ(image.pixels.size(), 2u);
    EXPECT_EQ(hex(image.pixels[0]), hex(opaque(10, 20, 30)));
    // The decoded image holds premultiplied colour: with alpha 128 the red of 200 becomes about
    // 100.
    EXPECT_EQ(hex(image.pixels[1]), hex(premultipliedPixel({200, 100, 50, 128})));
}

TEST(BmpDecoder, CoreHeaderWithThreeBytePalette)
{
    // The 12-byte core header goes with palette entries of three bytes, without the fourth byte
    // that later headers have.
    DibLayout layout{3, 2, 8, 0, 12, paletteOf(256), {}, packIndexRows({0, 1, 2, 255, 254, 253}, 3, 2, 8, false)};
    const Image32& image = imageOf(decode(bmpFile(layout)));
    ASSERT_EQ(image.pixels.size(), 6u);
    EXPECT_EQ(hex(image.pixels[2]), hex(premultipliedPixel(paletteOf(256)[2])));
    // Pixel 3 starts the second row and uses the last entry. That entry lies at byte 765 of a
    // three-byte table but would be sought at byte 1020 with four-byte entries, so a wrong entry
    // size cannot go unnoticed.
    EXPECT_EQ(hex(image.pixels[3]), hex(premultipliedPixel(paletteOf(256)[255])));
}

TEST(BmpDecoder, ShortPaletteIndicesPastItsEndAreBlack)
{
    // Eight bits allow 256 indices but the table holds two colours. Index 9 is therefore valid as
    // pixel data and has no entry; it must give opaque black, neither an error nor a transparent
    // pixel.
    DibLayout layout{2, 1, 8, 0, 40, paletteOf(2), {}, packIndexRows({1, 9}, 2, 1, 8, false)};
    const Image32& image = imageOf(decode(bmpFile(layout)));
    ASSERT_EQ(image.pixels.size(), 2u);
    EXPECT_EQ(hex(image.pixels[0]), hex(premultipliedPixel(paletteOf(2)[1])));
    EXPECT_EQ(hex(image.pixels[1]), hex(opaque(0, 0, 0)));
}

// RLE streams are written out by hand: counts and escapes are what is tested.
TEST(BmpDecoder, Rle8RunsLiteralsDeltaAndSkippedPixels)
{
    // 6 × 3; the stream starts at the bottom row.
    const Bytes stream{
        3, 1, 0, 3, 2, 3, 4, 0, // run of three 1s, literal 2 3 4 padded to even length
        0, 0,                   // end of row 0
        0, 2, 2, 1,             // delta: two right, one up: row 2 at x 2 (row 1 left blank)
        2, 5,                   // two 5s
        0, 1,                   // end of bitmap
    };
    const std::vector<Rgba> palette = paletteOf(8);
    const Image32& image = imageOf(decode(bmpFile({6, 3, 8, 1, 40, palette, {}, stream})));
    ASSERT_EQ(image.pixels.size(), 18u);
    // The decoded rows run from top to bottom, so y 2 is the row the stream fills first and y 0
    // the one it reaches last.
    auto at = [&](int x, int y) { return hex(image.pixels[size_t(y * 6 + x)]); };
    auto colour = [&](int index) { return hex(premultipliedPixel(palette[size_t(index)])); };
    // The bottom stored row is the image's last row.
    EXPECT_EQ(at(0, 2), colour(1));
    EXPECT_EQ(at(2, 2), colour(1));
    // The run fills x 0 to 2, so the literal begins at x 3 and its third value, 4, lands on the
    // last column.
    EXPECT_EQ(at(3, 2), colour(2));
    EXPECT_EQ(at(5, 2), colour(4));
    EXPECT_EQ(at(0, 1), hex(0)) << "rows the stream skips stay transparent";
    // After the end of row the position is x 0 in the middle row. The delta moves it to x 2 in the
    // top row, leaving columns 0 and 1 unwritten.
    EXPECT_EQ(at(1, 0), hex(0));
    EXPECT_EQ(at(2, 0), colour(5));
    EXPECT_EQ(at(3, 0), colour(5));
    EXPECT_EQ(at(4, 0), hex(0));
    // The palette is opaque; the alpha comes solely from the pixels the stream skipped.
    EXPECT_TRUE(image.hasAlpha);
}

TEST(BmpDecoder, Rle4AlternatesNibbles)
{
    const Bytes stream{
        5, 0x12,          // 1 2 1 2 1
        0, 3, 0x34, 0x50, // literal 3 4 5 (two bytes, already even)
        0, 1,
    };
    // The high nibble comes first, in runs and literals alike. The literal starts at the odd
    // column 5 but still begins with the high nibble of its own first byte, and the low nibble of
    // 0x50 is filler. Five and three pixels fill the row of eight, and the end-of-bitmap mark may
    // follow without an end-of-row mark.
    const std::vector<Rgba> palette = paletteOf(16);
    const Image32& image = imageOf(decode(bmpFile({8, 1, 4, 2, 40, palette, {}, stream})));
    ASSERT_EQ(image.pixels.size(), 8u);
    const int expected[] = {1, 2, 1, 2, 1, 3, 4, 5};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(hex(image.pixels[size_t(x)]), hex(premultipliedPixel(palette[size_t(expected[x])]))) << "x " << x;
}

// An uncompressed bottom-up bitmap whose pixels are a gradient. It is the sound starting point
// that the damage cases alter.
DibLayout solid24(int32_t width, int32_t height)
{
    return {width, height, 24, 0, 40, {}, {}, packColourRows(gradientImage(width, height), 24, false)};
}

// Overwrites four bytes in little-endian order: 9000 is 0x2328 and is stored as 28 23 00 00. The
// file is taken by value, so the caller's stays as it was and calls can be nested. The offset is
// not checked; offset + 3 must lie inside the file.
Bytes withField(Bytes file, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[offset + size_t(i)] = uint8_t(value >> (8 * i));
    return file;
}

struct DamageCase {
    const char* name;
    Bytes file;
    // The complete expected error, compared for equality, including the numbers the decoder works
    // out.
    const char* message;
};

// Offsets into a BMP file: the DIB header starts at 14.
constexpr size_t PixelOffsetField = 10;
constexpr size_t HeaderSizeField = 14;
constexpr size_t WidthField = 18;
constexpr size_t HeightField = 22;
constexpr size_t BitCountField = 28;
constexpr size_t CompressionField = 30;
constexpr size_t ColorsUsedField = 46;

TEST(BmpDecoder, DamagedFilesNameTheProblem)
{
    const Bytes good = bmpFile(solid24(32, 32)); // 96-byte rows: 3072 bytes of pixels
    const Bytes palette8 = bmpFile({4, 4, 8, 0, 40, paletteOf(4), {}, packIndexRows(std::vector<uint8_t>(16, 1), 4, 4, 8, false)});
    Bytes bitCount7 = good;
    // The bit count is a two-byte field at 28, directly before the compression at 30. A four-byte
    // write through withField would run into the compression field, so one byte is set by hand.
    bitCount7[BitCountField] = 7;
    const std::vector<Rgba> rlePalette = paletteOf(4);
    // The huge colour count needs 64-bit arithmetic: 0xFFFFFFFF entries of 4 bytes plus the
    // 40-byte header make 17179869220, while 32 bits would wrap to 36 and seem to fit the 40
    // available. The height 0x80000000 is the lowest int32_t, whose magnitude 2147483648 does not
    // fit that type. A size of 8000 × 8000 passes the 8192 side limit but makes 64000000 pixels,
    // so it reaches the second limit.
    const std::vector<DamageCase> cases{
        {"truncated pixels", Bytes(good.begin(), good.begin() + 54 + 1000), "x.bmp: truncated pixel data (needs 3072 bytes, has 1000)"},
        {"truncated header", Bytes(good.begin(), good.begin() + 30), "x.bmp: truncated bitmap header (needs 40 bytes, has 16)"},
        {"no file header", Bytes(good.begin(), good.begin() + 9), "x.bmp: truncated bitmap file header (needs 14 bytes, has 9)"},
        {"header size", withField(good, HeaderSizeField, 99), "x.bmp: unsupported bitmap header size 99"},
        {"wide", withField(good, WidthField, 9000), "x.bmp: 9000 × 32 pixels is over the 8192-pixel side limit"},
        {"many pixels", withField(withField(good, WidthField, 8000), HeightField, 8000), "x.bmp: 8000 × 8000 pixels is over the 32000000-pixel limit"},
        {"zero width", withField(good, WidthField, 0), "x.bmp: 0 × 32 pixels is an empty picture"},
        {"most negative height", withField(good, HeightField, 0x80000000), "x.bmp: 32 × 2147483648 pixels is over the 8192-pixel side limit"},
        {"bit count", bitCount7, "x.bmp: unsupported bit depth 7"},
        {"RLE on 24 bits", withField(good, CompressionField, 1), "x.bmp: RLE8 compression with 24 bits per pixel"},
        {"JPEG inside", withField(good, CompressionField, 4), "x.bmp: embedded JPEG or PNG bitmaps (compression 4) are not supported"},
        {"unknown compression", withField(good, CompressionField, 77), "x.bmp: unknown compression 77"},
        {"colour count", withField(palette8, ColorsUsedField, 300), "x.bmp: colour table of 300 entries for 8 bits per pixel"},
        {"huge colour count", withField(bmpFile(solid24(2, 2)), ColorsUsedField, 0xFFFFFFFF),
         "x.bmp: the bitmap header and colour table take 17179869220 bytes, more than the 40 before the pixel data"},
        {"pixels inside header", withField(good, PixelOffsetField, 30), "x.bmp: the bitmap header and colour table take 40 bytes, more than the 16 before the pixel data"},
        {"pixels inside file header", withField(good, PixelOffsetField, 3), "x.bmp: pixel data offset 3 lies inside the file header"},
        {"RLE run past row", bmpFile({4, 2, 8, 1, 40, rlePalette, {}, {5, 1, 0, 1}}),
         "x.bmp: RLE run of 5 pixels at x 0 runs past the end of the row (width 4)"},
        {"RLE literal past row", bmpFile({4, 2, 8, 1, 40, rlePalette, {}, {2, 1, 0, 3, 1, 1, 1, 0, 0, 1}}),
         "x.bmp: RLE run of 3 pixels at x 2 runs past the end of the row (width 4)"},
        {"RLE past last row", bmpFile({4, 2, 8, 1, 40, rlePalette, {}, {0, 0, 0, 0, 1, 1, 0, 1}}),
         "x.bmp: RLE data runs past the last row (2 rows)"},
        {"RLE without end", bmpFile({4, 2, 8, 1, 40, rlePalette, {}, {4, 1, 0, 0}}),
         "x.bmp: RLE data ends without an end-of-bitmap mark"},
        {"RLE cut in a delta", bmpFile({4, 2, 8, 1, 40, rlePalette, {}, {0, 2, 1}}), "x.bmp: RLE data ends inside a delta"},
        {"RLE top-down", bmpFile({4, -2, 8, 1, 40, rlePalette, {}, {0, 1}}), "x.bmp: RLE compression in a top-down bitmap"},
    };
    for (const DamageCase& c : cases)
        EXPECT_EQ(errorOf(decode(c.file, "x.bmp")), c.message) << c.name;
}

TEST(BmpDecoder, EveryTruncationFailsCleanly)
{
    // A padded palette bitmap, an RLE stream and a bitmap with a 124-byte header and masks, so the
    // cuts fall in different kinds of header, table and pixel data.
    const std::vector<Bytes> files{
        bmpFile({5, 3, 4, 0, 40, paletteOf(16), {}, packIndexRows(std::vector<uint8_t>(15, 3), 5, 3, 4, false)}),
        bmpFile({6, 3, 8, 1, 40, paletteOf(8), {}, {3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 0, 2, 2, 1, 2, 5, 0, 1}}),
        bmpFile({3, 2, 32, 3, 124, {}, std::vector<uint32_t>{0xFF, 0xFF00, 0xFF0000, 0xFF000000}, Bytes(24, 9)}),
    };
    for (const Bytes& file : files) {
        // The complete file must decode first; otherwise the failures below would say nothing
        // about the cut.
        ASSERT_TRUE(decode(file).ok()) << decode(file).error();
        // The longest cut drops a single byte. In the 4-bit file that is only padding, as 5 pixels
        // use 3 of the 4 bytes in a row, and even this must be refused.
        for (size_t length = 0; length < file.size(); ++length)
            EXPECT_THAT(errorOf(decode(Bytes(file.begin(), file.begin() + ptrdiff_t(length)), "cut.bmp")), StartsWith("cut.bmp: "))
                << "cut at " << length << " of " << file.size();
    }
}

} // namespace
} // namespace stacklet::picturetest
