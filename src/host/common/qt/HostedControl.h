#pragma once
// The control a Qt container hosts, and all that the container does with it
// that does not depend on the toolkit: creating and releasing it, sizing it
// and erasing its surface, its colours, text rendering and device scale, the
// pacer of its animations, the keyboard focus, and the mouse and wheel as
// the control takes them. The widget and the Qt Quick item each derive their
// private object from it and give it a HostingView: how the container
// repaints, sizes itself and reads its screen.
//
// Calls into the control hold a reference to it: a handler of its event, or
// anything run by a message box's event loop, may change the control or
// replace it. The deriving class releases the control in its destructor,
// while its site is still there.

#include "host/common/ControlReads.h"
#include "host/common/qt/AnimationPacer.h"
#include "host/common/qt/KeyboardFocus.h"
#include "host/common/qt/WheelNotches.h"

#include "stacklet/Stacklet.h"
#include "stacklet/platform/Color.h"
#include "stacklet/platform/Font.h"
#include "stacklet/platform/Result.h"
#include "stacklet/platform/Window.h"

#include <QMouseEvent>
#include <QSize>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

// What a container is to the control it hosts, beyond what frames are shown on.
class HostingView : public PacedView {
public:
    // The container takes `size` (logical pixels) for the control's.
    virtual void takeSize(QSize size) = 0;
    // The container's size; empty before it has one.
    [[nodiscard]] virtual QSize containerSize() const = 0;
    [[nodiscard]] virtual QPoint toGlobal(QPoint logical) const = 0;
    // The device scale of the container's screen.
    [[nodiscard]] virtual int32_t screenScale() const = 0;
    // Whether Qt draws the container's font smooth.
    [[nodiscard]] virtual bool smoothsText() const = 0;
    // A control was hosted, or released (`control` null).
    virtual void hostedChanged(const Stacklet* control) = 0;
    // A hosted control's initialisation (InitProperties or ReadProperties)
    // begins or has ended; once its hosting is done, hostingDone.
    virtual void initialising(bool /*begins*/) {}
    virtual void hostingDone() {}
};

// The size of a control created for a container not sized yet, in pixels.
inline constexpr QSize UnsizedControl(120, 300);

class HostedControl {
public:
    // `view`, `sites` and `screen` (the container's site, where the control's
    // surface is placed) belong to the deriving class and outlive every use;
    // the pacer is `owner`'s child.
    HostedControl(HostingView& view, ControlSites& sites, Screen& screen, QObject* owner);
    HostedControl(const HostedControl&) = delete;
    HostedControl& operator=(const HostedControl&) = delete;

    enum class Press { Down, Up };

    // Creates a control of class `className` named `name`, runs `initialise`
    // on it (InitProperties or ReadProperties), then sizes the container and the control.
    Status host(std::string_view className, std::string name, QSize size,
                const std::function<void(Stacklet&)>& initialise);
    // A new control (InitProperties) of the control's own class.
    Status hostNew(QSize size);
    void release();
    // The hosted control, a new one first when there is none (at the
    // container's size); null only when the control's class cannot be created.
    [[nodiscard]] std::shared_ptr<Stacklet> ensureControl();
    // Sets the client size (Resize), erases the surface, then paints.
    void sizeControl(QSize size);
    // The container takes `size`, and the control does when it has another.
    void sizeContainerAndControl(QSize size);
    // Erases the surface to its back colour, then the surface's Paint, shown as one frame.
    void exposeSurface(Stacklet& control);
    // The container's place on the screen, for a double click's position.
    void syncScreenOrigin();

    // Qt's mouse, in the container's logical pixels.
    void deliverButton(Press press, const QMouseEvent& event);
    void moveMouse(QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void doubleClick(const QMouseEvent& event);
    // A left press and release at `at` as the mouse would make them.
    void sendClick(Point at);
    // A move of the control's mouse to where no item, arrow or header is.
    void movePointerAway();
    // True when the turn scrolled the items; a turn that scrolls nothing
    // belongs to the container's parent.
    bool wheel(const QWheelEvent& event);
    // Scrolls by wheel notches as clicks on the scroll arrow would; false
    // when no arrow of that direction was shown.
    bool scrollByNotches(int notches);

    // Colours: a table of the container's own (its palette's), a built-in one or the application's.
    void setColors(const SystemColors& colors, bool followsPalette);
    [[nodiscard]] const SystemColors& colors() const { return m_colors; }
    [[nodiscard]] bool followsPalette() const { return m_followsPalette; }
    // Gives the hosted control the current colours and text rendering and
    // draws it again: the image cache rebuilt, the surface erased and painted.
    void restyle();
    [[nodiscard]] TextRendering textRendering() const;
    void setTextRendering(std::optional<TextRendering> rendering);
    [[nodiscard]] bool decidesTextRendering() const { return m_textRendering.has_value(); }
    // The scale the control draws at: the application's override, else the screen's.
    [[nodiscard]] int32_t deviceScale() const;
    // 0: the screen decides.
    void setDeviceScaleOverride(int32_t scale);
    [[nodiscard]] int32_t deviceScaleOverride() const { return m_deviceScaleOverride; }
    // Gives the control that scale and draws it again, when it draws at another.
    void matchDeviceScale();

    HostingView& m_view;
    ControlSites& m_sites;
    Screen& m_screen;
    std::string m_controlName{"Stacklet1"};
    std::vector<std::string> m_formWarnings;
    // Paces the animations and schedules every repaint of the control's drawing.
    AnimationPacer m_pacer;
    // The keyboard focus among the current group's items.
    KeyboardFocus m_keyboard;
    // Wheel turns, in whole notches.
    WheelNotches m_wheel;

private:
    // Makes a just-created control the hosted one, drawing through the container.
    void adopt(std::shared_ptr<Stacklet> control);

    SystemColors m_colors{SystemColors::classic()};
    bool m_followsPalette{true};
    std::optional<TextRendering> m_textRendering;
    int32_t m_deviceScaleOverride{0};

public:
    // Declared last so that it goes first.
    std::shared_ptr<Stacklet> m_control;
};

} // namespace stacklet
