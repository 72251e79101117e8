#pragma once
// A container with no window. It hosts one control at a time: creates it,
// sizes, paints and exposes it, delivers mouse input to its drawing surface,
// and records everything the control tells it as lines of the scenario
// language, in the order they happen:
//
//   changed NAME                      PropertyChanged
//   event MenuItemClick MENU ITEM     an event raised, with its arguments
//   msgbox "TEXT"                     a message box, answered OK at once
//   beep
//   modal "TITLE"                     a modal form, closed with OK at once
//
// Downloads are real; their completions reach the control only from pump()
// and from the nested loop of a message box or a modal form, as on the UI
// thread of a windowed container.
// Each line goes to the sink as soon as it is recorded and is then
// forgotten, so a long run holds no transcript; a container without a sink
// keeps its lines in lines() instead.

#include "host/common/ContainerExtender.h"
#include "host/common/ControlReads.h"
#include "host/common/KeyboardNavigation.h"
#include "host/headless/HeadlessPacing.h"
#include "host/headless/HeadlessScreen.h"

#include "stacklet/ControlSite.h"
#include "stacklet/Form.h"
#include "stacklet/MouseEvent.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/Font.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

class HeadlessContainer final : public ControlSite {
public:
    using LineSink = std::function<void(const std::string& line)>;
    // The application's handler of the control's events; it may release the control.
    using EventHandler = std::function<void(DispId event, std::span<Variant> args)>;

    // Where the drawing surface's client area lies on the screen; away from
    // 0, 0 so that a pointer position used without conversion misses.
    static constexpr Point SurfaceOrigin{100, 200};


    explicit HeadlessContainer(LineSink sink = {});
    ~HeadlessContainer() override;
    HeadlessContainer(const HeadlessContainer&) = delete;
    HeadlessContainer& operator=(const HeadlessContainer&) = delete;

    // Creates a control (Initialize) and runs InitProperties; the control
    // hosted before is released first.
    void newControl();
    // The same for a class named by its ProgID, created through the class
    // registry by the library registered for it. StackletLib.Stacklet when it
    // is not registered is created directly, as newControl() does; any other
    // class that is not registered fails.
    Status newControl(std::string_view progId);
    // Creates a control of the record's class and runs ReadProperties from
    // it, then sizes it to the record's size as size() does; fails, hosting
    // nothing, when the class cannot be created.
    [[nodiscard]] Status loadControl(const FormControlRecord& record);
    // Releases the control and cancels its pending reads.
    void releaseControl();
    // The hosted control's name on the form: the loaded record's, or Stacklet1.
    [[nodiscard]] const std::string& controlName() const { return m_controlName; }
    [[nodiscard]] Stacklet* control() const { return m_control.get(); }

    // The answer to the control's probe, for controls initialised afterwards.
    [[nodiscard]] bool storesPictures() const { return m_extender.storesPictures(); }
    void setStoresPictures(bool stores) { m_extender.setStoresPictures(stores); }

    void setEventHandler(EventHandler handler) { m_eventHandler = std::move(handler); }

    // The system colours the hosted control and the ones created afterwards
    // draw with: the classic table unless told. A hosted control is drawn
    // again at once with the new table: its image cache rebuilt, its surface
    // erased and painted as after a size.
    [[nodiscard]] const SystemColors& colors() const { return m_colors; }
    void setColors(const SystemColors& colors);
    // How captions are printed: monochrome unless told; redraws as setColors does.
    [[nodiscard]] TextRendering textRendering() const { return m_textRendering; }
    void setTextRendering(TextRendering rendering);
    // Device pixels per logical pixel of the hosted control's surfaces and of
    // the ones created afterwards: 1 unless told, at most Surface::MaxScale.
    // Redraws as setColors does. Mouse positions are then device pixels.
    [[nodiscard]] int32_t deviceScale() const { return m_deviceScale; }
    void setDeviceScale(int32_t scale);
    // The device pixel at the top left of a logical pixel (saturating at the int32 range).
    [[nodiscard]] Point devicePoint(Point logical) const;

    // The operations below need a hosted control.

    // Sets the client size in pixels (Resize), erases the drawing surface,
    // then paints the control.
    void size(int32_t width, int32_t height);
    // The control's own paint, on the surface as it is.
    void paint();
    // A window system expose: erase, then the drawing surface's Paint event.
    void expose();

    // Moves the pointer to `at` (client device pixels of the drawing surface),
    // then delivers the event there, at the logical pixel that holds it;
    // `button` and `shift` are MouseButton and KeyModifier bits.
    void mouse(MouseAction action, int16_t button, int16_t shift, Point at);
    // A left press and release.
    void click(Point at);
    // A left double click as the surface reports one: press, release,
    // double-click notification, release.
    void doubleClick(Point at);

