#pragma once
// Pixels and rectangles as text, for failure messages.

#include "stacklet/platform/Color.h"
#include "stacklet/platform/Rect.h"

#include <cstdio>
#include <string>

namespace stacklet::testsupport {

// A 0xAARRGGBB pixel as #RRGGBB when it is opaque, #AARRGGBB otherwise.
inline std::string hex(Pixel value)
{
    char text[16];
    if (value >> 24 == 0xFF)
        std::snprintf(text, sizeof text, "#%06X", value & 0xFFFFFFu);
    else
        std::snprintf(text, sizeof text, "#%08X", value);
    return text;
}

inline std::string describe(const Rect& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
           ", " + std::to_string(rect.bottom) + ")";
}

} // namespace stacklet::testsupport
