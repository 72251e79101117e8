#pragma once
// A QWidget hosting one control: it creates the control, sizes it with the
// widget, shows its drawing surface, feeds it the mouse, and is the control's
// container (message boxes, modal forms, the extender, downloads).
//
// The control draws straight onto its surface, and its animations run to the
// end inside one call without returning to the event loop; so every change
// the surface reports is repainted at once (QWidget::repaint), which puts
// each step of a slide on the screen. The widget's own erase-and-paint
// (after a resize) is shown as one frame.
//
// Calls into the control hold a reference to it: a handler of menuItemClick,
// or anything run by a message box's event loop, may change the control or
// replace it.

#include "host/common/ContainerExtender.h"
#include "host/common/ControlReads.h"
#include "host/qt/AnimationPacer.h"
#include "host/qt/KeyboardFocus.h"

#include "persist/FormFile.h"
#include "stacklet/ControlSite.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/Window.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace stacklet {

class StackletWidget final : public QWidget, public ControlSite, public Screen {
    Q_OBJECT
    // How long a group switch or an item scroll takes on the screen, in
    // milliseconds; 0 shows each step as it is drawn.
    Q_PROPERTY(int animationDuration READ animationDuration WRITE setAnimationDuration)
    // The application's switch of pacing (the platform's may turn it off too).
    Q_PROPERTY(bool animationsEnabled READ animationsEnabled WRITE setAnimationsEnabled)

public:
    explicit StackletWidget(QWidget* parent = nullptr);
    ~StackletWidget() override;
    StackletWidget(const StackletWidget&) = delete;
    StackletWidget& operator=(const StackletWidget&) = delete;

    // A new control (Initialize, InitProperties), with the widget and the
    // control sized to `size`. The control hosted before is released first.
    // The class is created through the class registry when it is registered
    // there; the error says why it could not be created.
    Status newControl(QSize size);
    // A control of the record's class read from the record (Initialize,
    // ReadProperties), with the widget and the control sized to its size.
    Status loadControl(const FormControlRecord& record);
    // Releases the control and cancels its pending reads.
    void releaseControl();

    [[nodiscard]] Stacklet* control() const { return m_control.get(); }
    // A reference for callers that must keep the control alive through a call.
    [[nodiscard]] std::shared_ptr<Stacklet> sharedControl() const { return m_control; }
    // The hosted control's name on the form: the loaded record's, or Stacklet1.
    [[nodiscard]] const std::string& controlName() const { return m_controlName; }
    // A copy of the control's drawing surface; null without a control.
    [[nodiscard]] QImage surfaceImage() const;

    // The answer to the control's probe, for controls created afterwards.
    [[nodiscard]] bool storesPictures() const { return m_extender.storesPictures(); }
    void setStoresPictures(bool stores) { m_extender.setStoresPictures(stores); }

    // Where relative picture addresses are taken from: a loaded form's folder.
    void setBaseAddress(std::string base) { m_sites.setBaseAddress(std::move(base)); }
    // The hosted control's reads not yet delivered.
    [[nodiscard]] size_t pendingReads() const { return m_sites.pending(); }

    [[nodiscard]] QSize sizeHint() const override;

    // The system colours the control draws with. By default they follow the
    // widget's palette (see colorsFromPalette), through its changes at run
    // time; an application may install a built-in table by name (false for a
    // name there is none of) or its own table, and go back to the palette.
    // A change draws the hosted control again at once, without recreating it.
    [[nodiscard]] const SystemColors& colors() const { return m_colors; }
    bool setColorTheme(std::string_view name);
    void setColors(const SystemColors& colors);
    void followPalette();
    [[nodiscard]] bool followsPalette() const { return m_followsPalette; }
    // Smooth captions by default on a screen of more than one device pixel
    // per pixel, or where the widget's font asks for anti-aliasing; the
    // application may decide instead.
    [[nodiscard]] TextRendering textRendering() const;
    void setTextRendering(TextRendering rendering);
    [[nodiscard]] int animationDuration() const { return m_pacer.duration(); }
    void setAnimationDuration(int milliseconds) { m_pacer.setDuration(milliseconds); }
    [[nodiscard]] bool animationsEnabled() const { return m_pacer.enabled(); }
    void setAnimationsEnabled(bool enabled) { m_pacer.setEnabled(enabled); }
    // Paces the animations; finished() says when one is on the screen.
    [[nodiscard]] const AnimationPacer& pacer() const { return m_pacer; }
    // The keyboard focus among the current group's items.
    [[nodiscard]] KeyboardFocus& keyboard() { return m_keyboard; }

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

signals:
    // MenuItemClick, emitted while the control raises it; the control may be
    // changed or replaced by the slots.
    void menuItemClick(int menuNumber, int menuItem);
    // The control called PropertyChanged.
    void controlPropertyChanged(const QString& name);
    // A message box the control asked for (a range message) was closed.
    void messageShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Press { Down, Up };

    // Creates a control of class `className` named `name`, runs `initialise`
    // on it (InitProperties or ReadProperties), then sizes the widget and the control.
    Status host(std::string_view className, std::string name, QSize size,
                const std::function<void(Stacklet&)>& initialise);
    // Makes a just-created control the hosted one, drawing through this widget.
    void adopt(std::shared_ptr<Stacklet> control);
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

    ContainerExtender m_extender;
    // Each control's own site and reads. Woken on a worker thread; delivery
    // is posted to this widget's thread.
    ControlSites m_sites;
    std::string m_controlName{"Stacklet1"};
    // True while the widget itself erases and paints: the surface's reports
    // are gathered into one update then.
    bool m_exposing{false};
    SystemColors m_colors;
    bool m_followsPalette{true};
    std::optional<TextRendering> m_textRendering;
    AnimationPacer m_pacer{*this, [this] { return m_control.get(); }};
    KeyboardFocus m_keyboard{*this, [this] { return m_control.get(); }, [this](Point at) { sendClick(at); }};
    // Declared last so that it goes first: its end may still reach the site.
    std::shared_ptr<Stacklet> m_control;
};

} // namespace stacklet
