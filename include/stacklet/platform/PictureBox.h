#pragma once
// A picture box: a surface with a device context, runtime drawing methods
// (Cls, Print, Line, PaintPicture) in its own scale units, and the events a
// container delivers to it.
//
// Positions and sizes (Left, Top, Width, Height) are in the parent user
// control's scale units; drawing coordinates (CurrentX, Line, PaintPicture) in
// the box's own ScaleMode. Pixels are what the box keeps: resizing keeps the
// pixels where old and new sizes overlap and fills new parts with the back
// colour. A hidden box is a memory bitmap that only grows: when its size is
// reduced while it is not visible, the rows and columns beyond the new size
// are kept (Width and Height report the new size), so what was drawn there can
// still be copied from its device context.
//
// The surface holds device pixels at the parent's device scale N: N × N for
// each pixel the box's drawing names. Sizes, drawing coordinates, text metrics
// and mouse positions handed to the handlers stay logical; the container gives
// mouse positions in device pixels, which the box divides by N.

#include "stacklet/Export.h"
#include "stacklet/platform/Color.h"
#include "stacklet/platform/Font.h"
#include "stacklet/platform/Gdi.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Result.h"
#include "stacklet/platform/ScaleMode.h"
#include "stacklet/platform/Surface.h"
#include "stacklet/platform/UserControl.h"
#include "stacklet/platform/Window.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace stacklet {

// The forms of the runtime's Line method.
enum class LineStyle {
    Plain,     // from the first point up to, not including, the second (as GDI's LineTo)
    Box,       // the outline of the box whose opposite corners are the two points, both included
    BoxFilled, // the same box filled
};

// The button argument of the mouse events: the button that changed, or on a
// move every button held, ORed.
namespace MouseButtons {
// The left, right and middle button bits.
inline constexpr int16_t LeftButton = 1;
inline constexpr int16_t RightButton = 2;
inline constexpr int16_t MiddleButton = 4;
} // namespace MouseButtons

// A drawing box: a surface with its colours, font, text position and mouse events.
class STACKLET_EXPORT PictureBox {
public:
    // A mouse event's handler: the buttons (MouseButtons), the shift keys held,
    // and the position the container passes.
    using MouseHandler = std::function<void(int16_t button, int16_t shift, float x, float y)>;

    // `parent` supplies the scale of Left/Top/Width/Height and the system colours.
    PictureBox(std::string name, const UserControl* parent);
    // Not copied: the box owns its surface and device context.
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    // The box's name on its control.
    [[nodiscard]] const std::string& name() const { return m_name; }

