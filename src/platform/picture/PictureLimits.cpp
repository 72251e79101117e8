#include "platform/picture/PictureLimits.h"

#include <algorithm>
#include <string>

namespace stacklet::picture {

Status checkPictureSize(int64_t width, int64_t height)
{
    const std::string size = std::to_string(width) + " × " + std::to_string(height) + " pixels";
    if (width <= 0 || height <= 0)
        return Error{size + " is an empty picture"};
    if (width > MaxSide || height > MaxSide)
        return Error{size + " is over the " + std::to_string(MaxSide) + "-pixel side limit"};
    if (width * height > MaxPixels)
        return Error{size + " is over the " + std::to_string(MaxPixels) + "-pixel limit"};
    return {};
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
    image.hasAlpha = std::any_of(image.pixels.begin(), image.pixels.end(), [](Pixel p) { return (p >> 24) != 0xFF; });
}

} // namespace stacklet::picture
