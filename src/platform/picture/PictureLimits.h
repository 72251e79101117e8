#pragma once
// What every decoder refuses, and the small pixel helpers they share.

#include "stacklet/platform/Picture.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stacklet::picture {

inline constexpr uint64_t MaxFileBytes = uint64_t{16} << 20;
inline constexpr int64_t MaxSide = 8192;
inline constexpr int64_t MaxPixels = 32'000'000;

// "W × H pixels is over ..." when the size is empty or over a limit. The
// arguments are 64-bit so that a header's raw fields can be passed unchecked.
[[nodiscard]] Status checkPictureSize(int64_t width, int64_t height);

// Decoders allocate a picture only when its data can fill it: every format
// has a largest number of pixels one byte of its data can produce, and the
// file must hold enough bytes for the pixel count. Pictures up to
// PlausibleFloorPixels are always allowed (a blank frame or a lone end mark is
// legitimately tiny). The first argument names the data in the message.
inline constexpr int64_t PlausibleFloorPixels = 256 * 256;
[[nodiscard]] Status checkDataCanFill(std::string_view data, int64_t width, int64_t height, uint64_t dataBytes,
                                      uint64_t pixelsPerByte);

// A checked size, then a fully transparent image of it.
[[nodiscard]] Result<Image32> makeImage(int64_t width, int64_t height);

// Straight colour to premultiplied 0xAARRGGBB, rounding to nearest.
[[nodiscard]] constexpr Pixel premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

// "truncated WHAT (needs N bytes, has M)": a part of the file ends early.
[[nodiscard]] Error truncated(std::string_view what, uint64_t needs, uint64_t has);

// Sets hasAlpha from the pixels.
void markAlpha(Image32& image);

} // namespace stacklet::picture
