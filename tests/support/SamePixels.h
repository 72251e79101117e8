#pragma once
// Two surfaces compared pixel by pixel, for every test that checks what was
// drawn against what was expected.

#include "stacklet/platform/Surface.h"
#include "support/PixelText.h"

#include <gtest/gtest.h>

#include <string>

namespace stacklet::testsupport {

// Compares two surfaces pixel by pixel; the failure lists the first 20
// differences with both values and how many there are in all.
inline ::testing::AssertionResult samePixels(const Surface& expected, const Surface& actual)
{
    if (expected.width() != actual.width() || expected.height() != actual.height())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << " x " << actual.height() << ", expected " << expected.width()
               << " x " << expected.height();
    int differences = 0;
    std::string listed;
    for (int32_t y = 0; y < expected.height(); ++y) {
        for (int32_t x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) == actual.pixel(x, y))
                continue;
            if (++differences <= 20)
                listed += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + "): " + hex(actual.pixel(x, y)) +
                          ", expected " + hex(expected.pixel(x, y));
        }
    }
    if (differences == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels differ:" << listed;
}

} // namespace stacklet::testsupport
