// Contrast by WCAG 2's relative luminance: sRGB channels linearised, then
// weighted 0.2126, 0.7152, 0.0722.

#include "stacklet/platform/Color.h"

#include <algorithm>
#include <cmath>

namespace stacklet {

namespace {

double linear(uint32_t channel)
{
    const double c = double(channel & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Pixel pixel)
{
    return 0.2126 * linear(pixel >> 16) + 0.7152 * linear(pixel >> 8) + 0.0722 * linear(pixel);
}

Pixel scaled(Pixel pixel, uint32_t factor)
{
    auto channel = [&](int shift) { return uint8_t((((pixel >> shift) & 0xFF) * factor + 127) / 255); };
    return opaque(channel(16), channel(8), channel(0));
}

} // namespace

double contrastRatio(Pixel a, Pixel b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Pixel darkenedForContrast(Pixel background, Pixel text, double ratio)
{
    background |= 0xFF000000u;
    if (contrastRatio(background, text) >= ratio)
        return background;
    // Contrast with light text grows as the factor falls, so the largest
    // factor that reaches the ratio is found by halving the range.
    uint32_t low = 0;    // reaches it (black, as far as anything does)
    uint32_t high = 255; // does not
    while (high - low > 1) {
        const uint32_t middle = (low + high) / 2;
        (contrastRatio(scaled(background, middle), text) >= ratio ? low : high) = middle;
    }
    return scaled(background, low);
}

} // namespace stacklet