    // The units (ScaleModes, twips at first) of ScaleWidth and ScaleHeight, the
    // pen, the text metrics and the drawing calls.
    [[nodiscard]] int16_t ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int16_t mode) { m_scaleMode = mode; }
    // The inner size in those units.
    [[nodiscard]] float ScaleWidth() const;
    [[nodiscard]] float ScaleHeight() const;

    // The place and size in the parent's scale units (pixels without a parent);
    // the setters round to whole pixels, ties to even.
    [[nodiscard]] float Left() const;
    [[nodiscard]] float Top() const;
    [[nodiscard]] float Width() const;
    [[nodiscard]] float Height() const;
    void setLeft(float value);
    void setTop(float value);
    // Each fires Resize when the pixel size changes; a size the surface
    // cannot take (beyond Surface::MaxSide, or out of memory) changes nothing.
    void setWidth(float value);
    void setHeight(float value);

    // The size in logical pixels, for containers and tests.
    [[nodiscard]] int32_t pixelWidth() const { return m_width; }
    [[nodiscard]] int32_t pixelHeight() const { return m_height; }
    // Negative sides count as 0; Resize fires as it does for setWidth.
    void setPixelSize(int32_t width, int32_t height);

    // The colour Cls fills with (button face at first) and the one text and lines
    // are drawn in (button text), as runtime colour values.
    [[nodiscard]] OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color) { m_backColor = color; }
    [[nodiscard]] OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor color) { m_foreColor = color; }

    // Whether the box is shown. A hidden box's surface only grows: what was drawn
    // beyond a reduced size stays there to be copied.
    [[nodiscard]] bool Visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The window behind the box: where it lies on the screen.
    [[nodiscard]] HWND hWnd() { return &m_window; }
    // The device context, or null when the box has none (see setHasDeviceContext).
    // It draws with the parent's colour table as it is now: a host may replace it.
    [[nodiscard]] HDC hDC()
    {
        if (!m_hasDc)
            return nullptr;
        matchDeviceScale();
        if (m_parent)
            m_dc.setColors(&m_parent->colors());
        return &m_dc;
    }

    // Takes the parent's device scale when it changed: the surface is sized
    // for it and filled with the back colour (pixels of another scale are of
    // no use), which a container follows with a paint. Every drawing call does
    // this first; a host reading the surface may call it before.
    void matchDeviceScale();

    // Fills the whole box with the back colour and moves the pen to 0, 0.
    void Cls();

    // The pen, where Print starts, in the box's scale units.
    [[nodiscard]] float CurrentX() const { return m_currentX; }
    [[nodiscard]] float CurrentY() const { return m_currentY; }
    void setCurrentX(float value) { m_currentX = value; }
    void setCurrentY(float value) { m_currentY = value; }

    // The font of Print and the text metrics; the default font at first.
    [[nodiscard]] const stacklet::Font& Font() const { return m_font; }
    void setFont(stacklet::Font font)
    {
        m_font = std::move(font);
        m_deviceFontScale = 0;
    }
    // Text metrics in the box's scale units.
    [[nodiscard]] float TextWidth(std::string_view text) const;
    [[nodiscard]] float TextHeight(std::string_view text) const;
    // Draws the glyphs of `text` at the pen in ForeColor, within the device
    // context's clipping; the background is left as it is. Afterwards the pen
    // stands at the start of the next line.
    void Print(std::string_view text);

    // The runtime's Line method; without a colour it draws in ForeColor.
    void Line(float x1, float y1, float x2, float y2, std::optional<OleColor> color, LineStyle style);

    // Draws the whole picture scaled into the rectangle (x, y, width, height),
    // within the clipping; transparent parts leave the box's pixels. Fails for
    // the empty reference or a picture without an image.
    Status PaintPicture(const Picture& picture, float x, float y, float width, float height);

    // The pixels; larger than the box while it is hidden and has shrunk.
    [[nodiscard]] Surface& surface() { return m_surface; }
    [[nodiscard]] const Surface& surface() const { return m_surface; }
    // The opaque pixel of a runtime colour value, with the parent's system colours.
    [[nodiscard]] Pixel resolve(OleColor color) const;

    // Tests and hosts may take the device context away to see how drawing
    // code copes with a box that has none.
    void setHasDeviceContext(bool has) { m_hasDc = has; }

    // Handlers, set by the code that owns the box.
    std::function<void()> Paint;
    std::function<void()> Resize;
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;
    std::function<void()> DblClick;

    // Entry points for the container; mouse positions in device pixels.
    // Each runs its handler (when set) with the event's arguments.
    void firePaint();
    void fireMouseDown(int16_t button, int16_t shift, float x, float y);
    void fireMouseMove(int16_t button, int16_t shift, float x, float y);
    void fireMouseUp(int16_t button, int16_t shift, float x, float y);
    void fireDblClick();

private:
    [[nodiscard]] float parentUnitsPerPixel() const;
    [[nodiscard]] float toPixels(float units) const { return units / unitsPerPixel(m_scaleMode); }
    void resizeTo(int32_t width, int32_t height);
    // The font captions are rendered in: the box's own at device scale 1, the
    // same face at N times its size above.
    [[nodiscard]] const stacklet::Font& deviceFont();
    // A device position of the container as the logical one the handlers take.
    [[nodiscard]] float toLogical(float device) const;

    std::string m_name;
    const UserControl* m_parent;
    int16_t m_scaleMode{ScaleModes::Twips};
    int32_t m_left{0};
    int32_t m_top{0};
    int32_t m_width{0};
    int32_t m_height{0};
    OleColor m_backColor{SystemColor::ButtonFace};
    OleColor m_foreColor{SystemColor::ButtonText};
    bool m_visible{true};
    float m_currentX{0};
    float m_currentY{0};
    stacklet::Font m_font;
    stacklet::Font m_deviceFont;
    int32_t m_deviceFontScale{0}; // the scale m_deviceFont is for; 0 for none yet
    Surface m_surface;
    DeviceContext m_dc;
    bool m_hasDc{true};
    Window m_window;
};

} // namespace stacklet
