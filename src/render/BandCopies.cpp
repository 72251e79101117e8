#include "render/BandCopies.h"

#include "render/Deferral.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace stacklet {

namespace {

// Every copy of the band writes whole surface rows, rows of the same device
// scale on both surfaces, and nobody watches each copy. Plans count logical
// rows, as the copies do.
bool writesWholeRows(const BandDrawing& drawing)
{
    const Surface& surface = drawing.surface->surface();
    const Surface& cache = drawing.cache->surface();
    const int32_t width = surface.logicalBounds().right;
    const Rect drawable = drawing.surface->drawableArea();
    return (!surface.hasDamageListener() || surface.passSampler()) && width > 0 && surface.width() == width * surface.scale() &&
           surface.height() % surface.scale() == 0 && cache.scale() == surface.scale() && drawable.left == 0 &&
           drawable.right == width && drawing.width >= width && cache.logicalBounds().right >= width &&
           &cache != &surface;
}

// The one colour of the first `width` pixels of device rows [top, top + count)
// of `surface`, when they have one.
std::optional<Pixel> plainRows(const Surface& surface, int64_t top, int64_t count, int32_t width)
{
    if (width <= 0 || top < 0 || top + count > surface.height())
        return std::nullopt;
    const Pixel first = surface.row(int32_t(top))[0];
    for (int64_t y = top; y < top + count; ++y) {
        const Pixel* row = surface.row(int32_t(y));
        if (!std::all_of(row, row + width, [first](Pixel p) { return p == first; }))
            return std::nullopt;
    }
    return first;
}

} // namespace

BandCopies::BandCopies(const BandDrawing& drawing, int64_t passes)
    : m_drawing(drawing), m_sampler(drawing.surface->surface().passSampler()),
      m_planned(Deferral::shortcutsAllowed() && writesWholeRows(drawing))
{
    // Frame f of F stands after pass f * passes / F; the last is the end,
    // which the drawing after the animation may still change.
    const int64_t frames = m_sampler ? m_sampler->frames() : 0;
    for (int64_t frame = 1; frame < frames; ++frame) {
        const int64_t pass = frame * passes / frames;
        if (pass > 0 && pass < passes && (m_samples.empty() || m_samples.back() < pass))
            m_samples.push_back(pass);
    }
    if (m_planned)
        startPlan();
}

BandCopies::~BandCopies()
{
    finish();
}

void BandCopies::startPlan()
{
    m_runs.assign(1, Run{0, m_drawing.surface->surface().logicalBounds().bottom, Origin::Surface, 0, 1});
}

void BandCopies::finish()
{
    if (m_planned) {
        make();
        m_drawing.surface->surface().notifyDamage(writtenRows());
    }
    m_planned = false;
}

int64_t BandCopies::passesToNextSample(int64_t wanted) const
{
    return m_nextSample < m_samples.size() ? std::min(wanted, m_samples[m_nextSample] - m_passes) : wanted;
}

void BandCopies::passesDone(int64_t count)
{
    m_passes += count;
    if (m_nextSample >= m_samples.size() || m_passes < m_samples[m_nextSample])
        return;
    ++m_nextSample;
    Surface& surface = m_drawing.surface->surface();
    if (m_planned) {
        make();
        surface.notifyDamage(writtenRows());
        startPlan();
    }
    m_sampler->shown(surface, writtenRows());
}

void BandCopies::written(int64_t top, int64_t bottom)
{
    const int64_t rows = m_drawing.surface->surface().logicalBounds().bottom;
    top = std::max<int64_t>(top, 0);
    bottom = std::min(bottom, rows);
    if (top >= bottom)
        return;
    if (m_writtenTop >= m_writtenBottom) {
        m_writtenTop = top;
        m_writtenBottom = bottom;
        return;
    }
    m_writtenTop = std::min(m_writtenTop, top);
    m_writtenBottom = std::max(m_writtenBottom, bottom);
}

Rect BandCopies::writtenRows() const
{
    if (m_writtenTop >= m_writtenBottom)
        return {};
    const Surface& surface = m_drawing.surface->surface();
    return surface.toDevice(Rect{0, int32_t(m_writtenTop), surface.logicalBounds().right, int32_t(m_writtenBottom)});
}

void BandCopies::copy(int64_t to, HDC source, int64_t from, int64_t height)
{
    if (!m_planned) {
        copyRows(m_drawing, to, source, from, height);
        if (m_sampler)
            written(to, to + height);
        return;
    }
    // The rows BitBlt would write: those whose source lies on the source and
    // whose destination lies in the drawable rows.
    const Rect drawable = m_drawing.surface->drawableArea();
    const int64_t sourceHeight = source->surface().logicalBounds().bottom;
    const int64_t first = std::max<int64_t>({0, drawable.top - to, -from});
    const int64_t last = std::min<int64_t>({height, drawable.bottom - to, sourceHeight - from});
    if (first < last)
        plan(to + first, source == m_drawing.surface ? Origin::Surface : Origin::Cache, from + first, last - first);
}

