// A form of large pictures read into a control, against decoding the same
// pictures whole with libpng and scaling each to its cell, one after another
// (what reading did before the pictures were folded as they decode), in the
// same run:
//
//   FormLoad/PICTURES×WxH/vs:decode_whole   parsing the form and ReadProperties,
//                                           against the pictures' whole decodes
//
// peak_kib is the rise of resident memory over one load.

#include "PairedRun.h"

#include "host/headless/HeadlessContainer.h"
#include "persist/Base64.h"
#include "persist/FormFile.h"
#include "platform/picture/Decoders.h"
#include "stacklet/platform/PngWriter.h"
#include "stacklet/platform/ScaledDraw.h"
#include "support/MemoryPeak.h"

#include <benchmark/benchmark.h>

#include <string>

namespace stacklet {
namespace {

using bench::runPaired;

// A picture of gentle gradients, as photographs and drawings compress.
std::vector<uint8_t> gradientPng(int32_t width, int32_t height)
{
    Image32 image;
    image.width = width;
    image.height = height;
    image.pixels.reserve(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.pixels.push_back(opaque(uint8_t(x * 255 / width), uint8_t(y * 255 / height), 128));
    return encodePng(image).value();
}

void formLoad(benchmark::State& state)
{
    const int pictures = int(state.range(0));
    const int32_t width = int32_t(state.range(1));
    const int32_t height = int32_t(state.range(2));
    const std::vector<uint8_t> png = gradientPng(width, height);
    const std::string entry = "{\"picture\": \"png\", \"base64\": \"" + base64::encode(png) + "\"}";
    std::string text = R"({"format": "stacklet-form", "version": 1, "controls": [{"name": "Stacklet1",
 "class": "StackletLib.Stacklet", "width": 120, "height": 700, "properties": {"MenusMax": 6)";
    for (int g = 1, made = 0; g <= 6 && made < pictures; ++g) {
        text += ", \"MenuItemsMax" + std::to_string(g) + "\": 10";
        for (int i = 1; i <= 10 && made < pictures; ++i, ++made)
            text += ", \"MenuItemIcon" + std::to_string(g) + std::to_string(i) + "\": " + entry;
    }
    text += "}}]}";
    HeadlessContainer reader;
    const auto load = [&] {
        Result<Form> form = parseForm(text, "bench");
        (void)reader.loadControl(form.value().controls.front());
    };
    const std::optional<uint64_t> peak = test::peakGrowth(load);
    runPaired(state, 1, load, [&] {
        for (int i = 0; i < pictures; ++i) {
            Result<Image32> whole = picture::decodePng(png);
            benchmark::DoNotOptimize(scaledImage(whole.value(), IconCellSide, IconCellSide));
        }
    });
    state.counters["peak_kib"] = peak ? double(*peak) / 1024 : -1;
}

BENCHMARK(formLoad)->Name("FormLoad/vs:decode_whole")->Args({60, 4000, 2000})->Args({10, 8000, 4000})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
} // namespace stacklet
