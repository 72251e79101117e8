// Pictures folded to a smaller size while they decode give the pixels that
// scaling their whole decoded image gives, for every format and storage, and
// loading a large one never holds its whole image.

#include "platform/picture/BoxReduction.h"
#include "platform/picture/Decoders.h"
#include "platform/picture/PictureChecks.h"
#include "stacklet/platform/ScaledDraw.h"
#include "support/MemoryPeak.h"

#include <gtest/gtest.h>

#include <string>

namespace stacklet::picturetest {
namespace {

// Colour and alpha changing from pixel to pixel, with clear and opaque stripes.
TestImage mixedImage(int32_t width, int32_t height, bool translucent)
{
    TestImage image = gradientImage(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // Clear columns win over opaque rows: x 7, y 5 is clear, x 8, y 5 is opaque. Elsewhere
            // alpha follows a ramp, such as 8 at (1, 1). Without `translucent` the gradient's own
            // alpha is kept.
            Rgba& c = image.pixels[size_t(y * width + x)];
            if (translucent)
                c.a = x % 7 == 0 ? 0 : y % 5 == 0 ? 255 : uint8_t((x * 3 + y * 5) % 256);
        }
    return image;
}

// One index byte for each pixel, from 0 to 3, so the palette used with it needs four entries.
// Indices change after three columns and shift with the row: x 7, y 1 gives (2 + 1) % 4 = 3.
Bytes paletteRows(int32_t width, int32_t height)
{
    Bytes rows;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            rows.push_back(uint8_t((x / 3 + y) % 4));
    return rows;
}

Bytes greyRows16(int32_t width, int32_t height)
{
    Bytes rows;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint16_t v = uint16_t(x * 977 + y * 131);
            // PNG stores 16-bit samples with the high byte first: (1, 1) has the value 1108 and is
            // written as 0x04, 0x54.
            rows.insert(rows.end(), {uint8_t(v >> 8), uint8_t(v)});
        }
    return rows;
}

// Drops alpha, so it suits only colour type 2, which has three samples a pixel.
Bytes rgbRows(const TestImage& image)
{
    Bytes rows;
    for (const Rgba& c : image.pixels)
        rows.insert(rows.end(), {c.r, c.g, c.b});
    return rows;
}

// `rows` holds the samples in plain top-to-bottom order, for an interlaced file too.
// `transparency` gives one alpha for each palette index, so {255, 128, 0, 255} makes entry 1
// half-transparent and entry 2 clear.
Bytes pngOf(int32_t width, int32_t height, int colorType, int bitDepth, bool interlaced, Bytes rows,
            std::vector<Rgba> palette = {}, Bytes transparency = {})
{
    PngLayout layout;
    layout.width = width;
    layout.height = height;
    layout.colorType = colorType;
    layout.bitDepth = bitDepth;
    layout.interlaced = interlaced;
    layout.rows = std::move(rows);
    layout.palette = std::move(palette);
    layout.transparency = std::move(transparency);
    return pngFile(layout);
}

TEST(StreamedScaling, EveryFormatFoldsToThePixelsOfItsWholeImageScaled)
{
    struct Source {
        const char* name;
        Bytes file;
    };
    // The sizes are mostly not multiples of the targets, so box edges fall inside source pixels
    // and rows must be shared between neighbouring destination rows.
    const std::vector<Source> sources = {
        {"translucent PNG", pngRgba(mixedImage(301, 203, true))},
        {"interlaced PNG", pngOf(97, 61, 2, 8, true, rgbRows(mixedImage(97, 61, false)))},
        {"palette PNG with transparency",
         pngOf(130, 90, 3, 8, false, paletteRows(130, 90),
               {{250, 0, 0, 255}, {0, 250, 0, 255}, {0, 0, 250, 255}, {9, 9, 9, 255}}, {255, 128, 0, 255})},
        {"16-bit grey PNG", pngOf(77, 140, 0, 16, false, greyRows16(77, 140))},
        {"JPEG", jpegFile(mixedImage(160, 120, false))},
        {"progressive grey JPEG", jpegFile(mixedImage(90, 70, false), {JpegKind::Grey, true})},
        {"CMYK JPEG", jpegFile(mixedImage(64, 48, false), {JpegKind::Cmyk})},
        {"BMP", bmpOfOneGrey(72, 50, 120)},
        {"wide and flat PNG", pngRgba(mixedImage(2000, 20, true))},
    };
    struct Target {
        int32_t width;
        int32_t height;
    };
    // Not all of these are reductions. The 2000 × 20 picture shrinks across and grows down at 32 ×
    // 32, and the 64 × 48 one grows on both axes at 128 × 128. At 1 × 1 a single pixel covers the
    // whole picture.
    const Target targets[] = {{32, 32}, {64, 64}, {128, 128}, {17, 50}, {1, 1}};
    for (const Source& source : sources) {
        const PictureFormat format = picture::sniffFormat(source.file);
        // Decoded once per source, as the reference for all targets.
        Result<Image32> whole = picture::decode(format, source.file);
        ASSERT_TRUE(whole) << source.name << ": " << whole.error();
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(source.name) + " to " + std::to_string(t.width) + " x " + std::to_string(t.height));
            Result<Image32> expected = scaledImage(whole.value(), t.width, t.height);
            ASSERT_TRUE(expected) << expected.error();
            Result<picture::ScaledDecode> folded = picture::decodeScaled(format, source.file, t.width, t.height);
            ASSERT_TRUE(folded) << folded.error();
            // The folded result must still report the picture's full size, although its pixels
            // have the target's size.
            EXPECT_EQ(folded.value().sourceWidth, whole.value().width);
            EXPECT_EQ(folded.value().sourceHeight, whole.value().height);
            EXPECT_EQ(folded.value().image.hasAlpha, expected.value().hasAlpha);
            // A size mismatch has to stop the test here, because the loop below indexes both
            // vectors with the same counter.
            ASSERT_EQ(folded.value().image.pixels.size(), expected.value().pixels.size());
            for (size_t i = 0; i < expected.value().pixels.size(); ++i)
                ASSERT_EQ(folded.value().image.pixels[i], expected.value().pixels[i])
                    << "pixel " << i % size_t(t.width) << ", " << i / size_t(t.width);
        }
    }
}

