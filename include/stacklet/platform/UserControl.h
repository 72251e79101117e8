#pragma once
// The control object as its container sees it: a client area of a size the
// container sets, a scale mode for the constituent controls placed on it, its
// own picture, and the system colours and text rendering its boxes draw with.

#include "stacklet/Export.h"
#include "stacklet/platform/Color.h"
#include "stacklet/platform/Font.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/ScaleMode.h"
#include "stacklet/platform/ScaledDraw.h"
#include "stacklet/platform/Surface.h"

#include <algorithm>
#include <cstdint>

namespace stacklet {

// The control's own area as its container sizes it: scale mode, size, picture and colours.
class STACKLET_EXPORT UserControl {
public:
    // The units (ScaleModes, pixels at first) of ScaleWidth and ScaleHeight and of
    // its boxes' Left, Top, Width and Height.
    [[nodiscard]] int16_t ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int16_t mode) { m_scaleMode = mode; }

    // The client area in the control's own scale units.
    [[nodiscard]] float ScaleWidth() const { return float(m_clientWidth) * unitsPerPixel(m_scaleMode); }
    [[nodiscard]] float ScaleHeight() const { return float(m_clientHeight) * unitsPerPixel(m_scaleMode); }
    // The control's size in the container's units (twips).
    [[nodiscard]] float Width() const { return float(m_clientWidth) * TwipsPerPixel; }
    [[nodiscard]] float Height() const { return float(m_clientHeight) * TwipsPerPixel; }

    // The control's design-time picture; the control takes it as its items'
    // default icon.
    [[nodiscard]] const stacklet::Picture& Picture() const { return m_picture; }
    void setPicture(stacklet::Picture picture) { m_picture = std::move(picture); }

    // Set by the container.
    // The client area in pixels; negative sizes count as 0.
    void setClientSize(int32_t width, int32_t height)
    {
        m_clientWidth = width < 0 ? 0 : width;
        m_clientHeight = height < 0 ? 0 : height;
    }
    // The client area in pixels.
    [[nodiscard]] int32_t clientWidth() const { return m_clientWidth; }
    [[nodiscard]] int32_t clientHeight() const { return m_clientHeight; }

    // The system colours the control's boxes draw with; null installs the classic
    // table, any other must outlive its use.
    [[nodiscard]] const SystemColors& colors() const { return *m_colors; }
    void setColors(const SystemColors* colors) { m_colors = colors ? colors : &SystemColors::classic(); }

    // How the control's text reaches its surfaces (Monochrome at first).
    [[nodiscard]] TextRendering textRendering() const { return m_textRendering; }
    void setTextRendering(TextRendering rendering) { m_textRendering = rendering; }

    // How its boxes draw a picture enlarged by a device scale above 1 (Nearest
    // at first: the pixels repeated).
    [[nodiscard]] Enlargement deviceEnlargement() const { return m_deviceEnlargement; }
    void setDeviceEnlargement(Enlargement enlargement) { m_deviceEnlargement = enlargement; }

    // Device pixels per logical pixel of the boxes placed on the control, 1 to
    // Surface::MaxScale. The control keeps working in logical pixels; each box
    // takes a new scale at its next drawing call (PictureBox::matchDeviceScale),
    // so a container that changes it draws the control again afterwards.
    [[nodiscard]] int32_t deviceScale() const { return m_deviceScale; }
    void setDeviceScale(int32_t scale) { m_deviceScale = std::clamp(scale, int32_t{1}, Surface::MaxScale); }

private:
    int16_t m_scaleMode{ScaleModes::Pixels};
    int32_t m_clientWidth{0};
    int32_t m_clientHeight{0};
    stacklet::Picture m_picture;
    const SystemColors* m_colors{&SystemColors::classic()};
    TextRendering m_textRendering{TextRendering::Monochrome};
    int32_t m_deviceScale{1};
    Enlargement m_deviceEnlargement{Enlargement::Nearest};
};

} // namespace stacklet
