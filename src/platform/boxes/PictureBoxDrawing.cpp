// The runtime's drawing methods of a picture box. Coordinates are in the
// box's own scale units; every method draws through the device context's
// drawable area, so a selected clipping region applies, and nothing is drawn
// while the box has no device context. At device scale N the whole pixels
// they come to are multiplied by N: fills and lines cover N × N device pixels
// per pixel, text is rendered at N times its size from the scaled pen, and a
// picture is drawn from its best image for the device size.

#include "stacklet/platform/PictureBox.h"

#include "platform/boxes/LineShapes.h"
#include "platform/boxes/PixelRounding.h"
#include "stacklet/platform/ScaledDraw.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace stacklet {

namespace {

int32_t drawingPixel(float pixels)
{
    return roundHalfEven(pixels, DrawingLimit);
}

// A picture's target far off the surface may lie beyond 32 bits once scaled;
// its edges saturate there, which changes nothing that can be seen.
Rect toDevicePixels(const Rect& logical, int32_t scale)
{
    auto edge = [scale](int32_t value) {
        return int32_t(std::clamp<int64_t>(int64_t{value} * scale, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    };
    return Rect{edge(logical.left), edge(logical.top), edge(logical.right), edge(logical.bottom)};
}

} // namespace

void PictureBox::Cls()
{
    matchDeviceScale();
    // The whole surface, with the rows a hidden box keeps beyond its size.
    m_surface.fill(m_surface.bounds(), resolve(m_backColor));
    m_currentX = 0;
    m_currentY = 0;
}

float PictureBox::TextWidth(std::string_view text) const
{
    return m_font.textWidth(text) * unitsPerPixel(m_scaleMode);
}

float PictureBox::TextHeight(std::string_view text) const
{
    return m_font.textHeight(text) * unitsPerPixel(m_scaleMode);
}

const Font& PictureBox::deviceFont()
{
    const int32_t scale = m_surface.scale();
    if (scale == 1)
        return m_font;
    if (m_deviceFontScale != scale) {
        m_deviceFont = m_font.scaled(scale);
        m_deviceFontScale = scale;
    }
    return m_deviceFont;
}

void PictureBox::Print(std::string_view text)
{
    if (const HDC dc = hDC()) {
        const auto scale = float(m_surface.scale());
        deviceFont().draw(m_surface, dc->deviceDrawableArea(), toPixels(m_currentX) * scale,
                          toPixels(m_currentY) * scale, text, resolve(m_foreColor),
                          m_parent ? m_parent->textRendering() : TextRendering::Monochrome);
    }
    m_currentX = 0;
    m_currentY += TextHeight(text);
}

void PictureBox::Line(float x1, float y1, float x2, float y2, std::optional<OleColor> color, LineStyle style)
{
    const HDC dc = hDC();
    if (!dc)
        return;
    const Point from{drawingPixel(toPixels(x1)), drawingPixel(toPixels(y1))};
    const Point to{drawingPixel(toPixels(x2)), drawingPixel(toPixels(y2))};
    const Rect changed =
        drawLineShape(m_surface, dc->drawableArea(), from, to, resolve(color.value_or(m_foreColor)), style);
    m_surface.notifyDamage(changed);
}

Status PictureBox::PaintPicture(const Picture& picture, float x, float y, float width, float height)
{
    if (picture.isNothing())
        return Error{"PaintPicture on " + m_name + ": the picture is Nothing"};
    if (!picture.hasImage())
        return Error{"PaintPicture on " + m_name + ": the picture has no image"};
    const HDC dc = hDC();
    if (!dc)
        return {};
    const int32_t scale = m_surface.scale();
    const Rect logical = Rect::fromSize(drawingPixel(toPixels(x)), drawingPixel(toPixels(y)),
                                        drawingPixel(toPixels(width)), drawingPixel(toPixels(height)));
    const Rect target = scale == 1 ? logical : toDevicePixels(logical, scale);
    // Beyond scale 1 an icon may hold an image made for the device size;
    // otherwise the container says how the device scale enlarges it.
    const Image32* sized = scale == 1 ? nullptr : picture.object()->iconImageFor(target.width(), target.height());
    const Enlargement enlargement =
        scale > 1 && m_parent ? m_parent->deviceEnlargement() : Enlargement::Nearest;
    if (sized)
        drawImageScaled(m_surface, dc->deviceDrawableArea(), *sized, target, enlargement);
    else
        drawPictureScaled(m_surface, dc->deviceDrawableArea(), *picture.object(), target, enlargement);
    return {};
}

} // namespace stacklet
