#include "stacklet/platform/PictureBox.h"

#include "platform/boxes/HandlerCall.h"
#include "platform/boxes/PixelRounding.h"

#include <algorithm>
#include <cmath>

namespace stacklet {

PictureBox::PictureBox(std::string name, const UserControl* parent)
    : m_name(std::move(name)), m_parent(parent), m_font(stacklet::Font::defaultFont()),
      m_dc(m_surface, parent ? &parent->colors() : &SystemColors::classic())
{
}

float PictureBox::ScaleWidth() const
{
    return float(m_width) * unitsPerPixel(m_scaleMode);
}

float PictureBox::ScaleHeight() const
{
    return float(m_height) * unitsPerPixel(m_scaleMode);
}

float PictureBox::parentUnitsPerPixel() const
{
    return m_parent ? unitsPerPixel(m_parent->ScaleMode()) : 1.0f;
}

float PictureBox::Left() const
{
    return float(m_left) * parentUnitsPerPixel();
}

float PictureBox::Top() const
{
    return float(m_top) * parentUnitsPerPixel();
}

float PictureBox::Width() const
{
    return float(m_width) * parentUnitsPerPixel();
}

float PictureBox::Height() const
{
    return float(m_height) * parentUnitsPerPixel();
}

void PictureBox::setLeft(float value)
{
    m_left = roundHalfEven(value / parentUnitsPerPixel());
}

void PictureBox::setTop(float value)
{
    m_top = roundHalfEven(value / parentUnitsPerPixel());
}

void PictureBox::setWidth(float value)
{
    resizeTo(roundHalfEven(value / parentUnitsPerPixel()), m_height);
}

void PictureBox::setHeight(float value)
{
    resizeTo(m_width, roundHalfEven(value / parentUnitsPerPixel()));
}

void PictureBox::setPixelSize(int32_t width, int32_t height)
{
    resizeTo(width, height);
}

void PictureBox::matchDeviceScale()
{
    const int32_t scale = m_parent ? m_parent->deviceScale() : 1;
    const int32_t old = m_surface.scale();
    if (scale == old)
        return;
    const Rect logical = m_surface.logicalBounds();
    const Pixel back = resolve(m_backColor);
    m_surface.setScale(scale);
    // A size the surface cannot take at the new scale keeps the old one.
    if (!m_surface.resize(logical.width() * scale, logical.height() * scale, back)) {
        m_surface.setScale(old);
        return;
    }
    m_surface.fill(m_surface.bounds(), back);
    m_window.setDeviceScale(scale);
}

void PictureBox::resizeTo(int32_t width, int32_t height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    matchDeviceScale();
    const bool changed = width != m_width || height != m_height;
    const int32_t scale = m_surface.scale();
    // Beyond this no surface could take the size at this scale.
    if (width > Surface::MaxSide || height > Surface::MaxSide)
        return;
    // A hidden box is a memory bitmap that only grows: what was drawn beyond
    // a reduced size stays there for its device context to copy.
    const int32_t surfaceWidth = m_visible ? width * scale : std::max(width * scale, m_surface.width());
    const int32_t surfaceHeight = m_visible ? height * scale : std::max(height * scale, m_surface.height());
    // A size the surface cannot take leaves the box as it was.
    if (!m_surface.resize(surfaceWidth, surfaceHeight, resolve(m_backColor)))
        return;
    m_width = width;
    m_height = height;
    if (changed)
        invokeHandler(Resize);
}

Pixel PictureBox::resolve(OleColor color) const
{
    return (m_parent ? m_parent->colors() : m_dc.colors()).resolve(color);
}

void PictureBox::firePaint()
{
    invokeHandler(Paint);
}

float PictureBox::toLogical(float device) const
{
    const int32_t scale = m_surface.scale();
    // The logical pixel that holds the device pixel, as a whole number.
    return scale == 1 ? device : std::floor(device / float(scale));
}

void PictureBox::fireMouseDown(int16_t button, int16_t shift, float x, float y)
{
    invokeHandler(MouseDown, button, shift, toLogical(x), toLogical(y));
}

void PictureBox::fireMouseMove(int16_t button, int16_t shift, float x, float y)
{
    invokeHandler(MouseMove, button, shift, toLogical(x), toLogical(y));
}

void PictureBox::fireMouseUp(int16_t button, int16_t shift, float x, float y)
{
    invokeHandler(MouseUp, button, shift, toLogical(x), toLogical(y));
}

void PictureBox::fireDblClick()
{
    invokeHandler(DblClick);
}

} // namespace stacklet
