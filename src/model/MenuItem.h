#pragma once
// One item of a group: its caption, icon and application texts, where it was
// last painted, and its hover/press border state.

#include "model/MouseCodes.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Rect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace stacklet {

class MenuItem {
public:
    [[nodiscard]] const std::string& Caption() const { return m_Caption; }
    void setCaption(std::string value) { m_Caption = std::move(value); }
    [[nodiscard]] int32_t Index() const { return m_Index; }
    void setIndex(int32_t value) { m_Index = value; }
    [[nodiscard]] const Picture& Button() const { return m_Button; }
    void setButton(Picture value) { m_Button = std::move(value); }
    [[nodiscard]] int32_t CaptionX() const { return m_CaptionX; }
    void setCaptionX(int32_t value) { m_CaptionX = value; }
    [[nodiscard]] int32_t CaptionY() const { return m_CaptionY; }
    void setCaptionY(int32_t value) { m_CaptionY = value; }
    [[nodiscard]] int32_t ButtonHeight() const { return m_ButtonHeight; }
    void setButtonHeight(int32_t value) { m_ButtonHeight = value; }
    [[nodiscard]] bool IsPressed() const { return m_IsPressed; }
    [[nodiscard]] const std::string& PictureURL() const { return m_PictureURL; }
    void setPictureURL(std::string value) { m_PictureURL = std::move(value); }
    [[nodiscard]] const std::string& Key() const { return m_Key; }
    void setKey(std::string value) { m_Key = std::move(value); }
    [[nodiscard]] const std::string& Tag() const { return m_Tag; }
    void setTag(std::string value) { m_Tag = std::move(value); }

    // The icon is 32 × 32: setting Left or Top moves Right or Bottom with it.
    [[nodiscard]] int32_t Left() const { return m_Left; }
    void setLeft(int32_t value)
    {
        m_Left = value;
        m_Right = value + 32;
    }
    [[nodiscard]] int32_t Top() const { return m_Top; }
    void setTop(int32_t value)
    {
        m_Top = value;
        m_Bottom = value + 32;
    }
    [[nodiscard]] int32_t Right() const { return m_Right; }
    [[nodiscard]] int32_t Bottom() const { return m_Bottom; }

    [[nodiscard]] int32_t State() const { return m_State; }
    void setState(int32_t value)
    {
        m_State = value;
        hitChanged();
    }
    [[nodiscard]] bool IsPainted() const { return m_IsPainted; }
    [[nodiscard]] const Rect& HitRect() const { return m_HitRect; }
    [[nodiscard]] const Rect& BorderRect() const { return m_BorderRect; }

    [[nodiscard]] PictureBox* Parent() const { return m_Parent; }
    void setParent(PictureBox* box) { m_Parent = box; }
    [[nodiscard]] PictureBox* Cache() const { return m_Cache; }
    void setCache(PictureBox* box) { m_Cache = box; }

    // A counter shared by the items of one collection: it counts every change
    // to what a mouse event tests (painted flag, hit rectangle, state), so a
    // move can trust what the last one found while it stands.
    void setHitRevision(std::shared_ptr<uint64_t> revision) { m_HitRevision = std::move(revision); }

    // Paints the item at its place among the shown items; true when nothing of
    // it is cut off below the clip line.
    bool PaintButton(int32_t firstShown, int32_t iconStart, int32_t menuCur, int32_t clipY);

    // Hit test of one mouse event with the border state change it causes.
    bool HitTest(int16_t iMousePosition, int32_t x, int32_t y);
    // A Border code: Sunken, None (erase) or Raised; any other is only stored.
    void DrawBorder(int16_t iDirection);

private:
    void hitChanged()
    {
        if (m_HitRevision)
            ++*m_HitRevision;
    }

    PictureBox* m_Parent{nullptr};
    PictureBox* m_Cache{nullptr};
    std::string m_Caption;
    int32_t m_Index{0};
    Picture m_Button;
    int32_t m_CaptionX{0};
    int32_t m_CaptionY{0};
    int32_t m_ButtonHeight{0};
    bool m_IsPressed{false};
    std::string m_PictureURL;
    std::string m_Key;
    std::string m_Tag;
    int32_t m_Left{0};
    int32_t m_Top{0};
    int32_t m_Right{0};
    int32_t m_Bottom{0};
    int32_t m_State{Border::None};
    bool m_IsPainted{false};
    Rect m_HitRect;
    Rect m_BorderRect;
    std::shared_ptr<uint64_t> m_HitRevision;
};

} // namespace stacklet
