#pragma once
// The image cache strip: a hidden picture box holding, from the top, a raised
// header face (rows 0 to 17), a plain band of background (rows 18 to 67) and
// one 32 × 32 icon cell per item of every group, item n's cell at 36 + 32 × n.
// Painting only copies blocks out of it.

#include "model/Menus.h"
#include "stacklet/platform/PictureBox.h"

#include <cstdint>

namespace stacklet::ImageCache {

inline constexpr int32_t FaceHeight = 18;
inline constexpr int32_t FirstCellTop = 68;
inline constexpr int32_t CellSize = 32;

// The strip's height for `totalItems` cells.
[[nodiscard]] constexpr int32_t heightFor(int32_t totalItems)
{
    return (totalItems + 1) * CellSize + 36;
}

// Draws the raised face across the cache's width.
void DrawHeaderFace(PictureBox& cache);
// Scales every item's icon into its cell, groups in order and items in order;
// an item whose icon cannot be drawn keeps its cell in background colour.
void PaintIconCells(const Menus& menus, PictureBox& cache);

} // namespace stacklet::ImageCache
