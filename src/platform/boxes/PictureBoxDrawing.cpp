// The runtime's drawing methods of a picture box. Coordinates are in the
// box's own scale units; every method draws through the device context's
// drawable area, so a selected clipping region applies, and nothing is drawn
// while the box has no device context.

#include "stacklet/platform/PictureBox.h"

#include "platform/boxes/LineShapes.h"
#include "platform/boxes/PixelRounding.h"
#include "stacklet/platform/ScaledDraw.h"

namespace stacklet {

namespace {

int32_t drawingPixel(float pixels)
{
    return roundHalfEven(pixels, DrawingLimit);
}

} // namespace

void PictureBox::Cls()
{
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

void PictureBox::Print(std::string_view text)
{
    if (const HDC dc = hDC())
        m_font.draw(m_surface, dc->drawableArea(), toPixels(m_currentX), toPixels(m_currentY), text,
                    resolve(m_foreColor), m_parent ? m_parent->textRendering() : TextRendering::Monochrome);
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
    const Rect target = Rect::fromSize(drawingPixel(toPixels(x)), drawingPixel(toPixels(y)),
                                       drawingPixel(toPixels(width)), drawingPixel(toPixels(height)));
    drawPictureScaled(m_surface, dc->drawableArea(), *picture.object(), target);
    return {};
}

} // namespace stacklet
