#pragma once
// Assertions shared by the picture tests.

#include "support/PictureBuilders.h"
#include "support/PixelText.h"
#include "stacklet/platform/Picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace stacklet::picturetest {

using testsupport::hex;

// Decodes through the public entry point, as every caller does.
inline Result<Picture> decode(const Bytes& bytes, std::string_view origin = "test.pic")
{
    return loadPictureFromBytes(bytes, origin);
}

// Every pixel of `image` against the premultiplied form of `expected`.
inline ::testing::AssertionResult matches(const Image32& image, const TestImage& expected, int tolerance = 0)
{
    if (image.width != expected.width || image.height != expected.height || image.pixels.size() != expected.pixels.size())
        return ::testing::AssertionFailure() << "size " << image.width << " × " << image.height << ", expected "
                                             << expected.width << " × " << expected.height;
    int wrong = 0;
    std::string first;
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            const Pixel got = image.pixels[size_t(y * image.width + x)];
            const Pixel want = premultipliedPixel(expected.at(x, y));
            bool close = true;
            for (int shift = 0; shift < 32; shift += 8)
                close = close && std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) <= tolerance;
            if (!close && wrong++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + hex(got) + ", expected " + hex(want);
        }
    }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ (tolerance " << tolerance << "); first " << first;
}

// A copy of the image of a picture that must have decoded.
inline Image32 imageOf(const Result<Picture>& picture)
{
    if (!picture.ok() || !picture.value().hasImage()) {
        ADD_FAILURE() << "no image: " << (picture.ok() ? "empty picture" : picture.error());
        return {};
    }
    return picture.value().object()->decodedImage().value();
}

// The message of a load that must have failed.
inline std::string errorOf(const Result<Picture>& picture)
{
    if (picture.ok()) {
        ADD_FAILURE() << "decoded although damaged";
        return {};
    }
    return picture.error();
}

} // namespace stacklet::picturetest
