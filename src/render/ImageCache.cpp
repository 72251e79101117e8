#include "render/ImageCache.h"

#include "stacklet/platform/Gdi.h"
#include "stacklet/platform/Variant.h"

namespace stacklet::ImageCache {

void DrawHeaderFace(PictureBox& cache)
{
    const Rect face{0, 0, nearest(cache.ScaleWidth()), FaceHeight};
    DrawEdge(cache.hDC(), face, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

void PaintIconCells(const Menus& menus, PictureBox& cache)
{
    int32_t n = 0;
    for (int32_t p = 1; p <= menus.Count(); ++p) {
        const Shelf* group = menus.Item(p);
        for (int32_t j = 1; j <= group->MenuItemCount(); ++j) {
            ++n;
            // The counter advances for an undrawable icon too, so every item keeps its own cell.
            if (const MenuItem* item = group->MenuItemItem(j))
                (void)cache.PaintPicture(item->Button(), 0, float(Strip{}.cellTop(n)), CellSize, CellSize);
        }
    }
}

} // namespace stacklet::ImageCache
