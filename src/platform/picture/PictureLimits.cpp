/*
 * Holds the checks decoders make before they allocate pixels, and the helpers that create an
 * image, word a truncation error and set the alpha flag. checkDataCanFill and makeImage both begin
 * with checkPictureSize, so neither multiplies sides that are out of range.
 */
#include "platform/picture/PictureLimits.h"

#include <algorithm>
#include <string>

namespace stacklet::picture {

Status checkPictureSize(int64_t width, int64_t height)
{
    const std::string size = std::to_string(width) + " × " + std::to_string(height) + " pixels";
    if (width <= 0 || height <= 0)
        return Error{size + " is an empty picture"};
    // This must precede the product below: with both sides at most 8192 it cannot overflow,
    // whatever the header said. 8192 × 8192 passes here but fails the pixel limit.
    if (width > MaxSide || height > MaxSide)
        return Error{size + " is over the " + std::to_string(MaxSide) + "-pixel side limit"};
    if (width * height > MaxPixels)
        return Error{size + " is over the " + std::to_string(MaxPixels) + "-pixel limit"};
    return {};
}

Status checkDataCanFill(std::string_view data, int64_t width, int64_t height, uint64_t dataBytes,
                        uint64_t pixelsPerByte)
{
    if (Status size = checkPictureSize(width, height); !size)
        return size;
    // At 512 pixels a byte, 1000 bytes can fill 512,000 pixels: 800 × 600 passes, 1024 × 768 is
    // refused.
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    // dataBytes is at most MaxFileBytes, so the product stays far inside 64 bits.
    if (pixels <= uint64_t(PlausibleFloorPixels) || pixels <= dataBytes * pixelsPerByte)
        return {};
    return Error{std::to_string(width) + " × " + std::to_string(height) + " pixels cannot come from " +
                 std::to_string(dataBytes) + " bytes of " + std::string(data) + " (at most " +
                 std::to_string(pixelsPerByte) + " pixels a byte)"};
}

Result<Image32> makeImage(int64_t width, int64_t height)
{
    if (Status size = checkPictureSize(width, height); !size)
        return Error{size.error()};
    Image32 image;
    image.width = int32_t(width);
    image.height = int32_t(height);
    image.pixels.assign(size_t(width * height), 0);
    return image;
}

Error truncated(std::string_view what, uint64_t needs, uint64_t has)
{
    return Error{"truncated " + std::string(what) + " (needs " + std::to_string(needs) + " bytes, has " +
                 std::to_string(has) + ")"};
}

void markAlpha(Image32& image)
{
    // One pixel whose top byte is not 0xFF is enough; an image without pixels counts as opaque.
    image.hasAlpha = std::any_of(image.pixels.begin(), image.pixels.end(), [](Pixel p) { return (p >> 24) != 0xFF; });
}

} // namespace stacklet::picture
