#include "render/ImageCache.h"

#include "stacklet/platform/Gdi.h"
#include "stacklet/platform/Variant.h"

#include <algorithm>

namespace stacklet::ImageCache {

void DrawHeaderFace(PictureBox& cache)
{
    const Rect face{0, 0, nearest(cache.ScaleWidth()), FaceHeight};
    DrawEdge(cache.hDC(), face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

namespace {

// Scales the icons of the cells `drawn` says (all when null) into their cells.
void paintCells(const Menus& menus, PictureBox& cache, const std::vector<bool>* drawn)
{
    int32_t n = 0;
    for (int32_t p = 1; p <= menus.Count(); ++p) {
        const Shelf* group = menus.Item(p);
        for (int32_t j = 1; j <= group->MenuItemCount(); ++j) {
            ++n;
            // The counter advances for an undrawable icon too, so every item keeps its own cell.
            if (drawn && (size_t(n) >= drawn->size() || !(*drawn)[size_t(n)]))
                continue;
            if (const MenuItem* item = group->MenuItemItem(j))
                (void)cache.PaintPicture(item->Button(), 0, float(Strip{}.cellTop(n)), CellSize, CellSize);
        }
    }
}

} // namespace

namespace {

Inputs::Box boxOf(PictureBox& cache)
{
    Inputs::Box box;
    // First: the device context matches the device scale, which may redraw the surface.
    HDC dc = cache.hDC();
    box.width = cache.pixelWidth();
    box.height = cache.pixelHeight();
    box.surfaceWidth = cache.surface().width();
    box.surfaceHeight = cache.surface().height();
    box.scaleMode = cache.ScaleMode();
    box.background = cache.resolve(cache.BackColor());
    if (dc) {
        box.colors = dc->colors();
        box.clip = dc->clip();
    }
    return box;
}

// Calls `each` with every cell's picture, cell 1 first.
template <typename Each>
void forEachCell(const Menus& menus, Each&& each)
{
    static const Picture none;
    for (int32_t p = 1; p <= menus.Count(); ++p) {
        const Shelf* group = menus.Item(p);
        for (int32_t j = 1; j <= group->MenuItemCount(); ++j) {
            const MenuItem* item = group->MenuItemItem(j);
            each(item ? item->Button() : none);
        }
    }
}

} // namespace

Inputs inputsOf(const Menus& menus, PictureBox& cache)
{
    Inputs inputs{boxOf(cache), {}};
    forEachCell(menus, [&](const Picture& picture) { inputs.cells.push_back(picture); });
    return inputs;
}

std::optional<std::vector<int32_t>> changedCells(const Inputs& built, const Menus& menus, PictureBox& cache)
{
    Inputs::Box now = boxOf(cache);
    now.height = built.box.height;
    if (!(now == built.box))
        return std::nullopt;
    std::vector<int32_t> cells;
    size_t i = 0;
    forEachCell(menus, [&](const Picture& picture) {
        if (i >= built.cells.size() || built.cells[i] != picture)
            cells.push_back(int32_t(i + 1));
        ++i;
    });
    return cells;
}

void UpdateIconCells(const Menus& menus, PictureBox& cache, Inputs& built, const std::vector<int32_t>& cells)
{
    cache.setScaleMode(ScaleModes::Pixels);
    SetStripHeight(menus, cache);
    Surface& surface = cache.surface();
    const Pixel background = cache.resolve(cache.BackColor());
    // Whole device rows: what a rebuild's Cls leaves under every cell, and
    // below the last one where there were more. Rows the height just added
    // hold it already.
    auto clearRows = [&](int64_t top, int64_t bottom) {
        const int64_t scale = surface.scale();
        const int64_t old = std::min(built.box.surfaceHeight, surface.height());
        surface.fill(Rect{0, int32_t(std::min(top * scale, old)), surface.width(), int32_t(std::min(bottom * scale, old))},
                     background);
    };
    const int32_t total = menus.TotalMenuItems();
    if (size_t(total) < built.cells.size())
        clearRows(Strip{}.height(total), surface.logicalBounds().bottom);
    std::vector<bool> drawn(size_t(total) + 1, false);
    for (const int32_t n : cells) {
        clearRows(Strip{}.cellTop(n), Strip{}.cellTop(n) + CellSize);
        drawn[size_t(n)] = true;
    }
    cache.setCurrentX(0);
    cache.setCurrentY(0);
    if (!cells.empty())
        paintCells(menus, cache, &drawn);
    // What the cache is now drawn from: the same but these cells and the height.
    built.cells.resize(size_t(total));
    size_t i = 0;
    forEachCell(menus, [&](const Picture& picture) {
        if (drawn[++i])
            built.cells[i - 1] = picture;
    });
    built.box.height = cache.pixelHeight();
    built.box.surfaceHeight = surface.height();
}

void SetStripHeight(const Menus& menus, PictureBox& cache)
{
    // A change of height redraws the face through the resize handler.
    cache.setHeight(float(Strip{}.height(menus.TotalMenuItems())));
}

void PaintIconCells(const Menus& menus, PictureBox& cache)
{
    paintCells(menus, cache, nullptr);
}

} // namespace stacklet::ImageCache
