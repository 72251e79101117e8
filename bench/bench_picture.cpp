// drawImageScaled against pixman's bilinear scaled OVER composite, both
// measured in the same loop.
//
// Each iteration scales the same premultiplied source with alpha into a
// 32 × 32 opaque destination, first with drawImageScaled, then with
// pixman_image_composite32 (PIXMAN_OP_OVER, a scale transform,
// PIXMAN_FILTER_BILINEAR, PIXMAN_REPEAT_PAD): the speed to reach. Our box
// filter is the quality to keep: max_channel_error is the largest difference
// of any channel from an exact box convolution (in doubles) drawn over the
// same background, and pixman_channel_error the same for pixman's bilinear
// result. Time is drawImageScaled's per call; ratio is ours / pixman's.
//
// The run's context names vector_width, the widest instructions the kernels
// take: the processor's, or less under STACKLET_VECTOR_WIDTH (avx2, sse2,
// plain), which scripts/bench sets to print what narrower processors get.
//
//   ScaledDraw/48to32/vs:pixman_bilinear   the reduction of a 48-pixel icon
//   ScaledDraw/256to32/vs:pixman_bilinear  the reduction of a 256-pixel icon

#include "stacklet/platform/ScaledDraw.h"
#include "PairedRun.h"

#include "platform/picture/BoxFilter.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace stacklet {
namespace {

using bench::runPaired;
constexpr int32_t Side = 32;
constexpr Pixel Background = 0xFF808080;

// Premultiplied pixels with varied alpha, a clear band and an opaque band, as icons have.
Image32 iconSource(int32_t side)
{
    Image32 image{side, side, {}, true};
    for (int32_t y = 0; y < side; ++y) {
        for (int32_t x = 0; x < side; ++x) {
            const uint32_t a = y < side / 8 ? 0 : y > side * 7 / 8 ? 255 : uint32_t(x * 255 / side);
            const uint32_t r = uint32_t(x * 7) % 256 * a / 255;
            const uint32_t g = uint32_t(y * 5) % 256 * a / 255;
            const uint32_t b = uint32_t(x ^ y) % 256 * a / 255;
            image.pixels.push_back(a << 24 | r << 16 | g << 8 | b);
        }
    }
    return image;
}

// Channel values (A, R, G, B per pixel) of the box reduction of `source` to
// side × side, drawn over an opaque background, without any rounding.
std::vector<double> exactBoxOver(const Image32& source, int32_t side, Pixel background)
{
    const double scale = double(source.width) / side;
    std::vector<double> out;
    for (int32_t dy = 0; dy < side; ++dy) {
        for (int32_t dx = 0; dx < side; ++dx) {
            double sum[4] = {0, 0, 0, 0};
            for (int32_t sy = 0; sy < source.height; ++sy) {
                const double wy = std::max(0.0, std::min(sy + 1.0, (dy + 1) * scale) - std::max(double(sy), dy * scale));
                for (int32_t sx = 0; wy > 0 && sx < source.width; ++sx) {
                    const double wx = std::max(0.0, std::min(sx + 1.0, (dx + 1) * scale) - std::max(double(sx), dx * scale));
                    const Pixel p = source.pixels[size_t(sy * source.width + sx)];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += double((p >> (24 - 8 * c)) & 0xFF) * wx * wy;
                }
            }
            const double alpha = sum[0] / (scale * scale);
            for (int c = 0; c < 4; ++c) {
                const double under = double((background >> (24 - 8 * c)) & 0xFF);
                out.push_back(sum[c] / (scale * scale) + under * (1 - alpha / 255));
            }
        }
    }
    return out;
}

double largestChannelError(const Pixel* pixels, int32_t side, const std::vector<double>& exact)
{
    double largest = 0;
    for (size_t i = 0; i < size_t(side * side); ++i) {
        for (int c = 0; c < 4; ++c)
            largest = std::max(largest, std::abs(double((pixels[i] >> (24 - 8 * c)) & 0xFF) - exact[4 * i + size_t(c)]));
    }
    return largest;
}

struct PixmanImage {
    pixman_image_t* image{nullptr};
    ~PixmanImage() { pixman_image_unref(image); }
};

void scaledDraw(benchmark::State& state, int32_t sourceSide)
{
    const Image32 source = iconSource(sourceSide);
    Surface surface(Side, Side, Background);

    std::vector<uint32_t> pixmanSource(source.pixels.begin(), source.pixels.end());
    std::vector<uint32_t> pixmanTarget(size_t(Side * Side), Background);
    const PixmanImage src{pixman_image_create_bits(PIXMAN_a8r8g8b8, sourceSide, sourceSide, pixmanSource.data(),
                                                   sourceSide * 4)};
    const PixmanImage dst{pixman_image_create_bits(PIXMAN_a8r8g8b8, Side, Side, pixmanTarget.data(), Side * 4)};
    const double scale = double(sourceSide) / Side;
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(scale), pixman_double_to_fixed(scale));
    pixman_image_set_transform(src.image, &transform);
    pixman_image_set_filter(src.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src.image, PIXMAN_REPEAT_PAD);

    const Rect target{0, 0, Side, Side};
    runPaired(
        state, 1, [&] { drawImageScaled(surface, surface.bounds(), source, target); },
        [&] { pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, Side, Side); });

    Surface ours(Side, Side, Background);
    drawImageScaled(ours, ours.bounds(), source, target);
    const std::vector<double> exact = exactBoxOver(source, Side, Background);
    state.counters["max_channel_error"] = largestChannelError(ours.row(0), Side, exact);
    std::fill(pixmanTarget.begin(), pixmanTarget.end(), Background);
    pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, Side, Side);
    state.counters["pixman_channel_error"] = largestChannelError(pixmanTarget.data(), Side, exact);
}

const char* widthName(picture::VectorWidth width)
{
    switch (width) {
    case picture::VectorWidth::Plain:
        return "plain";
    case picture::VectorWidth::Sse2:
        return "SSE2";
    case picture::VectorWidth::Avx2:
        return "AVX2";
    case picture::VectorWidth::Avx512:
        return "AVX-512";
    }
    return "?";
}

const bool registered = [] {
    benchmark::AddCustomContext("vector_width", widthName(picture::vectorWidth()));
    for (const int32_t side : {48, 256}) {
        const std::string name = "ScaledDraw/" + std::to_string(side) + "to32/vs:pixman_bilinear";
        benchmark::RegisterBenchmark(name.c_str(), scaledDraw, side)->UseManualTime()->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
} // namespace stacklet
