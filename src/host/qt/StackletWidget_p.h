#pragma once
// What a StackletWidget holds: the hosted control, the sites its reads go
// through, the extender, the colours and the text rendering. It is the
// control's container (ControlSite) and the screen its surface is placed on;
// the widget forwards its Qt events here.

#include "host/common/ContainerExtender.h"
#include "host/common/ControlReads.h"
#include "host/qt/AnimationPacer.h"
#include "host/qt/KeyboardFocus.h"

#include "stacklet/ControlSite.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/Window.h"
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

class StackletWidgetPrivate final : public ControlSite, public Screen {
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
    void onSurfaceDamage(const Rect& area);
    void syncScreenOrigin();
    void deliverButton(Press press, QMouseEvent& event);
    // A left press and release at `at` as the mouse would make them.
    void sendClick(Point at);
    void deliverDownloads();
    // Gives the hosted control the current colours and text rendering and
    // draws it again: the image cache rebuilt, the surface erased and painted.
    void restyle();
    [[nodiscard]] TextRendering textRendering() const;
    // The scale the control draws at: the application's override, else the screen's.
    [[nodiscard]] int32_t deviceScale() const;
    // Gives the control that scale and draws it again, when it draws at another.
    void matchDeviceScale();
    // Emits the NOTIFY signal of the Qt property the control's property `name` is.
    void notifyProperty(std::string_view name);
    // Emits currentGroupChanged when the current group (from 0, -1 for none)
    // is not the one reported last; while m_groupReportsHeld, it waits: a
    // load or a change of several steps reports its end state once.
    void reportCurrentGroup();

    // ControlSite.
    void propertyChanged(std::string_view name) override;
    void raiseEvent(DispId event, std::span<Variant> args) override;
    void msgBox(std::string_view text, std::string_view title) override;
    void beep() override;
    void showModal(const FormDescription& form) override;
    [[nodiscard]] Dispatch* extender() override { return &m_extender; }
    // Refused: each control reads through the site it was created with.
    Status asyncRead(std::string_view target, int32_t readType, std::string_view propertyName) override;

    // Screen: the pointer as Qt knows it, in screen pixels.
    [[nodiscard]] Point cursorPos() const override;

    StackletWidget& q;
    ContainerExtender m_extender;
    // Each control's own site and reads. Woken on a worker thread; delivery
    // is posted to the widget's thread.
    ControlSites m_sites;
    std::string m_controlName{"Stacklet1"};
    // True while the widget itself erases and paints: the surface's reports
    // are gathered into one update then.
    bool m_exposing{false};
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
    // Paces the animations; finished() says when one is on the screen.
    AnimationPacer m_pacer{q, [this] { return m_control.get(); }};
    // The keyboard focus among the current group's items.
    KeyboardFocus m_keyboard{q, [this] { return m_control.get(); }, [this](Point at) { sendClick(at); }};
    // Declared last so that it goes first: its end may still reach the site.
    std::shared_ptr<Stacklet> m_control;
};

} // namespace stacklet
