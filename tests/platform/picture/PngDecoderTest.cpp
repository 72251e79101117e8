/*
 * Builds PNG files from known values and checks what the decoder makes of them. Each format case
 * fills a PngLayout with stored bytes and a TestImage with the straight colours they stand for;
 * pngFile() encodes the first, decode() reads it back, and matches() premultiplies the second for
 * comparison. The other tests feed in sizes over the limits and damaged files, and compare the
 * error text.
 */
#include "platform/picture/PictureChecks.h"

#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace stacklet::picturetest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Nine columns do not fill whole bytes at two bits a pixel, and reach one past the 8-pixel block
// of PNG interlacing, so padding and partial passes are both exercised.
constexpr int32_t Width = 9;
constexpr int32_t Height = 7;

// A stored format and what it must decode to, built from the same values.
struct FormatCase {
    const char* name;
    // Appends to both arguments, so each call needs a fresh layout and image.
    std::function<void(PngLayout&, TestImage&)> build;
};

// A repeatable value that differs between neighbours and channels: (2, 1) in channel 1 gives 58 +
// 17 + 71 = 146. Sums above 255 wrap.
uint8_t sample(int32_t x, int32_t y, int channel)
{
    return uint8_t((x * 29 + y * 17 + channel * 71) % 256);
}

// Gives both sides the same size, then calls store row by row from the left. The cases depend on
// that order, because they append bytes and pixels without computing an index.
void eachPixel(PngLayout& layout, TestImage& expected, const std::function<void(int32_t, int32_t)>& store)
{
    layout.width = expected.width = Width;
    layout.height = expected.height = Height;
    for (int32_t y = 0; y < Height; ++y) {
        for (int32_t x = 0; x < Width; ++x)
            store(x, y);
    }
}

const std::vector<FormatCase>& formatCases()
{
    static const std::vector<FormatCase> cases{
        {"rgba8", [](PngLayout& s, TestImage& e) {
             s.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
             eachPixel(s, e, [&](int32_t x, int32_t y) {
                 const Rgba c{sample(x, y, 0), sample(x, y, 1), sample(x, y, 2), sample(x, y, 3)};
                 s.rows.insert(s.rows.end(), {c.r, c.g, c.b, c.a});
                 e.pixels.push_back(c);
             });
         }},
        {"rgb8", [](PngLayout& s, TestImage& e) {
             s.colorType = PNG_COLOR_TYPE_RGB;
             eachPixel(s, e, [&](int32_t x, int32_t y) {
                 const Rgba c{sample(x, y, 0), sample(x, y, 1), sample(x, y, 2), 255};
                 s.rows.insert(s.rows.end(), {c.r, c.g, c.b});
                 e.pixels.push_back(c);
             });
         }},
        {"rgb16", [](PngLayout& s, TestImage& e) {
             s.colorType = PNG_COLOR_TYPE_RGB;
             s.bitDepth = 16;
             eachPixel(s, e, [&](int32_t x, int32_t y) {
                 // High byte v, low byte v: exactly v × 257, which scales back to v.
                 const Rgba c{sample(x, y, 0), sample(x, y, 1), sample(x, y, 2), 255};
                 s.rows.insert(s.rows.end(), {c.r, c.r, c.g, c.g, c.b, c.b});
                 e.pixels.push_back(c);
             });
         }},
        {"grey8", [](PngLayout& s, TestImage& e) {
             s.colorType = PNG_COLOR_TYPE_GRAY;
             eachPixel(s, e, [&](int32_t x, int32_t y) {
                 const uint8_t v = sample(x, y, 0);
                 s.rows.push_back(v);
                 e.pixels.push_back({v, v, v, 255});
             });
         }},
        {"grey2", [](PngLayout& s, TestImage& e) {
             s.colorType = PNG_COLOR_TYPE_GRAY;
             s.bitDepth = 2;
             // Three bytes per 9-pixel row, the last one padded.
             std::vector<uint8_t> packed(3);
             eachPixel(s, e, [&](int32_t x, int32_t) {
                 // The levels run 1, 0, 3, 2 and repeat, so each row contains all four.
                 const uint8_t level = uint8_t((x * 3 + 1) % 4);
                 // The bytes are built with |=, so the bits of the row before must be cleared
                 // first.
                 if (x == 0)
                     packed.assign(3, 0);
                 // The leftmost pixel goes into the highest bits. Levels 1, 0, 3, 2 pack to 0x4E,
                 // and the ninth pixel alone gives 0x40, so a row is 4E 4E 40.
                 packed[size_t(x / 4)] |= uint8_t(level << (6 - 2 * (x % 4)));
                 if (x == Width - 1)
                     s.rows.insert(s.rows.end(), packed.begin(), packed.end());
                 // Two bits scale to eight by 255 / 3 = 85, so level 3 becomes 255.
                 e.pixels.push_back({uint8_t(level * 85), uint8_t(level * 85), uint8_t(level * 85), 255});
             });
         }},
        {"grey-alpha", [](PngLayout& s, TestImage& e) {
             s.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
             eachPixel(s, e, [&](int32_t x, int32_t y) {
                 const uint8_t v = sample(x, y, 0);
                 const uint8_t a = sample(x, y, 3);
                 s.rows.insert(s.rows.end(), {v, a});
                 e.pixels.push_back({v, v, v, a});
             });
         }},
        {"palette4-trns", [](PngLayout& s, TestImage& e) {
             s.colorType = PNG_COLOR_TYPE_PALETTE;
             s.bitDepth = 8;
             for (int i = 0; i < 5; ++i)
                 s.palette.push_back({uint8_t(i * 50), uint8_t(250 - i * 40), uint8_t(i * 9), 255});
             s.transparency = {0, 128}; // entry 0 transparent, 1 half; the rest opaque
             eachPixel(s, e, [&](int32_t x, int32_t y) {
                 const uint8_t index = uint8_t((x + 2 * y) % 5);
                 s.rows.push_back(index);
                 Rgba c = s.palette[index];
                 // The transparency list is shorter than the palette, so it may be indexed only
                 // below 2.
                 c.a = index < 2 ? s.transparency[index] : 255;
                 e.pixels.push_back(c);
             });
         }},
        {"rgb-key", [](PngLayout& s, TestImage& e) {
             s.colorType = PNG_COLOR_TYPE_RGB;
             // For RGB the transparent colour is three 16-bit samples, high byte first: 10, 20,
             // 30.
             s.transparency = {0, 10, 0, 20, 0, 30};
             eachPixel(s, e, [&](int32_t x, int32_t y) {
                 const bool key = (x + y) % 3 == 0;
                 // The other pixels have blue 200, so none can equal the key by chance.
                 const Rgba c = key ? Rgba{10, 20, 30, 0} : Rgba{sample(x, y, 0), sample(x, y, 1), 200, 255};
                 s.rows.insert(s.rows.end(), {c.r, c.g, c.b});
                 e.pixels.push_back(c);
             });
         }},
    };
    return cases;
}

