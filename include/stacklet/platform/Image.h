#pragma once
// An image control: a picture shown at its own size at a design-time place
// (twips). The control's images are never seen; they only carry pictures.

#include "stacklet/Export.h"
#include "stacklet/platform/Picture.h"

#include <string>

namespace stacklet {

// An image control: a named, positioned picture inside a control.
class STACKLET_EXPORT Image {
public:
    // An image control without a picture, at its design-time place and size in twips.
    Image(std::string name, float left, float top, float width, float height)
        : m_name(std::move(name)), m_left(left), m_top(top), m_width(width), m_height(height) {}

    // The control's name on its form.
    [[nodiscard]] const std::string& name() const { return m_name; }
    // The picture it carries.
    [[nodiscard]] const stacklet::Picture& Picture() const { return m_picture; }
    void setPicture(stacklet::Picture picture) { m_picture = std::move(picture); }

    // The design-time place and size, in twips.
    [[nodiscard]] float Left() const { return m_left; }
    [[nodiscard]] float Top() const { return m_top; }
    [[nodiscard]] float Width() const { return m_width; }
    [[nodiscard]] float Height() const { return m_height; }

private:
    std::string m_name;
    float m_left;
    float m_top;
    float m_width;
    float m_height;
    stacklet::Picture m_picture;
};

} // namespace stacklet
