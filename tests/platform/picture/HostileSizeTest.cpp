// Small files whose headers claim far more than their data holds: each must be
// refused with its reason before the decoder allocates for the claim.

#include "platform/picture/PictureChecks.h"
#include "support/MemoryPeak.h"

#include <zlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace stacklet::picturetest {
namespace {

using ::testing::HasSubstr;

// Chosen to pass the ordinary size limits: 5600 is below the 8192 side limit, and 5600 × 5600 is
// 31360000, below the 32000000-pixel limit. The refusal must therefore come from comparing the
// claim with the data.
constexpr uint32_t HugeSide = 5600; // 125 MB of pixels

// PNG stores its numbers with the highest byte first: 5600 is 0x15E0 and becomes 00 00 15 E0.
void putBigEndian(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// One PNG chunk; the length field may claim more than `data` holds.
void putChunk(Bytes& out, const char* type, const Bytes& data, std::optional<uint32_t> claimedLength = {},
              bool withCrc = true)
{
    putBigEndian(out, claimedLength.value_or(uint32_t(data.size())));
    // The CRC of a PNG chunk covers the type and the data but not the length, so these two are
    // joined first. The type must have at least four characters.
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    if (withCrc)
        putBigEndian(out, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

Bytes pngStart(uint32_t width, uint32_t height)
{
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, not interlaced
    putChunk(out, "IHDR", header);
    return out;
}

// 42 bytes: a 1 × 1 header and an ancillary chunk claiming 2^31 − 1 bytes.
Bytes pngWithLongChunk(const char* type)
{
    // The start takes 33 bytes, and length, type and one data byte add 9. No CRC follows, so the
    // file ends inside the chunk.
    Bytes out = pngStart(1, 1);
    putChunk(out, type, {'x'}, 0x7FFFFFFF, false);
    return out;
}

Bytes pngWithoutEnoughData()
{
    Bytes out = pngStart(HugeSide, HugeSide);
    // The stream's eight bytes are the "8 bytes of image data" that the expected message names.
    const Bytes emptyStream{0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    putChunk(out, "IDAT", emptyStream);
    putChunk(out, "IEND", {});
    return out;
}

Bytes gifWithHugeScreen()
{
    GifLayout layout;
    // The screen alone is huge; the frame is a single pixel, so there is very little image data
    // behind the claim.
    layout.screenWidth = layout.screenHeight = int32_t(HugeSide);
    layout.width = layout.height = 1;
    layout.palette = {Rgba{1, 2, 3}, Rgba{4, 5, 6}};
    layout.indices = {1};
    return gifFile(layout);
}

// A real 8 × 8 JPEG whose frame header then claims the huge size.
Bytes jpegWithHugeFrame()
{
    Bytes out = jpegFile(gradientImage(8, 8));
    // Starts after the two-byte start marker. The bound leaves room for the writes below, which
    // reach as far as at + 8.
    for (size_t at = 2; at + 9 < out.size(); ++at) {
        // 0xC0 and 0xC2 open the frame header of a baseline and a progressive JPEG. Height follows
        // at +5 and width at +7, each two bytes with the high byte first.
        if (out[at] == 0xFF && (out[at + 1] == 0xC0 || out[at + 1] == 0xC2)) {
            for (size_t side : {at + 5, at + 7}) {
                out[side] = uint8_t(HugeSide >> 8);
                out[side + 1] = uint8_t(HugeSide);
            }
            break;
        }
    }
    return out;
}

Bytes bmpClaiming(uint32_t compression, uint16_t bitCount, Bytes pixels)
{
    DibLayout layout;
    layout.width = layout.height = int32_t(HugeSide);
    layout.bitCount = bitCount;
    layout.compression = compression;
    // An 8-bit bitmap needs a colour table; one entry is enough, because the pixel data never gets
    // to matter.
    if (bitCount == 8)
        layout.palette = {Rgba{1, 2, 3}};
    layout.pixels = std::move(pixels);
    return bmpFile(layout);
}

struct HostileCase {
    const char* name;
    std::function<Bytes()> build;
    const char* error;
};

TEST(HostileSize, SmallFilesClaimingHugeContentsAreRefusedWithoutAllocatingForTheClaim)
{
    const std::vector<HostileCase> cases = {
        {"png text chunk", [] { return pngWithLongChunk("tEXt"); }, "PNG: truncated data"},
        {"png palette suggestion", [] { return pngWithLongChunk("sPLT"); }, "PNG: truncated data"},
        {"png header", pngWithoutEnoughData, "pixels cannot come from 8 bytes of image data"},
        {"gif screen", gifWithHugeScreen, "pixels cannot come from"},
        {"jpeg frame", jpegWithHugeFrame, "pixels cannot come from"},
        {"rle bitmap", [] { return bmpClaiming(1, 8, {0, 1}); }, "pixels cannot come from 2 bytes of RLE data"},
        {"plain bitmap", [] { return bmpClaiming(0, 24, Bytes(64, 0)); }, "truncated pixel data"},
    };
    // 16 MiB leaves room for ordinary working memory but is far below the 125 MB the claimed
    // pixels would take.
    constexpr uint64_t Small = 16u << 20;
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built before the measurement starts, so the encoders' own memory is not counted as
        // growth.
        const Bytes file = c.build();
        ASSERT_LT(file.size(), 1000u);
        // The placeholder error contains none of the expected texts, so the test fails if the
        // measured function is never called.
        Result<Picture> picture = Error{"not run"};
        const std::optional<uint64_t> grown = test::peakGrowth([&] { picture = decode(file, "bomb"); });
        EXPECT_THAT(errorOf(picture), HasSubstr(c.error));
        // Where no measurement is available, the error text alone is checked.
        if (grown) {
            EXPECT_LT(*grown, Small) << "resident memory grew by " << *grown << " bytes";
        }
    }
    EXPECT_EQ(pngWithLongChunk("tEXt").size(), 42u);
}

} // namespace
} // namespace stacklet::picturetest
