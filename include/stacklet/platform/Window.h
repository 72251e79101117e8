#pragma once
// Window handles and the pointer position, supplied by the container.

#include "stacklet/Export.h"
#include "stacklet/platform/Rect.h"

namespace stacklet {

// What a container tells about the screen its windows are on.
class STACKLET_EXPORT Screen {
public:
    virtual ~Screen() = default;
    // The pointer position in screen pixels.
    [[nodiscard]] virtual Point cursorPos() const = 0;
};

// The window behind a picture box: where its client area lies on the screen.
class STACKLET_EXPORT Window {
public:
    // Where the client area's top left pixel lies on the screen.
    [[nodiscard]] Point screenOrigin() const { return m_origin; }
    void setScreenOrigin(Point origin) { m_origin = origin; }
    // The screen the window is on; null until the container sets it, and then
    // GetCursorPos fails.
    [[nodiscard]] const Screen* screen() const { return m_screen; }
    void setScreen(const Screen* screen) { m_screen = screen; }
    // Screen pixels per client pixel: the screen counts device pixels, the
    // client area the logical pixels its box draws in.
    [[nodiscard]] int32_t deviceScale() const { return m_deviceScale; }
    void setDeviceScale(int32_t scale) { m_deviceScale = scale; }

private:
    Point m_origin;
    int32_t m_deviceScale{1};
    const Screen* m_screen{nullptr};
};

// A window handle, from PictureBox::hWnd.
using HWND = Window*;

// The pointer position, in pixels of the screen that holds `window`. Fails
// (false, *pt unchanged) without a window or a screen.
STACKLET_EXPORT bool GetCursorPos(HWND window, Point* pt);
// Converts screen pixels to the window's client pixels: the logical pixel
// under the device pixel, at a device scale above 1.
STACKLET_EXPORT bool ScreenToClient(HWND window, Point* pt);

} // namespace stacklet
