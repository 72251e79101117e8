#pragma once
// One 16 × 16 scroll arrow of a group: where it was placed, whether it is
// shown, the look last drawn and whether a press began on it.

#include "model/MouseCodes.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Rect.h"

#include <cstdint>

namespace stacklet {

class Arrow {
public:
    // ArrowType values; any value other than Up behaves as a down arrow.
    static constexpr int16_t Up = 1;
    static constexpr int16_t Down = -1;
    // The height of item area an arrow needs to lie wholly inside it: the down
    // arrow's 16 rows end 8 above the clip line.
    static constexpr int32_t AreaNeeded = 24;

    [[nodiscard]] const Picture& Bitmap() const { return m_Bitmap; }
    void setBitmap(Picture value) { m_Bitmap = std::move(value); }
    [[nodiscard]] PictureBox* Parent() const { return m_Parent; }
    void setParent(PictureBox* box) { m_Parent = box; }
    [[nodiscard]] bool IsDisplayed() const { return m_IsDisplayed; }
    [[nodiscard]] const Rect& ArrowRect() const { return m_ArrowRect; }
    [[nodiscard]] int16_t ArrowType() const { return m_ArrowType; }
    void setArrowType(int16_t value) { m_ArrowType = value; }
    [[nodiscard]] int32_t ButtonHeight() const { return m_ButtonHeight; }
    void setButtonHeight(int32_t value) { m_ButtonHeight = value; }
    [[nodiscard]] int32_t BorderState() const { return m_BorderState; }
    [[nodiscard]] bool IsPressed() const { return m_IsPressed; }

    // Places the arrow for `headerCount` headers (above the item area for the
    // up arrow, below it plus one for the down arrow) and draws it raised.
    void Show(int32_t headerCount);
    // Paints a displayed arrow's place in the background colour.
    void Hide();
    // Border::Raised or Border::Sunken (the pressed look); others draw nothing.
    void DrawBorder(int16_t iDirection);
    bool HitTest(int16_t iMousePosition, int32_t x, int32_t y);
    void Reset()
    {
        m_IsPressed = false;
        m_IsDisplayed = false;
    }
    // The arrow's pixels are gone (erased, or slid away with its group): it is
    // no longer shown, but a press that began on it goes on, so that moving
    // back onto the arrow drawn again presses it again.
    void pixelsLost() { m_IsDisplayed = false; }

private:
    Picture m_Bitmap;
    PictureBox* m_Parent{nullptr};
    bool m_IsDisplayed{false};
    Rect m_ArrowRect;
    int16_t m_ArrowType{0};
    int32_t m_ButtonHeight{0};
    int32_t m_BorderState{Border::None};
    bool m_IsPressed{false};
};

} // namespace stacklet