TEST(PngDecoder, EveryStoredFormatBecomesPremultipliedArgb)
{
    for (bool interlaced : {false, true}) {
        for (const FormatCase& c : formatCases()) {
            PngLayout layout;
            layout.interlaced = interlaced;
            TestImage expected;
            c.build(layout, expected);
            const Image32& image = imageOf(decode(pngFile(layout)));
            EXPECT_TRUE(matches(image, expected)) << c.name << (interlaced ? " interlaced" : "");
            // The flag must follow the pixels: it is expected only when some expected alpha is
            // below 255.
            const bool translucent = std::any_of(expected.pixels.begin(), expected.pixels.end(), [](Rgba p) { return p.a != 255; });
            EXPECT_EQ(image.hasAlpha, translucent) << c.name;
        }
    }
}

TEST(PngDecoder, OverLimitSizesAreRefusedBeforeDecoding)
{
    // One-bit grey rows keep a 9000-pixel-wide file small.
    PngLayout wide{9000, 20, PNG_COLOR_TYPE_GRAY, 1, false, Bytes(1125 * 20, 0xAA), {}, {}};
    EXPECT_EQ(errorOf(decode(pngFile(wide), "big.png")), "big.png: 9000 × 20 pixels is over the 8192-pixel side limit");
    // Both sides are under 8192, but their product is 40 million, so this one reaches the pixel
    // limit.
    PngLayout many{8000, 5000, PNG_COLOR_TYPE_GRAY, 1, false, Bytes(1000 * 5000, 0), {}, {}};
    EXPECT_EQ(errorOf(decode(pngFile(many), "many.png")), "many.png: 8000 × 5000 pixels is over the 32000000-pixel limit");
}

TEST(PngDecoder, DamagedFilesFailWithLibpngsReason)
{
    const Bytes good = pngRgba(gradientImage(12, 10));
    Bytes badCrc = good;
    // The signature takes 8 bytes, the chunk's length and type 8, and its data 13, so the CRC
    // starts at byte 29.
    badCrc[29] ^= 0xFF; // the IHDR chunk's CRC
    EXPECT_EQ(errorOf(decode(badCrc, "crc.png")), "crc.png: PNG: IHDR: CRC error");

    Bytes badDepth = good;
    // The header data starts at byte 16, and the depth follows two 4-byte sizes. The edit also
    // invalidates the CRC, so only the message's prefix is compared.
    badDepth[24] = 3; // RGBA at 3 bits per sample
    EXPECT_THAT(errorOf(decode(badDepth, "depth.png")), StartsWith("depth.png: PNG: "));

    // The end chunk is 12 bytes, so the longest cut stops one byte before it. Adding to length,
    // rather than subtracting from size(), avoids unsigned wrap-around. Very short cuts lose the
    // signature itself, so the reason is left open.
    for (size_t length = 0; length + 12 < good.size(); ++length) {
        // Every cut before the end chunk loses image data or a chunk header.
        const Bytes cut(good.begin(), good.begin() + ptrdiff_t(length));
        EXPECT_THAT(errorOf(decode(cut, "cut.png")), StartsWith("cut.png: ")) << "cut at " << length;
    }
    const Bytes cutInData(good.begin(), good.begin() + 60);
    EXPECT_EQ(errorOf(decode(cutInData, "cut.png")), "cut.png: PNG: truncated data");
}

} // namespace
} // namespace stacklet::picturetest
