#pragma once
// The whole-width row copies of a band animation (the group switch, item
// scrolling), made one by one or, when no step between the first and the last
// can be seen, planned and made at the end as one copy of each row.
//
// A plan keeps, for each row of the surface, where its pixels come from in
// runs (rows of the surface as they were, or of the cache), so a pass costs
// a few run edits instead of a band of pixels and the end state costs one
// copy of each changed row. Planning needs every copy to write whole rows:
// no damage listener (nobody sees the passes), a drawable area as wide as the
// surface, and a copy width and cache reaching across it. Otherwise, and while
// shortcuts are off, each copy is made at once.
//
// A listener that watches only some passes (the surface's pass sampler) does
// not stop the planning: the passes its frames show are made when they are
// reached, the sampler is told, and planning goes on from there; the damage
// listener hears of the rows made each time.

#include "render/HeaderGeometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace stacklet {

class BandCopies {
public:
    // `passes`: how many passes the animation makes; endPass() closes each
    // one that is not made by the repeated forms below.
    BandCopies(const BandDrawing& drawing, int64_t passes);
    BandCopies(const BandCopies&) = delete;
    BandCopies& operator=(const BandCopies&) = delete;
    ~BandCopies(); // finish()

    // As copyRows: `height` rows from row `from` of `source` (the surface or
    // the cache) to row `to` of the surface.
    void copy(int64_t to, HDC source, int64_t from, int64_t height);
    // As copy(top, surface, top + 1, height - p) for p from 0 to passes - 1:
    // the band lifted one row per pass, one row shorter each time.
    void liftRepeatedly(int64_t top, int64_t height, int64_t passes);
    // As copy(top + p, surface, top + p - 1, height - p) for p from 1 to
    // passes: the band lowered one row per pass below a growing gap.
    void lowerRepeatedly(int64_t top, int64_t height, int64_t passes);
    // One pass is complete.
    void endPass() { passesDone(1); }

    // Makes what is planned; later copies are made at once. Drawing that
    // follows the band's copies comes after this.
    void finish();

    [[nodiscard]] bool planned() const { return m_planned; }

private:
    enum class Origin : uint8_t { Surface, Cache };
    // Rows [begin, end) of the surface take rows from, from + 1, ... of the
    // origin (step 1), or all the same row (step 0): logical rows while
    // planned, device rows when made.
    struct Run {
        int64_t begin;
        int64_t end;
        Origin origin;
        int64_t from;
        int64_t step;
    };

    void startPlan();
    void liftOnly(int64_t top, int64_t height, int64_t passes);
    void lowerOnly(int64_t top, int64_t height, int64_t passes);
    // The passes a repeated form may make before the next sampled one.
    [[nodiscard]] int64_t passesToNextSample(int64_t wanted) const;
    // Counts `count` passes; at a sampled one, makes what is planned and tells the sampler.
    void passesDone(int64_t count);
    // Logical rows [top, bottom) of the surface are written.
    void written(int64_t top, int64_t bottom);
    // The surface's device rows written so far; empty when none.
    [[nodiscard]] Rect writtenRows() const;
    void plan(int64_t to, Origin origin, int64_t from, int64_t height);
    // True when the cache's logical rows [from, from + height) all hold what
    // row `from` holds, device row for device row.
    [[nodiscard]] bool repeatsFirstRow(int64_t from, int64_t height);
    // Puts the runs in m_copied at rows [to, to + height), the others kept.
    void splice(int64_t to, int64_t height);
    // Rows [to, to + count) all take what surface row `row` holds now.
    void planRepeat(int64_t to, int64_t count, int64_t row);
    // True when the rows [top, bottom) of the surface, reached by surface
    // copies, are neither clipped nor cut by the surface's edges.
    [[nodiscard]] bool unclipped(int64_t top, int64_t bottom) const;
    static void append(std::vector<Run>& runs, Run run);
    void make();
    // Makes the surface's runs straight in `order`, when none of them takes
    // rows an earlier one writes; false, having copied nothing, otherwise.
    bool makeInOrder(const std::vector<Run>& order);
    // Makes the surface's runs from a copy of the rows they take.
    void makeThroughKeptRows(const std::vector<Run>& runs);

    BandDrawing m_drawing;
    const Surface::PassSampler* m_sampler;
    // The passes after which the sampler's frames stand, ascending.
    std::vector<int64_t> m_samples;
    size_t m_nextSample{0};
    int64_t m_passes{0};
    int64_t m_writtenTop{0};
    int64_t m_writtenBottom{0};
    bool m_planned{false};
    std::vector<Run> m_runs;
    // Scratch for planning: the rows a copy takes, and the runs after it.
    std::vector<Run> m_copied;
    std::vector<Run> m_next;
    // The last repeatsFirstRow question and its answer.
    struct RepeatQuestion {
        int64_t from;
        int64_t height;
        bool repeats;
    };
    std::optional<RepeatQuestion> m_repeatQuestion;
};

} // namespace stacklet
