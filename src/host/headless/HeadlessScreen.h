#pragma once
// The screen of the headless container: nothing but a pointer position that
// the container moves with every mouse event it delivers.

#include "stacklet/platform/Window.h"

namespace stacklet {

class HeadlessScreen final : public Screen {
public:
    [[nodiscard]] Point cursorPos() const override { return m_cursor; }
    void setCursorPos(Point pt) { m_cursor = pt; }

private:
    Point m_cursor;
};

} // namespace stacklet