TEST(StreamedScaling, ALargePictureLoadsWithoutItsWholeImageAndRefusesWhatDecodingRefuses)
{
    // 7000 × 4500 is 126 MB decoded.
    const Bytes png = pngOfOneColour(7000, 4500, Rgba{10, 200, 30});
    // 3000 × 2500 is 30 MB decoded. Both files are built before measuring starts, so the memory
    // used to make them is not part of the measured call.
    const Bytes jpeg = jpegFile(mixedImage(3000, 2500, false), {JpegKind::Rgb, false, false, 60});
    for (const Bytes* file : {&png, &jpeg}) {
        // A placeholder failure, so the check below passes only if the measured call really
        // assigned a picture.
        Result<Picture> picture = Error{"not run"};
        const std::optional<uint64_t> grown = test::peakGrowth([&] { picture = decode(*file); });
        ASSERT_TRUE(picture) << picture.error();
        EXPECT_FALSE(picture.value().object()->keepsImage());
        // The growth is optional, and the limit is checked only when a figure exists and freed
        // memory is not being held back.
        if (grown && !test::QuarantinesFreedMemory) {
            // Allows 8 MiB on top of the file's size, well under the 30 MB that even the smaller
            // picture needs when decoded whole.
            EXPECT_LT(*grown, file->size() + (uint64_t(8) << 20)) << "resident memory grew by " << *grown << " bytes";
        }
    }
    for (const Bytes* file : {&png, &jpeg}) {
        const Bytes cut(file->begin(), file->begin() + ptrdiff_t(file->size() / 2));
        const Result<Picture> folded = decode(cut);
        const Result<Image32> whole = picture::decode(picture::sniffFormat(cut), cut);
        ASSERT_FALSE(folded);
        ASSERT_FALSE(whole);
        // The loader puts the origin in front, here the default "test.pic" of decode(); after it
        // the message must be word for word that of the whole-image decoder.
        EXPECT_EQ(folded.error(), "test.pic: " + whole.error());
    }
}

} // namespace
} // namespace stacklet::picturetest
