#include "platform/picture/Decoders.h"
#include "platform/picture/Dib.h"
#include "platform/picture/PictureLimits.h"

#include <string>

namespace stacklet::picture {

namespace {

// "BM", file size, two reserved words, offset of the pixel rows from the file's start.
constexpr size_t FileHeaderSize = 14;

} // namespace

Result<Image32> decodeBmp(std::span<const uint8_t> bytes)
{
    const LittleEndian file(bytes);
    if (!file.has(0, FileHeaderSize))
        return truncated("bitmap file header", FileHeaderSize, file.size());
    if (file.u8(0) != 'B' || file.u8(1) != 'M')
        return Error{"not a bitmap (no BM signature)"};
    const uint32_t pixelOffset = file.u32(10);
    if (pixelOffset < FileHeaderSize)
        return Error{"pixel data offset " + std::to_string(pixelOffset) + " lies inside the file header"};
    return decodeDib(bytes.subspan(FileHeaderSize), pixelOffset - FileHeaderSize, DibRole::Bitmap);
}

} // namespace stacklet::picture
