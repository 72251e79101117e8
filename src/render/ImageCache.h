#pragma once
// The image cache strip: a hidden picture box holding, from the top, a raised
// header face (rows 0 to 17), a plain band of background (rows 18 to 67) and
// one 32 × 32 icon cell per item of every group, item n's cell at 36 + 32 × n.
// Painting only copies blocks out of it.

#include "model/Menus.h"
#include "stacklet/platform/PictureBox.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace stacklet::ImageCache {

// The face is always 18 rows, whatever height the headers are painted with.
inline constexpr int32_t FaceHeight = 18;
inline constexpr int32_t CellSize = 32;

// Where things lie in the strip, for headers `headerHeight` rows high: the
// face and the plain band below it are two headers and one cell high, so item
// n's cell (n from 1 over all groups) starts at 2 × headerHeight + 32 × n.
// The cells are drawn with the face's own height and found again with the
// height the headers are painted with; both are 18, so they meet.
struct Strip {
    int32_t headerHeight{FaceHeight};

    [[nodiscard]] constexpr int32_t cellTop(int32_t n) const { return 2 * headerHeight + CellSize * n; }
    // The first of the plain rows the band animations copy background from;
    // the row after it is plain too.
    [[nodiscard]] constexpr int32_t plainRow() const { return headerHeight + 3; }
    // The strip ends exactly below the last of `totalItems` cells.
    [[nodiscard]] constexpr int32_t height(int32_t totalItems) const { return cellTop(totalItems + 1); }
};
static_assert(Strip{}.cellTop(1) == 68 && Strip{}.height(0) == 68 && Strip{}.plainRow() > FaceHeight);

// Everything a full rebuild of the cache draws from: equal inputs give equal
// pixels, and inputs that differ in cells only give pixels that differ in
// those cells' rows only. The colours are the table's values, since a
// container may change its table in place; the cells hold their pictures, so
// a picture freed and another made at its address cannot pass for it.
struct Inputs {
    // All but the cells: the box, its surface and how it draws.
    struct Box {
        int32_t width{0};
        int32_t height{0};
        int32_t surfaceWidth{0};
        int32_t surfaceHeight{0};
        int16_t scaleMode{0};
        Pixel background{0};
        std::optional<SystemColors> colors;
        std::optional<Rect> clip;

        friend bool operator==(const Box&, const Box&) = default;
    };
    Box box;
    std::vector<Picture> cells; // cell n at n - 1

    friend bool operator==(const Inputs&, const Inputs&) = default;
};
[[nodiscard]] Inputs inputsOf(const Menus& menus, PictureBox& cache);
// The cells (from 1) a cache drawn from `built` must draw again to hold what
// a full rebuild draws now: those whose picture differs and those `built` has
// none of. No value when anything but the cells differs (the box's height
// aside, which the rebuild sets from the cells).
[[nodiscard]] std::optional<std::vector<int32_t>> changedCells(const Inputs& built, const Menus& menus,
                                                               PictureBox& cache);
// Turns a cache drawn from `built` into what a full rebuild draws for the
// cells of `menus` now, given changedCells' answer `cells`: the strip's
// height, each of those cells as background then its icon, background below
// the last cell where `built` had more, and the rebuild's pen; `built` then
// says what the cache is drawn from.
void UpdateIconCells(const Menus& menus, PictureBox& cache, Inputs& built, const std::vector<int32_t>& cells);

// Draws the raised face across the cache's width.
void DrawHeaderFace(PictureBox& cache);
// The strip's height that holds every cell of `menus`.
void SetStripHeight(const Menus& menus, PictureBox& cache);
// Scales every item's icon into its cell, groups in order and items in order;
// an item whose icon cannot be drawn keeps its cell in background colour.
void PaintIconCells(const Menus& menus, PictureBox& cache);

} // namespace stacklet::ImageCache
