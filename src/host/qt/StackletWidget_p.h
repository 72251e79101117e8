#pragma once
// What a StackletWidget holds: the hosted control, its container (the
// widget's site), the pacer of its animations, the keyboard focus, the
// colours, the text rendering and the device scale. The widget forwards its
// Qt events here; the control's drawing reaches the window only through the
// pacer, which schedules the widget's repaints.

#include "host/qt/AnimationPacer.h"
#include "host/qt/KeyboardFocus.h"
#include "host/qt/WheelNotches.h"
#include "host/qt/WidgetSite.h"

#include "stacklet/Stacklet.h"
#include "stacklet/qt/StackletWidget.h"

#include <QMouseEvent>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stacklet {

// The size of a control created for a widget not sized yet, in pixels.
inline constexpr QSize UnsizedControl(120, 300);

class StackletWidgetPrivate final {
public:
    explicit StackletWidgetPrivate(StackletWidget& widget);
    // The private part of `widget`, for the container's own code and tests.
    [[nodiscard]] static StackletWidgetPrivate& of(StackletWidget& widget) { return *widget.d; }
    [[nodiscard]] static const StackletWidgetPrivate& of(const StackletWidget& widget) { return *widget.d; }

    enum class Press { Down, Up };

    // Creates a control of class `className` named `name`, runs `initialise`
    // on it (InitProperties or ReadProperties), then sizes the widget and the control.
    Status host(std::string_view className, std::string name, QSize size,
                const std::function<void(Stacklet&)>& initialise);
    // Makes a just-created control the hosted one, drawing through the widget.
    void adopt(std::shared_ptr<Stacklet> control);
    void release();
    // The hosted control, a new one first when there is none (at the
    // widget's size); null only when the control's class cannot be created.
    [[nodiscard]] std::shared_ptr<Stacklet> ensureControl();
    // Sets the client size (Resize), erases the surface, then paints.
    void sizeControl(QSize size);
    void sizeWidgetAndControl(QSize size);
    // Erases the surface to its back colour, then the surface's Paint, shown as one frame.
    void exposeSurface(Stacklet& control);
    void syncScreenOrigin();
    void deliverButton(Press press, QMouseEvent& event);
    // A left press and release at `at` as the mouse would make them.
    void sendClick(Point at);
    // A move of the control's mouse to where no item, arrow or header is.
    void movePointerAway();
    // Scrolls by wheel notches as clicks on the scroll arrow would; false
    // when no arrow of that direction was shown.
    bool scrollByNotches(int notches);
    // Gives the hosted control the current colours and text rendering and
    // draws it again: the image cache rebuilt, the surface erased and painted.
    void restyle();
    [[nodiscard]] TextRendering textRendering() const;
    // The scale the control draws at: the application's override, else the screen's.
    [[nodiscard]] int32_t deviceScale() const;
    // Gives the control that scale and draws it again, when it draws at another.
    void matchDeviceScale();
    // Emits currentGroupChanged when the current group (from 0, -1 for none)
    // is not the one reported last; while m_groupReportsHeld, it waits: a
    // load or a change of several steps reports its end state once.
    void reportCurrentGroup();

    StackletWidget& q;
    // The control's container services.
    WidgetSite m_site{q, [this] { return m_control.get(); }};
    std::string m_controlName{"Stacklet1"};
    SystemColors m_colors;
    bool m_followsPalette{true};
    std::optional<TextRendering> m_textRendering;
    // 0: the screen's density decides.
    int32_t m_deviceScaleOverride{0};
    std::vector<std::string> m_formWarnings;
    // The text `form` was last given, and the control it made.
    std::string m_formGiven;
    std::weak_ptr<Stacklet> m_formMade;
    int m_groupReportsHeld{0};
    int m_reportedGroup{-1};
    // Paces the animations and schedules every repaint of the control's drawing.
    AnimationPacer m_pacer{q};
    // The keyboard focus among the current group's items.
    KeyboardFocus m_keyboard{q, [this] { return m_control.get(); }, [this](Point at) { sendClick(at); }};
    // Wheel turns, in whole notches.
    WheelNotches m_wheel;
    // Declared last so that it goes first: its end may still reach the site.
    std::shared_ptr<Stacklet> m_control;
};

} // namespace stacklet
