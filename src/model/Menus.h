#pragma once
// The menu groups, the current group and what the last paint showed.
//
// Structure lives here; painting (render/), mouse dispatch and scrolling
// (input/) are members of the same class defined in those folders.

#include "model/Collection.h"
#include "model/Shelf.h"

#include <cstdint>
#include <memory>
#include <string>

namespace stacklet {

class Menus {
public:
    // Creates a group and inserts it by number; the group is returned also
    // when the insertion failed (it is then in no collection).
    std::shared_ptr<Shelf> Add(const std::string& sCaption, int32_t lIndex, PictureBox* picMenu);
    void Delete(int32_t lIndex) { m_Groups.remove(lIndex); }
    // The group at `lIndex`; null for 0 or less and above the count.
    [[nodiscard]] Shelf* Item(int32_t lIndex) const { return lIndex > 0 ? m_Groups.item(lIndex) : nullptr; }
    // The same group held by reference: a caller that runs the container's
    // code meanwhile keeps it even if the group is deleted.
    [[nodiscard]] std::shared_ptr<Shelf> ItemReference(int32_t lIndex) const
    {
        return lIndex > 0 ? m_Groups.reference(lIndex) : nullptr;
    }
    [[nodiscard]] int32_t Count() const { return m_Groups.count(); }
    [[nodiscard]] const Collection<Shelf>& Groups() const { return m_Groups; }

    [[nodiscard]] std::string Caption(int32_t lIndex) const;
    void setCaption(int32_t lIndex, const std::string& value);

    [[nodiscard]] int32_t ButtonHeight() const { return m_ButtonHeight; }
    // Existing groups keep the height they were added with.
    void setButtonHeight(int32_t value) { m_ButtonHeight = value; }

    [[nodiscard]] PictureBox* Menu() const { return m_Menu; }
    void setMenu(PictureBox* box) { m_Menu = box; }
    [[nodiscard]] PictureBox* Cache() const { return m_Cache; }
    void setCache(PictureBox* box) { m_Cache = box; }

    [[nodiscard]] int32_t MenuCur() const { return m_MenuCur; }
    void setMenuCur(int32_t value) { m_MenuCur = value; }
    [[nodiscard]] int32_t PaintedMenuCur() const { return m_PaintedMenuCur; }
    [[nodiscard]] bool NumberOfMenusChanged() const { return m_NumberOfMenusChanged; }
    void setNumberOfMenusChanged(bool value) { m_NumberOfMenusChanged = value; }

    [[nodiscard]] int32_t TotalMenuItems() const;

    // Every full repaint of the drawing surface.
    void Paint();
    // True when the next Paint slides the headers of a group switch: it then
    // moves pixels and paints the items, and prints no caption.
    [[nodiscard]] bool nextPaintSlides() const;
    // What a paint records besides pixels, for a repaint that is never drawn
    // because the box is erased and painted whole again before anyone sees it.
    void forgoPaint();
    // The surface no longer shows what the last paint drew (the container
    // erased it, or its size changed): the next paint is static and clears it
    // first, and no arrow counts as drawn.
    void pictureLost();
    [[nodiscard]] int32_t IsMenuButtonClicked(int32_t ptX, int32_t ptY) const;
    // One mouse event, a MousePosition. Writes a HitType to lHitType only when
    // an outcome occurs; returns the group or item number of the outcome.
    int32_t MouseProcess(int16_t iMousePosition, int32_t x, int32_t y, int32_t& lHitType);

private:
    // NumberOfMenusChanged as a paint takes it: only a paint that does not
    // switch groups (nothing painted yet, or the group painted last is current)
    // consumes it, and then clears the surface first. True when it did.
    bool takeNumberOfMenusChanged();
    // The static header painting; `clear` erases the surface first.
    void PaintHeaders(bool clear);
    // Every arrow of every group counts as not drawn: its pixels are gone.
    void forgetArrows();
    void LayoutHeaders();
    void SlideHeadersUp();
    void SlideHeadersDown();
    void PaintCurrentItems();
    [[nodiscard]] int32_t GetIconStart() const;
    [[nodiscard]] int32_t GetClipY() const;
    void ScrollItemsUp();
    void ScrollItemsDown();
    // The common part of both scrolls: the band's slide, then the repaint.
    enum class BandSlide { Down, Up };
    void ScrollBand(BandSlide slide);

    PictureBox* m_Menu{nullptr};
    PictureBox* m_Cache{nullptr};
    Collection<Shelf> m_Groups;
    int32_t m_ButtonHeight{0};
    int32_t m_PaintedMenuCur{0};
    int32_t m_MenuCur{0};
    bool m_NumberOfMenusChanged{false};
    // The surface shows the picture of PaintedMenuCur, so a change of current
    // group can slide from it; PaintedMenuCur 0 alone cannot tell a paint with
    // no current group from none.
    bool m_ShowsPicture{false};
};

} // namespace stacklet
