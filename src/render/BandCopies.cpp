#include "render/BandCopies.h"

#include "render/Deferral.h"

#include <algorithm>
#include <cstring>

namespace stacklet {

namespace {

// Every copy of the band writes whole surface rows.
bool writesWholeRows(const BandDrawing& drawing)
{
    const Surface& surface = drawing.surface->surface();
    const Rect drawable = drawing.surface->drawableArea();
    return !surface.hasDamageListener() && surface.width() > 0 && drawable.left == 0 &&
           drawable.right == surface.width() && drawing.width >= surface.width() &&
           drawing.cache->surface().width() >= surface.width() && &drawing.cache->surface() != &surface;
}

} // namespace

BandCopies::BandCopies(const BandDrawing& drawing)
    : m_drawing(drawing), m_planned(Deferral::shortcutsAllowed() && writesWholeRows(drawing))
{
    if (m_planned)
        m_runs.push_back(Run{0, drawing.surface->surface().height(), Origin::Surface, 0, 1});
}

BandCopies::~BandCopies()
{
    finish();
}

void BandCopies::finish()
{
    if (m_planned)
        make();
    m_planned = false;
}

void BandCopies::copy(int64_t to, HDC source, int64_t from, int64_t height)
{
    if (!m_planned) {
        copyRows(m_drawing, to, source, from, height);
        return;
    }
    // The rows BitBlt would write: those whose source lies on the source and
    // whose destination lies in the drawable rows.
    const Rect drawable = m_drawing.surface->drawableArea();
    const int64_t sourceHeight = source->surface().height();
    const int64_t first = std::max<int64_t>({0, drawable.top - to, -from});
    const int64_t last = std::min<int64_t>({height, drawable.bottom - to, sourceHeight - from});
    if (first < last)
        plan(to + first, source == m_drawing.surface ? Origin::Surface : Origin::Cache, from + first, last - first);
}

void BandCopies::append(std::vector<Run>& runs, Run run)
{
    // Neighbours that continue one another become one run; a run of one row
    // fits either step.
    if (!runs.empty() && runs.back().origin == run.origin) {
        Run& previous = runs.back();
        const int64_t previousLength = previous.end - previous.begin;
        const int64_t previousLast = previous.from + previous.step * (previousLength - 1);
        for (const int64_t step : {0, 1}) {
            const bool fits = (previousLength == 1 || previous.step == step) &&
                              (run.end - run.begin == 1 || run.step == step);
            if (fits && run.from == previousLast + step) {
                previous.end = run.end;
                previous.step = step;
                return;
            }
        }
    }
    runs.push_back(run);
}

void BandCopies::plan(int64_t to, Origin origin, int64_t from, int64_t height)
{
    std::vector<Run> copied;
    if (origin == Origin::Cache) {
        copied.push_back(Run{to, to + height, Origin::Cache, from, 1});
    } else {
        // What rows [from, from + height) hold now, moved to `to`.
        const int64_t shift = to - from;
        for (const Run& run : m_runs) {
            const int64_t begin = std::max(run.begin, from);
            const int64_t end = std::min(run.end, from + height);
            if (begin < end)
                copied.push_back(
                    Run{begin + shift, end + shift, run.origin, run.from + run.step * (begin - run.begin), run.step});
        }
    }
    std::vector<Run> runs;
    runs.reserve(m_runs.size() + copied.size() + 2);
    auto keep = [&](const Run& run, int64_t begin, int64_t end) {
        if (begin < end)
            append(runs, Run{begin, end, run.origin, run.from + run.step * (begin - run.begin), run.step});
    };
    for (const Run& run : m_runs)
        keep(run, run.begin, std::min(run.end, to));
    for (const Run& run : copied)
        append(runs, run);
    for (const Run& run : m_runs)
        keep(run, std::max(run.begin, to + height), run.end);
    m_runs = std::move(runs);
}

void BandCopies::make()
{
    Surface& surface = m_drawing.surface->surface();
    const Surface& cache = m_drawing.cache->surface();
    const size_t rowBytes = size_t(surface.width()) * sizeof(Pixel);
    // The surface's own rows are read as they were before the first copy: the
    // rows any run takes from are kept aside first.
    int64_t low = surface.height();
    int64_t high = 0;
    auto moved = [](const Run& run) { return run.origin == Origin::Cache || run.step != 1 || run.from != run.begin; };
    for (const Run& run : m_runs)
        if (moved(run) && run.origin == Origin::Surface) {
            low = std::min({low, run.from, run.from + run.step * (run.end - run.begin - 1)});
            high = std::max(high, run.from + run.step * (run.end - run.begin - 1) + 1);
        }
    std::vector<Pixel> kept(low < high ? size_t(high - low) * surface.width() : 0);
    for (int64_t y = low; y < high; ++y)
        std::memcpy(kept.data() + size_t(y - low) * size_t(surface.width()), surface.row(int32_t(y)), rowBytes);
    for (const Run& run : m_runs) {
        if (!moved(run))
            continue;
        for (int64_t y = run.begin; y < run.end; ++y) {
            const int64_t from = run.from + run.step * (y - run.begin);
            const Pixel* source = run.origin == Origin::Cache
                                      ? cache.row(int32_t(from))
                                      : kept.data() + size_t(from - low) * size_t(surface.width());
            std::memcpy(surface.row(int32_t(y)), source, rowBytes);
        }
    }
    m_runs.clear();
}

} // namespace stacklet
