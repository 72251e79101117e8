/*
 * Drives one control without a window and writes what it reports as lines of text. Input and
 * drawing calls go through shown(), which puts them between the pacing's begin and end; the
 * control answers through the ControlSite overrides, which record a line and, for an event, call
 * the application's handler. That handler may release or replace the control in the middle of a
 * call, so calls work on a reference of their own from hosted() and test m_control again before
 * going on. Colours, text rendering and scale are kept here and handed to a control when it is
 * adopted.
 */
#include "host/headless/HeadlessContainer.h"

#include "host/common/ControlCreation.h"
#include "host/headless/ValueText.h"

#include "stacklet/Events.h"
#include "stacklet/platform/PictureBox.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

namespace stacklet {

namespace {

// The event interface's names, by DISPID (1 to 13); an unknown DISPID prints as its number.
constexpr std::array<std::string_view, 14> EventNames{
    "",      "Show",    "Resize",  "Hide",      "Click",     "DblClick", "KeyDown",
    "KeyPress", "KeyUp", "MouseDown", "MouseMove", "MouseUp", "Paint",    "MenuItemClick",
};
// Ties the table's length to the last DISPID, so that a name added or dropped alone stops the
// build.
static_assert(EventNames.size() == size_t(Event::MenuItemClick) + 1);

std::string eventName(DispId event)
{
    // Slot 0 is a filler that the first test keeps out. 13 gives MenuItemClick, while 0 and 14
    // print as numbers.
    if (event >= 1 && size_t(event) < EventNames.size())
        return std::string(EventNames[size_t(event)]);
    return std::to_string(event);
}

constexpr int16_t LeftButton = int16_t(MouseButton::Left);

} // namespace

HeadlessContainer::HeadlessContainer(LineSink sink) : m_sink(std::move(sink)) {}

HeadlessContainer::~HeadlessContainer()
{
    releaseControl();
}

// Runs before InitProperties or ReadProperties, so that the control already has its screen,
// colours and scale when they draw or measure.
void HeadlessContainer::adopt(std::shared_ptr<Stacklet> control)
{
    Window& window = *control->picMenu().hWnd();
    window.setScreen(&m_screen);
    window.setScreenOrigin(SurfaceOrigin);
    control->setColors(&m_colors);
    control->setTextRendering(m_textRendering);
    control->setDeviceScale(m_deviceScale);
    // Every read of this container's goes through the control's views.
    control->setRepaintsMayWait(true);
    // The control must have been created with m_sites.fresh(), which makes current() its own site
    // here.
    m_sites.current()->bind(control);
    m_control = std::move(control);
    listenWhileWatched();
}

void HeadlessContainer::setFrameSink(HeadlessPacing::FrameSink sink)
{
    m_pacing.setSink(std::move(sink));
    listenWhileWatched();
}

// Called both when a sink is set and when a control is adopted, since either may come first.
void HeadlessContainer::listenWhileWatched()
{
    if (!m_control)
        return;
    Surface& surface = m_control->picMenu().surface();
    if (m_pacing.watched())
        surface.setDamageListener([this, &surface](const Rect&) { m_pacing.step(surface); });
    else
        surface.setDamageListener({});
}

void HeadlessContainer::releaseControl()
{
    // Someone else may still hold the control: it must not keep pointing at this container's table.
    if (m_control)
        m_control->setColors(nullptr);
    m_sites.cancelCurrent();
    m_control.reset();
}

void HeadlessContainer::setColors(const SystemColors& colors)
{
    // The control has held a pointer to m_colors since adopt(), so assigning in place hands it the
    // new table and only the redraw is left.
    m_colors = colors;
    restyle();
}

void HeadlessContainer::setTextRendering(TextRendering rendering)
{
    m_textRendering = rendering;
    if (m_control)
        m_control->setTextRendering(rendering);
    restyle();
}

void HeadlessContainer::setDeviceScale(int32_t scale)
{
    // 0 and negative scales become 1. Without a control the value waits for adopt().
    m_deviceScale = std::clamp(scale, int32_t{1}, Surface::MaxScale);
    if (m_control)
        m_control->setDeviceScale(m_deviceScale);
    restyle();
}

Point HeadlessContainer::devicePoint(Point logical) const
{
    // Multiplied in 64 bits, then clamped: at scale 2, 30 gives 60, and 2,000,000,000 gives
    // 2,147,483,647 instead of overflowing.
    auto device = [this](int32_t value) {
        return int32_t(std::clamp<int64_t>(int64_t{value} * m_deviceScale, std::numeric_limits<int32_t>::min(),
                                           std::numeric_limits<int32_t>::max()));
    };
    return Point{device(logical.x), device(logical.y)};
}

void HeadlessContainer::restyle()
{
    if (!m_control)
        return;
    const auto control = hosted();
    control->SetupCache();
    // If the cache rebuild ended with another control hosted, or none, the old one is not drawn;
    // the local reference has kept it alive this far.
    if (m_control != control)
        return;
    erase(*control);
    control->UserControl_Paint();
}

void HeadlessContainer::newControl()
{
    // Released before fresh() is called, so that cancelCurrent() meets the old control's site and
    // not the new one.
    releaseControl();
    initialiseNew(Stacklet::create(m_sites.fresh()));
}

void HeadlessContainer::initialiseNew(std::shared_ptr<Stacklet> control)
{
    m_controlName = "Stacklet1";
    adopt(std::move(control));
    hosted()->UserControl_InitProperties();
}

Status HeadlessContainer::loadControl(const FormControlRecord& record)
{
    releaseControl();
    Result<std::shared_ptr<Stacklet>> control = createControl(m_sites.fresh(), record.className);
    if (!control)
        return Error{control.error()};
    m_controlName = record.name;
    adopt(std::move(control).value());
    // A handler run from here may release the control, hence the test before size(), which needs
    // one.
    hosted()->UserControl_ReadProperties(record.properties);
    if (m_control)
        size(record.width, record.height);
    return {};
}

Status HeadlessContainer::newControl(std::string_view progId)
{
    releaseControl();
    Result<std::shared_ptr<Stacklet>> control = createControl(m_sites.fresh(), progId);
    if (!control)
        return Error{control.error()};
    initialiseNew(std::move(control).value());
    return {};
}

std::shared_ptr<Stacklet> HeadlessContainer::hosted() const
{
    assert(m_control && "the operation needs a hosted control");
    return m_control;
}

void HeadlessContainer::erase(Stacklet& control)
{
    PictureBox& surface = control.picMenu();
    // The scale is matched first, so that the bounds filled below are those of the surface at its
    // present scale.
    surface.matchDeviceScale();
    // A fill, not Cls: an expose leaves the box's pen where it was.
    surface.surface().fill(surface.surface().bounds(), surface.resolve(surface.BackColor()));
}

// The local reference keeps the control alive until end() has read its surface, even if `call`
// made a handler release it. begin() and end() must stay paired, as the pacing counts nested
// calls.
void HeadlessContainer::shown(const std::function<void(Stacklet&)>& call)
{
    const auto control = hosted();
    m_pacing.begin(*control);
    call(*control);
    m_pacing.end(*control, control->pixels().menu);
}

// The erase comes after Resize, so whatever Resize drew is covered and the paint starts on plain
// background. All four steps form one batch.
void HeadlessContainer::size(int32_t width, int32_t height)
{
    shown([&](Stacklet& control) {
        control.setClientSize(width, height);
        control.UserControl_Resize();
        erase(control);
        control.UserControl_Paint();
    });
}

void HeadlessContainer::paint()
{
    shown([](Stacklet& control) { control.UserControl_Paint(); });
}

void HeadlessContainer::expose()
{
    shown([](Stacklet& control) { control.expose(); });
}

void HeadlessContainer::mouse(MouseAction action, int16_t button, int16_t shift, Point at)
{
    // The pointer moves first, so that a control asking the screen for it finds the event's own
    // point. At scale 2, `at` 61, 40 puts the pointer on 161, 240 and the event on logical 30, 20.
    moveCursor(at);
    shown([&](Stacklet& control) {
        control.mouse(MouseEvent{action, MouseButton(button), KeyModifier(shift), logical(at.x), logical(at.y)});
    });
}

void HeadlessContainer::moveCursor(Point at)
{
    // Wrapping, as a screen position far off every screen may.
    m_screen.setCursorPos(Point{int32_t(uint32_t(SurfaceOrigin.x) + uint32_t(at.x)),
                                int32_t(uint32_t(SurfaceOrigin.y) + uint32_t(at.y))});
}

float HeadlessContainer::logical(int32_t device) const
{
    // Floor, not truncation: at scale 2, device -1 becomes -1 and not 0, so a point left of the
    // surface stays outside it.
    return m_deviceScale == 1 ? float(device) : std::floor(float(device) / float(m_deviceScale));
}

void HeadlessContainer::click(Point at)
{
    mouse(MouseAction::Press, LeftButton, 0, at);
    // The press may have run a handler that released the control.
    if (m_control)
        mouse(MouseAction::Release, LeftButton, 0, at);
}

bool HeadlessContainer::key(NavigationKey key, char32_t letter)
{
    if (!m_keyboard.press(*hosted(), key, letter))
        return false;
    // Each scroll step moves the item the next click is aimed at; the
    // navigation ends the walk after a bounded number of clicks. Its points
    // are logical, the surface's mouse takes device pixels.
    while (m_control) {
        const std::optional<Point> at = m_keyboard.nextClick(*m_control);
        if (!at)
            break;
        click(devicePoint(*at));
    }
    // Also true when a handler released the control and so cut the walk short: the key had been
    // accepted.
    return true;
}

int32_t HeadlessContainer::focusedItem()
{
    return m_keyboard.focusedItem(*hosted());
}

void HeadlessContainer::doubleClick(Point at)
{
    click(at);
    if (!m_control)
        return;
    // The notification below does not pass through mouse(), so the pointer is placed here, again
    // after any handler the click ran.
    moveCursor(at);
    shown([&](Stacklet& control) {
        control.mouse(MouseEvent{MouseAction::DoubleClick, MouseButton::Left, KeyModifier::None, logical(at.x),
                                 logical(at.y)});
    });
    if (m_control)
        mouse(MouseAction::Release, LeftButton, 0, at);
}

void HeadlessContainer::propertyChanged(std::string_view name)
{
    record("changed " + std::string(name));
}

void HeadlessContainer::raiseEvent(DispId event, std::span<Variant> args)
{
    std::string line = "event " + eventName(event);
    for (const Variant& arg : args)
        line += " " + valueText(arg);
    // Recorded before the handler runs: the handler gets the same arguments and may change them,
    // and lines it causes must follow this one.
    record(std::move(line));
    if (m_eventHandler)
        m_eventHandler(event, args);
}

void HeadlessContainer::msgBox(std::string_view text, std::string_view /*title*/)
{
    // The line comes before the reads, so whatever their completions record follows it. The title
    // is not recorded.
    record("msgbox " + quotedText(text));
    // The box's own message loop: reads that finished meanwhile arrive now.
    deliverReads();
}

void HeadlessContainer::beep()
{
    record("beep");
}

void HeadlessContainer::showModal(const FormDescription& form)
{
    record("modal " + quotedText(form.caption));
    deliverReads();
}

Status HeadlessContainer::asyncRead(std::string_view target, int32_t /*readType*/, std::string_view /*propertyName*/)
{
    return Error{std::string(target) + ": reads are started through the reading control's own site"};
}

void HeadlessContainer::deliverReads()
{
    if (ControlReads* site = m_sites.current())
        site->deliverFinished();
}

void HeadlessContainer::awaitRead(std::chrono::milliseconds timeout)
{
    if (ControlReads* site = m_sites.current())
        site->waitForCompletion(timeout);
}

bool HeadlessContainer::pump(std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    // One deadline for the whole call, so that several reads finishing in turn do not each get the
    // full timeout.
    const auto deadline = Clock::now() + timeout;
    // Done before any look at the time, so a timeout of 0 still hands over what has finished.
    deliverReads();
    // Taken again after each delivery: a completion's handler may replace the control.
    while (ControlReads* site = m_sites.current()) {
        if (site->pending() == 0)
            break;
        // Cut to whole milliseconds: with 0.6 ms left this is 0, and the call returns false while
        // a read is pending.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= std::chrono::milliseconds::zero())
            return false;
        site->waitForCompletion(left);
        site->deliverFinished();
    }
    return true;
}

void HeadlessContainer::record(std::string line)
{
    if (m_sink)
        m_sink(line);
    else
        m_lines.push_back(std::move(line));
}

} // namespace stacklet
