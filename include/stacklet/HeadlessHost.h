#pragma once
// A ready container without a window, for programs without Qt: it hosts one
// control, loads and saves its form file, writes what it shows as PNG,
// feeds it the mouse and tells the program of its clicks. It stores pictures
// (ProbeContainer's answer), delivers downloads when pump() runs or a
// message box is open, and answers message boxes with OK at once.
//
//   stacklet::HeadlessHost host;                 // a new control, 120 x 300
//   if (stacklet::Status loaded = host.loadForm("organizer.json"); !loaded)
//       std::cerr << loaded.error() << '\n';
//   host.setOnItemClick([](int group, int item) { std::cout << group << ' ' << item << '\n'; });
//   host.click(60, 40);                          // logical pixels
//   host.control().setMenuCaption("Mail");
//   (void)host.writePng("menu.png");
//
// In libstacklet-headless.so: find_package(StackletHeadless) or
// find_package(Stacklet COMPONENTS Headless) gives Stacklet::Headless, and
// pkg-config the module stacklet-headless.

#include "stacklet/MouseEvent.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Result.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What libstacklet-headless.so exports: this class. The library is built
// with hidden visibility; the container code it holds stays inside.
#define STACKLET_HEADLESS_EXPORT __attribute__((visibility("default")))

namespace stacklet {

class HeadlessHostPrivate;

class STACKLET_HEADLESS_EXPORT HeadlessHost {
public:
    // The size a new control is given, as the designer gives a new form.
    static constexpr int32_t NewWidth = 120;
    static constexpr int32_t NewHeight = 300;

    // Hosts a new control (InitProperties) at NewWidth x NewHeight pixels.
    HeadlessHost();
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // The hosted control, and the same as its late-bound interface. The
    // reference stays valid until the host replaces or releases the control
    // (newControl, loadForm, a destroyed host).
    [[nodiscard]] Stacklet& control();
    [[nodiscard]] Dispatch& dispatch();

    // A new control in place of the hosted one, at NewWidth x NewHeight.
    void newControl();
    // The form file's first control in place of the hosted one: its stored
    // properties, then its stored size; relative picture addresses are
    // taken from the form's folder. The error names the file (and the
    // line:column of a fault in its text); the hosted control then stays.
    [[nodiscard]] Status loadForm(const std::string& path);
    // The last loaded form's warnings: one line per picture entry that was
    // refused and read as no picture.
    [[nodiscard]] const std::vector<std::string>& formWarnings() const;
    // The hosted control, with its size and every picture, as a one-control
    // form file; the file is replaced atomically, and a failed save leaves
    // the old one whole.
    [[nodiscard]] Status saveForm(const std::string& path);
    // What the control shows, its drawing surface in device pixels, as an
    // RGB PNG, replaced atomically.
    [[nodiscard]] Status writePng(const std::string& path);

    // Sizes the control to width x height pixels (1 to 8192 a side) and
    // draws it; a size out of range is refused with the control unchanged.
    [[nodiscard]] Status size(int32_t width, int32_t height);
    // Device pixels per logical pixel of the control's pictures, 1 to 4.
    void setDeviceScale(int32_t scale);

    // Mouse input at (x, y), logical pixels of the control: a left press
    // and release; a double click (press, release, double click, release);
    // one event with any button and keys.
    void click(int32_t x, int32_t y);
    void doubleClick(int32_t x, int32_t y);
    void mouse(MouseAction action, MouseButton button, int32_t x, int32_t y,
               KeyModifier modifiers = KeyModifier::None);

    // Called for each click on an item, with the group's and the item's
    // number; it may change the control, or replace it through this host.
    void setOnItemClick(std::function<void(int32_t group, int32_t item)> handler);
    // Called with every line of what the control tells its container, as
    // `stacklet play` prints it (docs/play.md): `changed NAME`,
    // `event MenuItemClick G I`, `msgbox "TEXT"`, `beep`, `modal "TITLE"`.
    void setOnNotice(std::function<void(std::string_view line)> handler);

    // Delivers the finished downloads of pictures to the control, waiting up
    // to `timeout` until none is pending; false when some still are.
    bool pump(std::chrono::milliseconds timeout);

private:
    std::unique_ptr<HeadlessHostPrivate> d;
};

} // namespace stacklet
