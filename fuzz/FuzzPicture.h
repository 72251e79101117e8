#pragma once
// What every picture fuzz target checks on top of "no crash": a decoded
// image is consistent, so that drawing code may trust it.

#include "stacklet/platform/Picture.h"

#include <cstdlib>

namespace stacklet::fuzz {

inline int checkDecoded(const Result<Image32>& decoded)
{
    if (!decoded.ok()) {
        if (decoded.error().empty())
            std::abort();
        return 0;
    }
    const Image32& image = decoded.value();
    if (image.width <= 0 || image.height <= 0 || image.width > 8192 || image.height > 8192 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height))
        std::abort();
    bool translucent = false;
    for (const Pixel p : image.pixels) {
        const uint32_t a = p >> 24;
        // Premultiplied: no channel exceeds alpha.
        if (((p >> 16) & 0xFF) > a || ((p >> 8) & 0xFF) > a || (p & 0xFF) > a)
            std::abort();
        translucent = translucent || a != 0xFF;
    }
    if (translucent != image.hasAlpha)
        std::abort();
    return 0;
}

} // namespace stacklet::fuzz