void BandCopies::liftRepeatedly(int64_t top, int64_t height, int64_t passes)
{
    // The passes after k lifts are lifts of a band k rows shorter: the
    // repeated form is cut at each sampled pass.
    for (int64_t done = 0; done < passes;) {
        const int64_t now = passesToNextSample(passes - done);
        liftOnly(top, height - done, now);
        done += now;
        passesDone(now);
    }
}

void BandCopies::lowerRepeatedly(int64_t top, int64_t height, int64_t passes)
{
    // The passes after k lowerings lower the band k rows further down, k rows shorter.
    for (int64_t done = 0; done < passes;) {
        const int64_t now = passesToNextSample(passes - done);
        lowerOnly(top + done, height - done, now);
        done += now;
        passesDone(now);
    }
}

void BandCopies::liftOnly(int64_t top, int64_t height, int64_t passes)
{
    // After k lifts the rows that every pass moved hold those k rows below
    // them, and the rows freed one by one at the bottom all hold the row
    // under the band: two planned copies instead of k.
    if (m_planned && passes > 0 && passes <= height && unclipped(top, top + height + 1)) {
        plan(top, Origin::Surface, top + passes, height - passes + 1);
        planRepeat(top + height - passes + 1, passes - 1, top + height);
        return;
    }
    for (int64_t pass = 0; pass < passes; ++pass)
        copy(top, m_drawing.surface, top + 1, height - pass);
}

void BandCopies::lowerOnly(int64_t top, int64_t height, int64_t passes)
{
    // After k lowerings the band stands k rows down and the gap above it
    // repeats the band's first row: two planned copies instead of k.
    if (m_planned && passes > 0 && passes < height && unclipped(top, top + height)) {
        plan(top + passes, Origin::Surface, top, height - passes);
        planRepeat(top + 1, passes - 1, top);
        return;
    }
    for (int64_t pass = 1; pass <= passes; ++pass)
        copy(top + pass, m_drawing.surface, top + pass - 1, height - pass);
}

bool BandCopies::unclipped(int64_t top, int64_t bottom) const
{
    const Rect drawable = m_drawing.surface->drawableArea();
    return top >= 0 && top >= drawable.top && bottom <= drawable.bottom &&
           bottom <= m_drawing.surface->surface().logicalBounds().bottom;
}

void BandCopies::planRepeat(int64_t to, int64_t count, int64_t row)
{
    if (count <= 0)
        return;
    written(to, to + count);
    m_copied.clear();
    for (const Run& run : m_runs)
        if (run.begin <= row && row < run.end)
            m_copied.push_back(Run{to, to + count, run.origin, run.from + run.step * (row - run.begin), 0});
    splice(to, count);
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
    // A pass costs a few run edits: the scratch lists keep their memory from
    // pass to pass, so planning allocates nothing once the runs are known.
    written(to, to + height);
    m_copied.clear();
    if (origin == Origin::Cache) {
        // Rows that repeat the first (the cache's plain band) are planned as
        // one row repeated, so that the rows a band leaves pass after pass
        // join one run instead of adding a run each.
        const int64_t step = repeatsFirstRow(from, height) ? 0 : 1;
        m_copied.push_back(Run{to, to + height, Origin::Cache, from, step});
    } else {
        // What rows [from, from + height) hold now, moved to `to`.
        const int64_t shift = to - from;
        for (const Run& run : m_runs) {
            const int64_t begin = std::max(run.begin, from);
            const int64_t end = std::min(run.end, from + height);
            if (begin < end)
                m_copied.push_back(
                    Run{begin + shift, end + shift, run.origin, run.from + run.step * (begin - run.begin), run.step});
        }
    }
    splice(to, height);
}

bool BandCopies::repeatsFirstRow(int64_t from, int64_t height)
{
    if (height <= 1)
        return true;
    // An animation copies the same cache rows pass after pass, and the cache
    // does not change meanwhile: the answer is kept for them.
    if (m_repeatQuestion && m_repeatQuestion->from == from && m_repeatQuestion->height == height)
        return m_repeatQuestion->repeats;
    const Surface& cache = m_drawing.cache->surface();
    const int64_t scale = cache.scale();
    const int64_t first = from * scale;
    const size_t rowBytes = size_t(m_drawing.surface->surface().width()) * sizeof(Pixel);
    bool repeats = first >= 0 && (from + height) * scale <= cache.height();
    for (int64_t y = first + scale; repeats && y < (from + height) * scale; ++y)
        repeats = std::memcmp(cache.row(int32_t(y)), cache.row(int32_t(first + (y - first) % scale)), rowBytes) == 0;
    m_repeatQuestion = RepeatQuestion{from, height, repeats};
    return repeats;
}

