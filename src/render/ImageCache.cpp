#include "render/ImageCache.h"

#include "stacklet/platform/Gdi.h"
#include "stacklet/platform/Variant.h"

namespace stacklet::ImageCache {

void DrawHeaderFace(PictureBox& cache)
{
    const Rect face{0, 0, nearest(cache.ScaleWidth()), FaceHeight};
    DrawEdge(cache.hDC(), face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

Inputs inputsOf(const Menus& menus, PictureBox& cache)
{
    Inputs inputs;
    inputs.boxWidth = cache.pixelWidth();
    inputs.boxHeight = cache.pixelHeight();
    inputs.surfaceWidth = cache.surface().width();
    inputs.surfaceHeight = cache.surface().height();
    inputs.background = cache.resolve(cache.BackColor());
    if (HDC dc = cache.hDC()) {
        inputs.colors = &dc->colors();
        inputs.drawable = true;
        inputs.clip = dc->clip();
    }
    for (int32_t p = 1; p <= menus.Count(); ++p) {
        const Shelf* group = menus.Item(p);
        for (int32_t j = 1; j <= group->MenuItemCount(); ++j) {
            const MenuItem* item = group->MenuItemItem(j);
            inputs.cells.push_back(item ? item->Button().object() : nullptr);
        }
    }
    return inputs;
}

std::optional<int32_t> onlyChangedCell(const Inputs& built, const Inputs& now)
{
    if (built.cells.size() != now.cells.size())
        return std::nullopt;
    std::optional<int32_t> changed;
    for (size_t i = 0; i < now.cells.size(); ++i)
        if (built.cells[i] != now.cells[i]) {
            if (changed)
                return std::nullopt;
            changed = int32_t(i + 1);
        }
    Inputs rest = now;
    rest.cells = built.cells;
    if (!changed || !(rest == built))
        return std::nullopt;
    return changed;
}

void RedrawIconCell(const Menus& menus, PictureBox& cache, int32_t n)
{
    // What the rebuild's Cls leaves in the cell's rows, and its pen.
    const int32_t top = Strip{}.cellTop(n);
    cache.surface().fill(Rect{0, top, cache.surface().width(), top + CellSize}, cache.resolve(cache.BackColor()));
    cache.setCurrentX(0);
    cache.setCurrentY(0);
    cache.setScaleMode(ScaleModes::Pixels);
    PaintIconCells(menus, cache, n);
}

void PaintIconCells(const Menus& menus, PictureBox& cache, std::optional<int32_t> only)
{
    int32_t n = 0;
    for (int32_t p = 1; p <= menus.Count(); ++p) {
        const Shelf* group = menus.Item(p);
        for (int32_t j = 1; j <= group->MenuItemCount(); ++j) {
            ++n;
            // The counter advances for an undrawable icon too, so every item keeps its own cell.
            if (only && n != *only)
                continue;
            if (const MenuItem* item = group->MenuItemItem(j))
                (void)cache.PaintPicture(item->Button(), 0, float(Strip{}.cellTop(n)), CellSize, CellSize);
        }
    }
}

} // namespace stacklet::ImageCache
