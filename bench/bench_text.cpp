// Captions with the glyph cache warm against the same captions on a fresh face.
//
// Each call lays out ten item captions as the item list paints them (measure,
// centre, draw). Measured: a face whose glyphs are cached. Baseline: a face
// opened afresh, used and closed (what the first paint in a new font costs).
// ratio is warm / cold (below 1: the cache pays).

#include "PairedRun.h"

#include "platform/text/FontFace.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/FontMatch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace stacklet {
namespace {

constexpr int32_t SurfaceWidth = 200;
constexpr std::array<const char*, 10> Captions = {"Inbox",   "Calendar", "Contacts",      "Tasks",  "Notes",
                                                  "Journal", "Outbox",   "Deleted Items", "Drafts", "Sent Items"};

// Measures each caption and draws it centred, one item pitch (64 pixels) apart.
void layCaptions(FontFace& face, Surface& surface)
{
    int64_t baseline = 36 + face.ascent();
    for (const char* caption : Captions) {
        const int64_t advance = face.lineAdvance(caption);
        const int64_t pen = (int64_t{SurfaceWidth} * 64 - advance) / 2;
        face.drawLine(surface, surface.bounds(), pen, baseline, caption, opaque(0xFF, 0xFF, 0xFF));
        baseline += 64;
    }
}

void CaptionsWarmVsCold(benchmark::State& state)
{
    const Result<FontFile> file = matchFontFile("sans-serif", 8.0f);
    if (!file) {
        state.SkipWithError(file.error().c_str());
        return;
    }
    const std::string& path = file.value().path;
    const int index = file.value().index;
    const Result<std::shared_ptr<FontFace>> warm = sharedFace(path, index, 8.0f);
    if (!warm) {
        state.SkipWithError(warm.error().c_str());
        return;
    }
    Surface surface(SurfaceWidth, 700, opaque(0x80, 0x80, 0x80));
    layCaptions(*warm.value(), surface);

    bench::runPaired(
        state, 1, [&] { layCaptions(*warm.value(), surface); },
        [&] {
            // Opening this file succeeded above; closing the face belongs to the cost.
            if (const Result<std::shared_ptr<FontFace>> cold = openFace(path, index, 8.0f))
                layCaptions(*cold.value(), surface);
        });
}

BENCHMARK(CaptionsWarmVsCold)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace stacklet
