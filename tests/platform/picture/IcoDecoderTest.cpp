/*
 * Builds icon files whose images are 4-bit or 32-bit DIBs or PNG data, and checks which image is
 * drawn, how the mask and the alpha channel combine, and what error a damaged file gives. The
 * choice tests give each image a colour derived from its position in the list, so the first
 * decoded pixel tells which one was picked. One test goes through the picture object instead and
 * asks it for images to suit a device size.
 */
#include "platform/picture/PictureChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stacklet::picturetest {
namespace {

using ::testing::StartsWith;

TestImage solid(int32_t width, int32_t height, Rgba colour)
{
    return TestImage{width, height, std::vector<Rgba>(size_t(width * height), colour)};
}

// True stands for a masked, and so transparent, pixel; here there is none.
std::vector<bool> nothingMasked(int32_t width, int32_t height)
{
    return std::vector<bool>(size_t(width * height), false);
}

// One image of an icon for the choice table; its colour tells which was drawn.
struct Candidate {
    int32_t side;
    uint16_t bits;
};

IconImage candidateImage(const Candidate& c, Rgba colour)
{
    // Index 1 carries the colour and entry 0 is a default one, so a misread index does not pass
    // for the right colour. Any bit count other than 4 gives a 32-bit image.
    if (c.bits == 4) {
        const std::vector<Rgba> palette{Rgba{}, colour};
        return {c.side, c.side, 4,
                iconDib4(c.side, c.side, std::vector<uint8_t>(size_t(c.side * c.side), 1), palette, nothingMasked(c.side, c.side))};
    }
    return {c.side, c.side, 32, iconDib32(solid(c.side, c.side, colour), nothingMasked(c.side, c.side))};
}

struct ChoiceCase {
    const char* name;
    std::vector<Candidate> images;
    size_t chosen;
};

TEST(IcoDecoder, DrawsTheImageNearest32)
{
    // An image of side 32 wins, then the smallest larger one, then the largest smaller one.
    // Distance does not decide: 256 beats 24, although 24 is much closer to 32. Among equal sides
    // the greater bit count wins, whatever the order in the file.
    const std::vector<ChoiceCase> cases{
        {"exact among others", {{16, 32}, {32, 4}, {48, 32}}, 1},
        {"smallest larger", {{16, 32}, {64, 32}, {48, 32}}, 2},
        {"larger beats smaller", {{24, 32}, {256, 32}}, 1},
        {"largest smaller", {{16, 32}, {24, 32}, {20, 32}}, 1},
        {"more bits at the same size", {{32, 4}, {32, 32}, {32, 4}}, 1},
        {"more bits, deeper first", {{48, 32}, {48, 4}}, 0},
        {"a single image", {{16, 4}}, 0},
    };
    for (const ChoiceCase& c : cases) {
        std::vector<IconImage> images;
        for (size_t i = 0; i < c.images.size(); ++i)
            images.push_back(candidateImage(c.images[i], Rgba{uint8_t(40 * i + 20), uint8_t(200 - 30 * i), 99, 255}));
        const Image32& image = imageOf(decode(icoFile(images)));
        const Candidate& want = c.images[c.chosen];
        EXPECT_EQ(image.width, want.side) << c.name;
        EXPECT_EQ(image.height, want.side) << c.name;
        ASSERT_FALSE(image.pixels.empty()) << c.name;
        // Size alone cannot tell images of the same side apart, but the colours can: image 0 has
        // red 20 and green 200, image 1 has 60 and 170, image 2 has 100 and 140.
        EXPECT_EQ(hex(image.pixels[0]), hex(opaque(uint8_t(40 * c.chosen + 20), uint8_t(200 - 30 * c.chosen), 99))) << c.name;
    }
}

TEST(IcoDecoder, MaskBitsMakePixelsTransparent)
{
    // A 16-colour 32 × 32 icon: a frame one pixel wide is masked out, and one
    // pixel inside as well.
    constexpr int32_t Side = 32;
    const std::vector<Rgba> palette{Rgba{0, 0, 0, 255}, Rgba{255, 255, 255, 255}, Rgba{10, 120, 250, 255}};
    std::vector<uint8_t> indices(Side * Side);
    std::vector<bool> masked(Side * Side);
    TestImage expected{Side, Side, {}};
    for (int32_t y = 0; y < Side; ++y) {
        for (int32_t x = 0; x < Side; ++x) {
            const size_t i = size_t(y * Side + x);
            indices[i] = uint8_t(x < Side / 2 ? 1 : 2);
            // The single pixel at (9, 20) breaks the symmetry of the border. A mask read upside
            // down would put it in row 11, and one mirrored sideways in column 22.
            masked[i] = x == 0 || y == 0 || x == Side - 1 || y == Side - 1 || (x == 9 && y == 20);
            // A masked pixel is expected as fully zero, whatever colour its index names.
            expected.pixels.push_back(masked[i] ? Rgba{0, 0, 0, 0} : palette[indices[i]]);
        }
    }
    const Image32& image = imageOf(decode(icoFile({{Side, Side, 4, iconDib4(Side, Side, indices, palette, masked)}})));
    EXPECT_TRUE(matches(image, expected));
    EXPECT_TRUE(image.hasAlpha);
}

TEST(IcoDecoder, ThirtyTwoBitAlphaWinsOverTheMaskUnlessAllZero)
{
    TestImage colours = gradientImage(4, 4);
    // Nonzero alphas put the channel in use, so pixel 6 with alpha 0 is transparent by its own
    // value and not through the mask.
    colours.pixels[5].a = 100;
    colours.pixels[6].a = 0;
    std::vector<bool> mask = nothingMasked(4, 4);
    mask[0] = true; // ignored: the alpha channel is in use
    const Image32& alpha = imageOf(decode(icoFile({{4, 4, 32, iconDib32(colours, mask)}})));
    EXPECT_TRUE(matches(alpha, colours));

    TestImage noAlpha = gradientImage(4, 4);
    for (Rgba& c : noAlpha.pixels)
        c.a = 0;
    // The same mask as before, but with all alphas 0 it now decides: pixel 0 becomes transparent
    // and the others opaque.
    const Image32& masked = imageOf(decode(icoFile({{4, 4, 32, iconDib32(noAlpha, mask)}})));
    TestImage expected = gradientImage(4, 4);
    expected.pixels[0] = Rgba{0, 0, 0, 0};
    EXPECT_TRUE(matches(masked, expected));
}

TEST(IcoDecoder, PngImageInsideAnEntry)
{
    TestImage colours = gradientImage(32, 32);
    colours.pixels[33].a = 77;
    // The 16-pixel DIB comes first and the 32-pixel PNG is the one to draw. The partly transparent
    // pixel at (1, 1) shows that the PNG's own alpha is kept.
    const Image32& image = imageOf(decode(icoFile({candidateImage({16, 32}, Rgba{1, 2, 3, 255}), {32, 32, 32, pngRgba(colours)}})));
    EXPECT_TRUE(matches(image, colours));
}

Bytes withByte(Bytes file, size_t offset, uint8_t value)
{
    file[offset] = value;
    return file;
}

TEST(IcoDecoder, DamagedFilesNameTheProblem)
{
    // The first image starts at byte 22, after the 6-byte directory and one 16-byte entry. The
    // offsets patched below rely on that, and the size check confirms the total of 262 bytes.
    const Bytes good = icoFile({candidateImage({16, 4}, Rgba{5, 5, 5, 255})});
    // The 16 × 16 4-bit DIB: 40 header + 2-colour table + 128 colour rows + 64 mask rows.
    ASSERT_EQ(good.size(), 22u + 40 + 8 + 128 + 64);
    Bytes beyond = good;
    // Byte 18 is the low byte of the entry's image offset. The image still claims 240 bytes, so it
    // would end at 480.
    beyond[18] = 0xF0; // the image now starts at byte 240
    // Byte 4 is the image count: 30 images need 6 + 30 × 16 = 486 bytes of directory. Byte 2 is
    // the resource type, and with 2 the file is no longer recognised as a picture. Offsets written
    // as 22 + n lie inside the DIB header, so those errors name the image as well as the file.
    const std::vector<std::pair<Bytes, std::string>> cases{
        {Bytes(good.begin(), good.begin() + 4), "x.ico: truncated icon directory (needs 6 bytes, has 4)"},
        {withByte(good, 4, 30), "x.ico: truncated icon directory (needs 486 bytes, has 262)"},
        {withByte(good, 4, 0), "x.ico: icon with no images"},
        {withByte(good, 2, 2), "x.ico: not a picture (unknown format)"},
        {beyond, "x.ico: icon image 1 of 1 lies outside the file (bytes 240 to 480 of 262)"},
        {Bytes(good.begin(), good.end() - 10), "x.ico: icon image 1 of 1 lies outside the file (bytes 22 to 262 of 252)"},
        {withByte(good, 22 + 14, 3), "x.ico: icon image 1 of 1: unsupported bit depth 3"},
        {withByte(withByte(good, 22 + 4, 0x28), 22 + 5, 0x23), // the DIB's width: 9000
         "x.ico: icon image 1 of 1: 9000 × 16 pixels is over the 8192-pixel side limit"},
    };
    for (const auto& [file, message] : cases)
        EXPECT_EQ(errorOf(decode(file, "x.ico")), message);
}

TEST(IcoDecoder, EveryTruncationFailsCleanly)
{
    // One DIB and one PNG entry. A cut in the data of either must be refused, even though only the
    // 32-pixel image would be drawn.
    Bytes file = icoFile({candidateImage({16, 4}, Rgba{5, 5, 5, 255}), {32, 32, 32, pngRgba(gradientImage(32, 32))}});
    for (size_t length = 0; length < file.size(); ++length) {
        Bytes cut(file.begin(), file.begin() + ptrdiff_t(length));
        EXPECT_THAT(errorOf(decode(cut, "cut.ico")), StartsWith("cut.ico: ")) << "cut at " << length;
    }
    // A directory whose sizes fit the file but whose DIB lacks its mask.
    Bytes noMask = icoFile({candidateImage({16, 4}, Rgba{5, 5, 5, 255})});
    noMask.resize(noMask.size() - 64);
    // 198 − 22 leaves 176 bytes, which is header, palette and colour rows. Lowering the count lets
    // the entry pass the check against the file size, so the missing mask itself is reported.
    noMask[14] = uint8_t(noMask.size() - 22); // the entry's byte count
    EXPECT_EQ(errorOf(decode(noMask, "m.ico")), "m.ico: icon image 1 of 1: truncated icon mask (needs 64 bytes, has 0)");
}

} // namespace
} // namespace stacklet::picturetest

