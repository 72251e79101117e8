// BitBlt against the copies it must keep up with, each measured in the same loop.
//
// Every benchmark runs a batch of BitBlt calls and then a batch of baseline
// calls in each iteration, so both see the same caches and clock speed. Time
// is BitBlt's per batch (xN in the name: N calls, else one); ours_ns and
// baseline_ns are per call; ratio is BitBlt / baseline (below 1: faster).
//
//   BandShift/WxH/up|down/vs:<baseline>  a one-row shift of all rows but one
//     row_memmove      one memmove per row of the same surface, in safe order
//     block_memmove    one memmove of the same rows as a block
//     unpadded_memmove one memmove of the same rows in a buffer whose stride is
//                      its width: what the shift would cost without padded rows
//   Erase/WxH/vs:memset  Surface::fill of the whole surface (what Cls does)
//     against memset of the same bytes, for a colour whose bytes differ
//   BlockCopy/WxH/x256/vs:row_memcpy  a block between two 200 x 2800 surfaces at
//     256 places that walk over both, against memcpy of the same rows at the
//     same places

#include "PairedRun.h"
#include "stacklet/platform/Gdi.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace stacklet {
namespace {

using bench::runPaired;

enum class Direction { Up, Down };
enum class MemmoveBaseline { Rows, Block, Unpadded };

Surface filledSurface(int32_t width, int32_t height)
{
    Surface surface(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            surface.setPixel(x, y, opaque(uint8_t(x), uint8_t(y), uint8_t(x ^ y)));
    return surface;
}

void bandShift(benchmark::State& state, int32_t width, int32_t height, Direction direction, MemmoveBaseline kind)
{
    Surface surface = filledSurface(width, height);
    DeviceContext dc(surface);
    const int32_t from = direction == Direction::Up ? 1 : 0;
    const int32_t to = 1 - from;
    const int32_t rows = height - 1;
    const size_t rowBytes = size_t(width) * sizeof(Pixel);
    std::vector<Pixel> unpadded(size_t(width) * size_t(height));

    auto shift = [&] {
        BitBlt(&dc, 0, to, width, rows, &dc, 0, from, SRCCOPY);
        benchmark::ClobberMemory();
    };
    auto rowByRow = [&] {
        if (direction == Direction::Up) {
            for (int32_t y = 0; y < rows; ++y)
                std::memmove(surface.row(y + to), surface.row(y + from), rowBytes);
        } else {
            for (int32_t y = rows; y-- > 0;)
                std::memmove(surface.row(y + to), surface.row(y + from), rowBytes);
        }
        benchmark::ClobberMemory();
    };
    auto block = [&] {
        std::memmove(surface.row(to), surface.row(from), (size_t(rows - 1) * surface.stride() + size_t(width)) *
                                                             sizeof(Pixel));
        benchmark::ClobberMemory();
    };
    auto unpaddedBlock = [&] {
        std::memmove(unpadded.data() + size_t(to) * size_t(width), unpadded.data() + size_t(from) * size_t(width),
                     size_t(rows) * rowBytes);
        benchmark::ClobberMemory();
    };
    switch (kind) {
    case MemmoveBaseline::Rows: runPaired(state, 1, shift, rowByRow); break;
    case MemmoveBaseline::Block: runPaired(state, 1, shift, block); break;
    case MemmoveBaseline::Unpadded: runPaired(state, 1, shift, unpaddedBlock); break;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(rows) * int64_t(rowBytes));
}

// Calls per timed batch: one 32 x 32 copy is too short for the clock alone.
constexpr int BlockBatch = 256;

// Where one copy of a batch reads and writes: successive copies walk down
// the cache and the drawing surface as a paint's icon and header copies do,
// so they meet cold lines as often as real paints, not one warm place.
struct BlockPlace {
    int32_t sx, sy, dx, dy;
};

std::vector<BlockPlace> rotatingPlaces(int32_t width, int32_t height, int32_t side, int32_t tall)
{
    std::vector<BlockPlace> places;
    for (int32_t i = 0; i < BlockBatch; ++i) {
        const int32_t row = (i * 37) % (tall - height + 1);
        const int32_t column = (i * 13) % (side - width + 1);
        places.push_back({column, row, side - width - column, (row * 7 + 100) % (tall - height + 1)});
    }
    return places;
}

// A block from a cache-like surface onto a drawing surface, against memcpy of the same rows.
void blockCopy(benchmark::State& state, int32_t width, int32_t height)
{
    constexpr int32_t Side = 200, Tall = 2800;
    Surface cache = filledSurface(Side, Tall);
    Surface screen(Side, Tall);
    DeviceContext cacheDc(cache);
    DeviceContext screenDc(screen);
    const std::vector<BlockPlace> places = rotatingPlaces(width, height, Side, Tall);
    size_t next = 0;
    size_t nextBaseline = 0;
    const size_t rowBytes = size_t(width) * sizeof(Pixel);

    auto blt = [&] {
        const BlockPlace& p = places[next++ % places.size()];
        BitBlt(&screenDc, p.dx, p.dy, width, height, &cacheDc, p.sx, p.sy, SRCCOPY);
        benchmark::ClobberMemory();
    };
    auto rows = [&] {
        const BlockPlace& p = places[nextBaseline++ % places.size()];
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(screen.row(p.dy + y) + p.dx, cache.row(p.sy + y) + p.sx, rowBytes);
        benchmark::ClobberMemory();
    };

    // Both must produce the same pixels, or the comparison means nothing.
    const Surface blank = screen;
    for (size_t i = 0; i < places.size(); ++i)
        blt();
    const Surface byBitBlt = screen;
    screen = blank;
    for (size_t i = 0; i < places.size(); ++i)
        rows();
    for (int32_t y = 0; y < screen.height(); ++y) {
        if (std::memcmp(screen.row(y), byBitBlt.row(y), size_t(screen.width()) * sizeof(Pixel)) != 0) {
            state.SkipWithError(("memcpy and BitBlt differ in row " + std::to_string(y)).c_str());
            return;
        }
    }

    runPaired(state, BlockBatch, blt, rows);
    state.SetBytesProcessed(int64_t(state.iterations()) * BlockBatch * int64_t(width) * height *
                            int64_t(sizeof(Pixel)));
}

const char* name(Direction direction)
{
    return direction == Direction::Up ? "up" : "down";
}

const char* name(MemmoveBaseline kind)
{
    switch (kind) {
    case MemmoveBaseline::Rows: return "row_memmove";
    case MemmoveBaseline::Block: return "block_memmove";
    case MemmoveBaseline::Unpadded: return "unpadded_memmove";
    }
    return "?";
}

std::string sizeName(int32_t width, int32_t height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

void erase(benchmark::State& state, int32_t width, int32_t height)
{
    Surface surface(width, height);
    constexpr Pixel BackColor = 0xFFECE9D8;
    const size_t bytes = surface.stride() * size_t(height) * sizeof(Pixel);
    runPaired(
        state, 1,
        [&] {
            surface.fill(surface.bounds(), BackColor);
            benchmark::ClobberMemory();
        },
        [&] {
            std::memset(surface.row(0), 0xEC, bytes);
            benchmark::ClobberMemory();
        });
}

const bool registered = [] {
    for (const auto& [width, height] : {std::pair{200, 700}, std::pair{400, 1400}, std::pair{800, 2800}}) {
        const std::string title = "Erase/" + sizeName(width, height) + "/vs:memset";
        benchmark::RegisterBenchmark(title.c_str(), erase, width, height)->UseManualTime()->Unit(benchmark::kMicrosecond);
    }
    struct Band {
        int32_t width, height;
        bool awkward; // a row just under or over 4 KiB, whose rows the surface pads
    };
    for (const Band& band : {Band{200, 700, false}, Band{400, 1400, false}, Band{1020, 700, true},
                             Band{1028, 700, true}}) {
        for (const Direction direction : {Direction::Up, Direction::Down}) {
            std::vector<MemmoveBaseline> baselines{MemmoveBaseline::Rows, MemmoveBaseline::Block};
            if (band.awkward)
                baselines.push_back(MemmoveBaseline::Unpadded);
            for (const MemmoveBaseline kind : baselines) {
                const std::string title = "BandShift/" + sizeName(band.width, band.height) + "/" + name(direction) +
                                          "/vs:" + name(kind);
                benchmark::RegisterBenchmark(title.c_str(), bandShift, band.width, band.height, direction, kind)
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    for (const auto& [width, height] : {std::pair{32, 32}, std::pair{200, 18}}) {
        const std::string title = "BlockCopy/" + sizeName(width, height) + "/x" + std::to_string(BlockBatch) + "/vs:row_memcpy";
        benchmark::RegisterBenchmark(title.c_str(), blockCopy, width, height)
            ->UseManualTime()
            ->Unit(benchmark::kNanosecond);
    }
    return true;
}();

} // namespace
} // namespace stacklet
