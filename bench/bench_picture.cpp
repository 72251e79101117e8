// drawImageScaled against pixman's scaled OVER composite, both measured in the same loop.
//
// Each iteration scales the same premultiplied source with alpha into a
// 32 × 32 opaque destination, first with drawImageScaled, then with
// pixman_image_composite32 (PIXMAN_OP_OVER, a scale transform, the
// separable-convolution filter with box reconstruction and box sampling
// kernels, 4 subsample bits, PIXMAN_REPEAT_PAD at the edges: pixman's
// equivalent of our box filter). Time is drawImageScaled's per call;
// baseline_ns is pixman's; ratio is ours / pixman's (below 1: ours is faster).
//
//   ScaledDraw/48to32/vs:pixman_box   the reduction of a 48-pixel icon
//   ScaledDraw/256to32/vs:pixman_box  the reduction of a 256-pixel icon

#include "stacklet/platform/ScaledDraw.h"
#include "PairedRun.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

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
    int parameterCount = 0;
    pixman_fixed_t* parameters = pixman_filter_create_separable_convolution(
        &parameterCount, pixman_double_to_fixed(scale), pixman_double_to_fixed(scale), PIXMAN_KERNEL_BOX,
        PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 4, 4);
    pixman_image_set_filter(src.image, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, parameters, parameterCount);
    std::free(parameters);
    pixman_image_set_repeat(src.image, PIXMAN_REPEAT_PAD);

    const Rect target{0, 0, Side, Side};
    runPaired(
        state, 1, [&] { drawImageScaled(surface, surface.bounds(), source, target); },
        [&] { pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, Side, Side); });
}

const bool registered = [] {
    for (const int32_t side : {48, 256}) {
        const std::string name = "ScaledDraw/" + std::to_string(side) + "to32/vs:pixman_box";
        benchmark::RegisterBenchmark(name.c_str(), scaledDraw, side)->UseManualTime()->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
} // namespace stacklet
