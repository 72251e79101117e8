#pragma once
// Images compared pixel by pixel, for the tests of both Qt containers:
// colours as text and the first differences of two images.

#include "support/PixelText.h"

#include <QImage>

#include <cstdio>
#include <string>

namespace stacklet::qtimages {

// The colour of a Qt pixel, whatever its alpha: the images compared are opaque.
inline std::string hex(QRgb rgb)
{
    return testsupport::hex(rgb | 0xFF000000u);
}

// "" when both images have the same size and opaque colours; otherwise the
// sizes or the first differences and how many pixels differ.
inline std::string imagesDiffer(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) + ", expected " +
               std::to_string(expected.width()) + "x" + std::to_string(expected.height());
    int count = 0;
    std::string listed;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y) & 0xFFFFFFu;
            const QRgb e = expected.pixel(x, y) & 0xFFFFFFu;
            if (a != e && ++count <= 8)
                listed += " (" + std::to_string(x) + ", " + std::to_string(y) + ") " + hex(a) + " expected " + hex(e);
        }
    return count == 0 ? "" : std::to_string(count) + " pixels differ:" + listed;
}

} // namespace stacklet::qtimages