void BandCopies::splice(int64_t to, int64_t height)
{
    m_next.clear();
    auto keep = [&](const Run& run, int64_t begin, int64_t end) {
        if (begin < end)
            append(m_next, Run{begin, end, run.origin, run.from + run.step * (begin - run.begin), run.step});
    };
    for (const Run& run : m_runs)
        keep(run, run.begin, std::min(run.end, to));
    for (const Run& run : m_copied)
        append(m_next, run);
    for (const Run& run : m_runs)
        keep(run, std::max(run.begin, to + height), run.end);
    std::swap(m_runs, m_next);
}

void BandCopies::make()
{
    // Device rows: a logical row is `scale` of them, a repeated one a block.
    Surface& surface = m_drawing.surface->surface();
    const Surface& cache = m_drawing.cache->surface();
    const int64_t scale = surface.scale();
    std::vector<Run> fromSurface;
    std::vector<Run> fromCache;
    std::vector<std::pair<Rect, Pixel>> fills;
    for (const Run& run : m_runs) {
        if (run.origin == Origin::Surface && run.step == 1 && run.from == run.begin)
            continue;
        // Rows that all repeat one plain row of the cache (the background the
        // band leaves) are one fill.
        if (const std::optional<Pixel> plain = run.origin == Origin::Cache && run.step == 0
                                                   ? plainRows(cache, run.from * scale, scale, surface.width())
                                                   : std::nullopt) {
            fills.emplace_back(Rect{0, int32_t(run.begin * scale), surface.width(), int32_t(run.end * scale)}, *plain);
            continue;
        }
        std::vector<Run>& device = run.origin == Origin::Surface ? fromSurface : fromCache;
        if (run.step == 1 || scale == 1)
            device.push_back(Run{run.begin * scale, run.end * scale, run.origin, run.from * scale, run.step});
        else
            for (int64_t y = run.begin; y < run.end; ++y)
                device.push_back(Run{y * scale, (y + 1) * scale, run.origin, run.from * scale, 1});
    }
    m_runs.clear();
    // The surface's rows are read as they were before the first copy. In an
    // order where no run takes rows an earlier one wrote, each run is copied
    // straight (a band shift is one memmove); otherwise its rows are kept aside.
    if (!makeInOrder(fromSurface) && !makeInOrder({fromSurface.rbegin(), fromSurface.rend()}))
        makeThroughKeptRows(fromSurface);
    const size_t rowBytes = size_t(surface.width()) * sizeof(Pixel);
    for (const Run& run : fromCache)
        for (int64_t y = run.begin; y < run.end; ++y)
            std::memcpy(surface.row(int32_t(y)), cache.row(int32_t(run.from + run.step * (y - run.begin))), rowBytes);
    for (const auto& [rows, color] : fills)
        surface.fill(rows, color);
}

namespace {

// The lowest and one past the highest row a run takes from.
std::pair<int64_t, int64_t> sourceRows(int64_t from, int64_t step, int64_t length)
{
    return {from, from + step * (length - 1) + 1};
}

} // namespace

bool BandCopies::makeInOrder(const std::vector<Run>& order)
{
    for (size_t i = 0; i < order.size(); ++i) {
        const auto [low, high] = sourceRows(order[i].from, order[i].step, order[i].end - order[i].begin);
        for (size_t j = 0; j < i; ++j)
            if (order[j].begin < high && low < order[j].end)
                return false;
    }
    Surface& surface = m_drawing.surface->surface();
    const size_t rowBytes = size_t(surface.width()) * sizeof(Pixel);
    for (const Run& run : order) {
        if (run.step == 1) {
            // Whole rows lie one stride apart: the band is one block.
            const size_t rows = size_t(run.end - run.begin);
            std::memmove(surface.row(int32_t(run.begin)), surface.row(int32_t(run.from)),
                         ((rows - 1) * surface.stride() + size_t(surface.width())) * sizeof(Pixel));
        } else {
            for (int64_t y = run.begin; y < run.end; ++y)
                std::memmove(surface.row(int32_t(y)), surface.row(int32_t(run.from)), rowBytes);
        }
    }
    return true;
}

void BandCopies::makeThroughKeptRows(const std::vector<Run>& runs)
{
    Surface& surface = m_drawing.surface->surface();
    const size_t rowBytes = size_t(surface.width()) * sizeof(Pixel);
    int64_t low = surface.height();
    int64_t high = 0;
    for (const Run& run : runs) {
        const auto [first, last] = sourceRows(run.from, run.step, run.end - run.begin);
        low = std::min(low, first);
        high = std::max(high, last);
    }
    std::vector<Pixel> kept(low < high ? size_t(high - low) * surface.width() : 0);
    for (int64_t y = low; y < high; ++y)
        std::memcpy(kept.data() + size_t(y - low) * size_t(surface.width()), surface.row(int32_t(y)), rowBytes);
    for (const Run& run : runs)
        for (int64_t y = run.begin; y < run.end; ++y) {
            const int64_t from = run.from + run.step * (y - run.begin);
            std::memcpy(surface.row(int32_t(y)), kept.data() + size_t(from - low) * size_t(surface.width()), rowBytes);
        }
}

} // namespace stacklet