    // A key as the container's keyboard focus takes it: the clicks it stands
    // for, each a left press and release at its point. False when the key
    // means nothing in the control's state.
    bool key(NavigationKey key, char32_t letter = 0);
    [[nodiscard]] int32_t focusedItem();

    // Every line recorded so far; always empty for a container with a sink.
    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }

    // Whoever watches what the container shows gets each frame with the
    // time, on the container's clock, from which it stands; unpaced (the
    // default) every drawing step is a frame, at once.
    void setFrameSink(HeadlessPacing::FrameSink sink);
    // The first paced animation since the last call whose frames did not fit
    // in memory (it was shown as its end picture alone), then clear.
    [[nodiscard]] Status takeFrameFault() { return m_pacing.takeFault(); }
    // Paces a group switch's slide and an item scroll over `duration` at 60
    // frames a second of the clock; 0 turns pacing off.
    void setAnimationDuration(std::chrono::milliseconds duration) { m_pacing.setDuration(duration); }
    [[nodiscard]] std::chrono::milliseconds animationDuration() const { return m_pacing.duration(); }
    // Lets time pass on the container's clock; nothing runs meanwhile.
    void wait(std::chrono::milliseconds time) { m_pacing.wait(time); }
    [[nodiscard]] std::chrono::microseconds clock() const { return m_pacing.clock(); }

    // Where relative download targets are taken from: a loaded form's folder.
    void setBaseAddress(std::string base) { m_sites.setBaseAddress(std::move(base)); }
    // Delivers the hosted control's finished downloads to it, waiting up to
    // `timeout` until none of its reads is pending; false when some still are.
    bool pump(std::chrono::milliseconds timeout);
    [[nodiscard]] size_t pendingReads() const { return m_sites.pending(); }
    // Waits up to `timeout` until a read has finished, delivering nothing: the
    // next pump or modal box hands it over.
    void awaitRead(std::chrono::milliseconds timeout);

    // ControlSite.
    void propertyChanged(std::string_view name) override;
    void raiseEvent(DispId event, std::span<Variant> args) override;
    void msgBox(std::string_view text, std::string_view title) override;
    void beep() override;
    void showModal(const FormDescription& form) override;
    [[nodiscard]] Dispatch* extender() override { return &m_extender; }
    // Refused: each control reads through the site it was created with.
    Status asyncRead(std::string_view target, int32_t readType, std::string_view propertyName) override;

private:
    // The hosted control, held for the length of a call into it: the
    // application's handlers may release the container's own reference.
    [[nodiscard]] std::shared_ptr<Stacklet> hosted() const;
    // Makes a just-created control the hosted one, on this container's screen.
    void adopt(std::shared_ptr<Stacklet> control);
    // Delivers the hosted control's finished reads, as a message loop does.
    void deliverReads();
    // Hosts a new control and runs its InitProperties.
    void initialiseNew(std::shared_ptr<Stacklet> control);
    void erase(Stacklet& control);
    // Draws the hosted control again after a change of its colours or text.
    void restyle();
    void record(std::string line);
    // Puts the screen's pointer on client device pixel `at` of the drawing surface.
    void moveCursor(Point at);
    // A device position of the drawing surface as the logical one its pixel lies in.
    [[nodiscard]] float logical(int32_t device) const;
    // Runs `call` on the hosted control as one batch of drawing for pacing.
    void shown(const std::function<void(Stacklet&)>& call);

    LineSink m_sink;
    EventHandler m_eventHandler;
    std::vector<std::string> m_lines;
    ContainerExtender m_extender;
    HeadlessScreen m_screen;
    HeadlessPacing m_pacing;
    KeyboardNavigation m_keyboard;
    // Each control's own site and reads; completions are taken by pump()
    // and by the loop of a modal box.
    ControlSites m_sites{*this, {}};
    std::string m_controlName{"Stacklet1"};
    // The hosted control draws with these; they outlive it (see releaseControl).
    SystemColors m_colors{SystemColors::classic()};
    TextRendering m_textRendering{TextRendering::Monochrome};
    int32_t m_deviceScale{1};
    // Declared last so that it goes first: the control's end may still reach
    // the site, and its surface points at m_screen.
    // Surfaces nobody watches get no damage listener: their drawing may go
    // straight to its end state.
    void listenWhileWatched();

    std::shared_ptr<Stacklet> m_control;
};

} // namespace stacklet
