#pragma once
// Window handles and the pointer position, supplied by the container.

#include "stacklet/platform/Rect.h"

namespace stacklet {

// What a container tells about the screen its windows are on.
class Screen {
public:
    virtual ~Screen() = default;
    // The pointer position in screen pixels.
    [[nodiscard]] virtual Point cursorPos() const = 0;
};

// The window behind a picture box: where its client area lies on the screen.
class Window {
public:
    // Where the client area's top left pixel lies on the screen.
    [[nodiscard]] Point screenOrigin() const { return m_origin; }
    void setScreenOrigin(Point origin) { m_origin = origin; }
    // The screen the window is on; null until the container sets it, and then
    // GetCursorPos fails.
    [[nodiscard]] const Screen* screen() const { return m_screen; }
    void setScreen(const Screen* screen) { m_screen = screen; }

private:
    Point m_origin;
    const Screen* m_screen{nullptr};
};

// A window handle, from PictureBox::hWnd.
using HWND = Window*;

// The pointer position, in pixels of the screen that holds `window`. Fails
// (false, *pt unchanged) without a window or a screen.
bool GetCursorPos(HWND window, Point* pt);
// Converts screen pixels to the window's client pixels.
bool ScreenToClient(HWND window, Point* pt);

} // namespace stacklet
