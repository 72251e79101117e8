/*
 * Picks the one image of an icon file that best suits a wanted side and decodes it. decodeIco
 * checks that the header and the whole directory are present, turns the directory into IconEntry
 * values, takes the one that preference ranks lowest, and hands its byte range to the PNG or the
 * DIB decoder. An entry that points outside the file fails the icon only when it is the one
 * chosen.
 */
#include "platform/picture/Decoders.h"
#include "platform/picture/Dib.h"
#include "platform/picture/PictureLimits.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace stacklet::picture {

namespace {

constexpr size_t DirectoryHeaderSize = 6;
constexpr size_t EntrySize = 16;
constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct IconEntry {
    uint32_t index{0};
    uint32_t width{0};
    uint32_t height{0};
    uint32_t bits{0};
    uint32_t size{0};
    uint32_t offset{0};
};

bool isPng(const LittleEndian& file, uint64_t offset)
{
    if (!file.has(offset, sizeof PngSignature))
        return false;
    return std::equal(std::begin(PngSignature), std::end(PngSignature), file.bytes().begin() + ptrdiff_t(offset));
}

// The directory's bit count is often 0; the image's own header then says.
uint32_t bitsOf(const LittleEndian& file, uint32_t directoryBits, uint32_t colorCount, uint64_t offset)
{
    if (directoryBits != 0)
        return directoryBits;
    if (isPng(file, offset))
        return 32;
    // Byte 14 of a BITMAPINFOHEADER is its bit count. The offset is 64-bit here, so adding 14 to a
    // directory offset near 4 GiB does not wrap.
    if (file.has(offset + 14, 2))
        return file.u16(size_t(offset + 14));
    // The number of bits that index the stated colours: 16 colours give bit_width(15) = 4. A count
    // of 0 means 256 or more, hence 8.
    return colorCount == 0 ? 8 : uint32_t(std::bit_width(colorCount - 1));
}

// Smaller is better: exactly wanted × wanted, then the smallest larger image,
// then the largest smaller one; among equal sizes the deeper one, then the first.
auto preference(const IconEntry& entry, uint32_t wanted)
{
    const uint32_t side = std::max(entry.width, entry.height);
    const bool exact = entry.width == wanted && entry.height == wanted;
    // An image that is not square is never exact: 32 × 16 with 32 wanted has side 32, which is not
    // larger, so it falls in group 2.
    const int group = exact ? 0 : side > wanted ? 1 : 2;
    // The sign turns the order round for smaller images. With 32 wanted, sides 16, 24, 48 and 64
    // rank 48, 64, 24, 16.
    const int64_t distance = group == 1 ? int64_t(side) : -int64_t(side);
    return std::tuple(group, exact ? 0 : distance, -int64_t(entry.bits), entry.index);
}

} // namespace

Result<Image32> decodeIco(std::span<const uint8_t> bytes, uint32_t wantedSide)
{
    const LittleEndian file(bytes);
    if (!file.has(0, DirectoryHeaderSize))
        return truncated("icon directory", DirectoryHeaderSize, file.size());
    if (file.u16(0) != 0 || file.u16(2) != 1)
        return Error{"not an icon (directory type " + std::to_string(file.u16(2)) + ")"};
    const uint32_t count = file.u16(4);
    if (count == 0)
        return Error{"icon with no images"};
    const uint64_t directoryEnd = DirectoryHeaderSize + uint64_t(count) * EntrySize;
    // With the whole directory known to be present, the loop below reads its fields without
    // further checks.
    if (!file.has(0, directoryEnd))
        return truncated("icon directory", directoryEnd, file.size());

    std::vector<IconEntry> entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = DirectoryHeaderSize + i * EntrySize;
        // A side of 0 in the directory means 256.
        const uint32_t width = file.u8(at) == 0 ? 256 : file.u8(at);
        const uint32_t height = file.u8(at + 1) == 0 ? 256 : file.u8(at + 1);
        const uint32_t offset = file.u32(at + 12);
        entries.push_back(IconEntry{i, width, height, bitsOf(file, file.u16(at + 6), file.u8(at + 2), offset),
                                    file.u32(at + 8), offset});
    }
    // The zero count was refused above, so there is a smallest element to dereference. The
    // reference points into entries, which must not change from here on.
    const IconEntry& chosen = *std::min_element(entries.begin(), entries.end(), [wantedSide](const IconEntry& a, const IconEntry& b) {
        return preference(a, wantedSide) < preference(b, wantedSide);
    });

    const std::string name = "icon image " + std::to_string(chosen.index + 1) + " of " + std::to_string(count);
    // subspan needs a range inside the span, so this test has to come before it.
    if (!file.has(chosen.offset, chosen.size))
        return Error{name + " lies outside the file (bytes " + std::to_string(chosen.offset) + " to " +
                     std::to_string(uint64_t(chosen.offset) + chosen.size) + " of " + std::to_string(file.size()) + ")"};
    const std::span<const uint8_t> data = bytes.subspan(chosen.offset, chosen.size);
    Result<Image32> image = isPng(file, chosen.offset) ? decodePng(data) : decodeDib(data, std::nullopt, DibRole::IconWithMask);
    if (!image)
        return Error{name + ": " + image.error()};
    return image;
}

} // namespace stacklet::picture
