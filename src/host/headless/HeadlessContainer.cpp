#include "host/headless/HeadlessContainer.h"

#include "host/common/ControlCreation.h"
#include "host/common/DownloadDelivery.h"
#include "host/headless/ValueText.h"

#include "stacklet/Events.h"

#include <array>
#include <cassert>

namespace stacklet {

namespace {

// The event interface's names, by DISPID (1 to 13); an unknown DISPID prints as its number.
constexpr std::array<std::string_view, 14> EventNames{
    "",      "Show",    "Resize",  "Hide",      "Click",     "DblClick", "KeyDown",
    "KeyPress", "KeyUp", "MouseDown", "MouseMove", "MouseUp", "Paint",    "MenuItemClick",
};
static_assert(EventNames.size() == size_t(Event::MenuItemClick) + 1);

std::string eventName(DispId event)
{
    if (event >= 1 && size_t(event) < EventNames.size())
        return std::string(EventNames[size_t(event)]);
    return std::to_string(event);
}

using MouseButtons::LeftButton;

} // namespace

HeadlessContainer::HeadlessContainer(LineSink sink) : m_sink(std::move(sink)) {}

HeadlessContainer::~HeadlessContainer() = default;

void HeadlessContainer::adopt(std::shared_ptr<Stacklet> control)
{
    Window& window = *control->picMenu().hWnd();
    window.setScreen(&m_screen);
    window.setScreenOrigin(SurfaceOrigin);
    Surface& surface = control->picMenu().surface();
    surface.setDamageListener([this, &surface](const Rect&) { m_pacing.step(surface); });
    m_control = std::move(control);
}

void HeadlessContainer::newControl()
{
    m_control.reset();
    initialiseNew(Stacklet::create(*this));
}

void HeadlessContainer::initialiseNew(std::shared_ptr<Stacklet> control)
{
    m_controlName = "Stacklet1";
    adopt(std::move(control));
    hosted()->UserControl_InitProperties();
}

Status HeadlessContainer::loadControl(const FormControlRecord& record)
{
    m_control.reset();
    Result<std::shared_ptr<Stacklet>> control = createControl(*this, record.className);
    if (!control)
        return Error{control.error()};
    m_controlName = record.name;
    adopt(std::move(control).value());
    hosted()->UserControl_ReadProperties(record.properties);
    if (m_control)
        size(record.width, record.height);
    return {};
}

Status HeadlessContainer::newControl(std::string_view progId)
{
    m_control.reset();
    Result<std::shared_ptr<Stacklet>> control = createControl(*this, progId);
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
    // A fill, not Cls: an expose leaves the box's pen where it was.
    surface.surface().fill(surface.surface().bounds(), surface.resolve(surface.BackColor()));
}

void HeadlessContainer::shown(const std::function<void(Stacklet&)>& call)
{
    const auto control = hosted();
    m_pacing.begin(*control);
    call(*control);
    m_pacing.end(*control, control->picMenu().surface());
}

void HeadlessContainer::size(int32_t width, int32_t height)
{
    shown([&](Stacklet& control) {
        control.userControl().setClientSize(width, height);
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
    shown([this](Stacklet& control) {
        erase(control);
        control.picMenu().firePaint();
    });
}

void HeadlessContainer::mouse(MouseEvent event, int16_t button, int16_t shift, Point at)
{
    m_screen.setCursorPos(Point{SurfaceOrigin.x + at.x, SurfaceOrigin.y + at.y});
    shown([&](Stacklet& control) {
        PictureBox& surface = control.picMenu();
        const float x = float(at.x);
        const float y = float(at.y);
        switch (event) {
        case MouseEvent::Down:
            surface.fireMouseDown(button, shift, x, y);
            break;
        case MouseEvent::Move:
            surface.fireMouseMove(button, shift, x, y);
            break;
        case MouseEvent::Up:
            surface.fireMouseUp(button, shift, x, y);
            break;
        }
    });
}

void HeadlessContainer::click(Point at)
{
    mouse(MouseEvent::Down, LeftButton, 0, at);
    // The press may have run a handler that released the control.
    if (m_control)
        mouse(MouseEvent::Up, LeftButton, 0, at);
}

bool HeadlessContainer::key(NavigationKey key, char32_t letter)
{
    if (!m_keyboard.press(*hosted(), key, letter))
        return false;
    // Each scroll step moves the item the next click is aimed at; an arrow
    // is hidden when no further step is possible, which ends the walk.
    while (m_control) {
        const std::optional<Point> at = m_keyboard.nextClick(*m_control);
        if (!at)
            break;
        click(*at);
    }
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
    const auto control = hosted();
    control->picMenu().fireDblClick();
    if (m_control)
        mouse(MouseEvent::Up, LeftButton, 0, at);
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
    record(std::move(line));
    if (m_eventHandler)
        m_eventHandler(event, args);
}

void HeadlessContainer::msgBox(std::string_view text, std::string_view /*title*/)
{
    record("msgbox " + quotedText(text));
    // The box's own message loop: reads that finished meanwhile arrive now.
    deliverFinished(m_downloader, m_control.get());
}

void HeadlessContainer::beep()
{
    record("beep");
}

void HeadlessContainer::showModal(const FormDescription& form)
{
    record("modal " + quotedText(form.caption));
    deliverFinished(m_downloader, m_control.get());
}

Status HeadlessContainer::asyncRead(std::string_view target, int32_t /*readType*/, std::string_view propertyName)
{
    return m_downloader.start(target, std::string(propertyName));
}

bool HeadlessContainer::pump(std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    deliverFinished(m_downloader, m_control.get());
    while (m_downloader.pending() > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= std::chrono::milliseconds::zero())
            return false;
        m_downloader.waitForCompletion(left);
        deliverFinished(m_downloader, m_control.get());
    }
    return true;
}

void HeadlessContainer::record(std::string line)
{
    m_lines.push_back(std::move(line));
    if (m_sink)
        m_sink(m_lines.back());
}

} // namespace stacklet