namespace stacklet::picturetest {
namespace {

// Drawing at a device scale asks for the image of the device size: the
// icon's own larger image where it has one, else the image shown at 32.
TEST(IcoDecoder, TheImageForADeviceSizeIsTheIconsOwnWhereItHasOne)
{
    struct SizeCase {
        const char* name;
        std::vector<Candidate> images;
        int32_t deviceSide;
        size_t chosen;
    };
    // An image qualifies only if it is larger than the 32 already drawn. Among those, the smallest
    // that reaches the device size is taken: 96 skips 64 and takes 256. If none reaches it, the
    // largest is used, so 48 serves for 64.
    const std::vector<SizeCase> cases{
        {"twice 32 from 16, 32, 64", {{16, 32}, {32, 32}, {64, 32}}, 64, 2},
        {"three times 32 takes the smallest larger", {{32, 32}, {64, 32}, {256, 32}}, 96, 2},
        {"twice 32 takes 48 over nothing larger", {{32, 32}, {48, 32}}, 64, 1},
        {"nothing larger: the 32", {{16, 32}, {32, 32}}, 64, 1},
        {"the picture's own size", {{32, 32}, {64, 32}}, 32, 0},
    };
    for (const SizeCase& c : cases) {
        std::vector<IconImage> images;
        for (size_t i = 0; i < c.images.size(); ++i)
            images.push_back(candidateImage(c.images[i], Rgba{uint8_t(40 * i + 20), uint8_t(200 - 30 * i), 99, 255}));
        Result<Picture> picture = loadPictureFromBytes(icoFile(images), "test.ico");
        ASSERT_TRUE(picture) << picture.error();
        // A reference into the object that picture holds, so picture must stay alive while object
        // and sized are in use.
        const PictureObject& object = *picture.value().object();
        // Null where the image drawn at scale 1 is the best there is.
        const Image32* sized = object.iconImageFor(c.deviceSide, c.deviceSide);
        // Null is an ordinary answer here, meaning that the image already decoded for scale 1
        // should be used.
        const Image32 image = sized ? *sized : object.decodedImage().value();
        const Candidate& expected = c.images[c.chosen];
        EXPECT_EQ(image.width, expected.side) << c.name;
        const Rgba colour{uint8_t(40 * c.chosen + 20), uint8_t(200 - 30 * c.chosen), 99, 255};
        EXPECT_EQ(image.pixels.at(0), premultipliedPixel(colour)) << c.name;
        // Asked again, the same image: decoded once and kept.
        EXPECT_EQ(object.iconImageFor(c.deviceSide, c.deviceSide), sized) << c.name;
    }
}

} // namespace
} // namespace stacklet::picturetest
