#pragma once
// One menu group: its header, its items and its two scroll arrows.

#include "model/Arrow.h"
#include "model/MenuItems.h"

#include <array>
#include <cstdint>
#include <string>

namespace stacklet {

class Shelf {
public:
    Shelf();

    [[nodiscard]] const std::string& Caption() const { return m_Caption; }
    void setCaption(std::string value) { m_Caption = std::move(value); }
    [[nodiscard]] int32_t Index() const { return m_Index; }
    void setIndex(int32_t value) { m_Index = value; }

    [[nodiscard]] PictureBox* Control() const { return m_Control; }
    // Both arrows draw on the same surface as the group.
    void setControl(PictureBox* box);
    [[nodiscard]] PictureBox* ImageCache() const { return m_ImageCache; }
    void setImageCache(PictureBox* box) { m_ImageCache = box; }

    [[nodiscard]] int32_t ButtonHeight() const { return m_ButtonHeight; }
    // Also gives both arrows the height.
    void setButtonHeight(int32_t value);

    [[nodiscard]] const Picture& UpBitmap() const { return m_UpArrow.Bitmap(); }
    void setUpBitmap(Picture picture) { m_UpArrow.setBitmap(std::move(picture)); }
    [[nodiscard]] const Picture& DownBitmap() const { return m_DownArrow.Bitmap(); }
    void setDownBitmap(Picture picture) { m_DownArrow.setBitmap(std::move(picture)); }

    [[nodiscard]] const Rect& HeaderRect() const { return m_HeaderRect; }
    [[nodiscard]] int32_t ButtonTop() const { return m_HeaderRect.top; }
    // Places the header at `value`, spanning the surface's width. Fails, and
    // changes nothing, without a drawing surface.
    [[nodiscard]] bool setButtonTop(int32_t value);

    // Never 0: a stored 0 reads as 1, and setting 0 is ignored.
    [[nodiscard]] int32_t TopMenuItem();
    void setTopMenuItem(int32_t value);
    // The stored field, as it is, for inspection.
    [[nodiscard]] int32_t topMenuItemField() const { return m_TopMenuItem; }

    [[nodiscard]] MenuItems& menuItems() { return m_MenuItems; }
    [[nodiscard]] const MenuItems& menuItems() const { return m_MenuItems; }
    [[nodiscard]] Arrow& UpArrow() { return m_UpArrow; }
    [[nodiscard]] Arrow& DownArrow() { return m_DownArrow; }
    [[nodiscard]] const Arrow& UpArrow() const { return m_UpArrow; }
    [[nodiscard]] const Arrow& DownArrow() const { return m_DownArrow; }
    // The last MousePosition that counted for each arrow: element 0 for the
    // down arrow, 1 for the up arrow.
    [[nodiscard]] const std::array<int32_t, 2>& ArrowEvents() const { return m_ArrowEvents; }

    void AddMenuItem(const std::string& sCaption, int32_t lMenuItemlIndex, const Picture& picIcon);
    void DeleteMenuItem(int32_t lMenuItemlIndex) { m_MenuItems.Delete(lMenuItemlIndex); }
    [[nodiscard]] int32_t MenuItemCount() const { return m_MenuItems.Count(); }
    [[nodiscard]] MenuItem* MenuItemItem(int32_t lMenuItemlIndex) const { return m_MenuItems.Item(lMenuItemlIndex); }

    // Paints the items and shows or hides the arrows; the result carries no meaning.
    void PaintItems(int32_t lIconStart, int32_t lMenuCur, int32_t lClipY, int32_t lMax);
    // The ArrowClick a press and a release on the same displayed arrow complete.
    int32_t MouseProcessForArrows(int16_t iMousePosition, int32_t x, int32_t y);
    [[nodiscard]] bool IsMenuSelected(int32_t ptX, int32_t ptY) const;
    // Hides the up arrow for Arrow::Up, the down arrow otherwise; lOffset is not used.
    void HideButton(int16_t iThisButton, int32_t lOffset);

private:
    std::string m_Caption;
    int32_t m_Index{0};
    PictureBox* m_Control{nullptr};
    PictureBox* m_ImageCache{nullptr};
    int32_t m_ButtonHeight{0};
    MenuItems m_MenuItems;
    Arrow m_UpArrow;
    Arrow m_DownArrow;
    Rect m_HeaderRect;
    int32_t m_TopMenuItem{1};
    std::array<int32_t, 2> m_ArrowEvents{0, 0};
};

} // namespace stacklet
