#include "host/common/qt/HostedControl.h"

#include "host/common/ControlCreation.h"
#include "host/common/ControlView.h"
#include "host/common/qt/MouseValues.h"
#include "host/common/qt/SurfaceImage.h"

#include "stacklet/Form.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/ScaledDraw.h"

#include <QRegion>

#include <algorithm>
#include <cstdlib>

namespace stacklet {

HostedControl::HostedControl(HostingView& view, ControlSites& sites, Screen& screen, QObject* owner)
    : m_view(view), m_sites(sites), m_screen(screen), m_pacer(view, owner),
      m_keyboard([&view](const QRect& area) { view.update(area); }, [this] { return m_control.get(); },
                 [this](Point at) { sendClick(at); })
{
}

void HostedControl::adopt(std::shared_ptr<Stacklet> control)
{
    PictureBox& surface = control->picMenu();
    surface.hWnd()->setScreen(&m_screen);
    m_pacer.watch(surface.surface());
    control->setColors(&m_colors);
    control->setTextRendering(textRendering());
    control->setDeviceScale(deviceScale());
    // As Qt draws an icon larger than its pixmap: smoothed.
    control->setDeviceEnlargement(Enlargement::Smooth);
    m_sites.current()->bind(control);
    m_control = std::move(control);
    m_view.hostedChanged(m_control.get());
    syncScreenOrigin();
}

void HostedControl::release()
{
    m_sites.cancelCurrent();
    if (!m_control)
        return;
    // A caller further up may still hold the control for the end of its
    // call: from now on what it draws no longer reaches this container.
    PictureBox& surface = m_control->picMenu();
    AnimationPacer::unwatch(surface.surface());
    surface.hWnd()->setScreen(nullptr);
    m_control->setColors(nullptr);
    m_control.reset();
    m_pacer.reset();
    m_view.hostedChanged(nullptr);
    m_view.update(QRect(QPoint(0, 0), m_view.containerSize()));
}

Status HostedControl::hostNew(QSize size)
{
    return host(ControlClassName, "Stacklet1", size, [](Stacklet& control) { control.UserControl_InitProperties(); });
}

Status HostedControl::host(std::string_view className, std::string name, QSize size,
                           const std::function<void(Stacklet&)>& initialise)
{
    release();
    Result<std::shared_ptr<Stacklet>> created = createControl(m_sites.fresh(), className);
    if (!created)
        return Error{created.error()};
    m_controlName = std::move(name);
    adopt(std::move(created).value());
    const auto control = m_control;
    m_view.initialising(true);
    initialise(*control);
    m_view.initialising(false);
    if (m_control == control)
        sizeContainerAndControl(size);
    m_pacer.reset();
    m_view.hostingDone();
    return {};
}

std::shared_ptr<Stacklet> HostedControl::ensureControl()
{
    if (!m_control) {
        const QSize size = m_view.containerSize();
        (void)hostNew(size.isEmpty() ? UnsizedControl : size);
    }
    return m_control;
}

void HostedControl::sizeContainerAndControl(QSize size)
{
    // A shown container sizes its control when its own size changes; a
    // hidden one may hear of it only later, and its control needs the size now.
    m_view.takeSize(size);
    Stacklet* control = m_control.get();
    if (control && QSize(control->clientWidth(), control->clientHeight()) != size)
        sizeControl(size);
}

void HostedControl::sizeControl(QSize size)
{
    const auto control = m_control;
    if (!control)
        return;
    control->setClientSize(size.width(), size.height());
    control->UserControl_Resize();
    if (m_control != control)
        return;
    exposeSurface(*control);
}

void HostedControl::exposeSurface(Stacklet& control)
{
    // A window system expose: the surface erased to its back colour (a fill,
    // not Cls, so the pen stays where it was), then the surface's Paint.
    PictureBox& box = control.picMenu();
    box.surface().fill(box.surface().bounds(), box.resolve(box.BackColor()));
    box.firePaint();
    // What the pacer saw of it is one frame: the whole container, now.
    m_pacer.reset();
    m_view.update(QRegion(QRect(QPoint(0, 0), m_view.containerSize())) + logicalRect(box.surface()));
}

void HostedControl::syncScreenOrigin()
{
    if (!m_control)
        return;
    PictureBox& box = m_control->picMenu();
    box.hWnd()->setScreenOrigin(devicePoint(box, m_view.toGlobal(QPoint(0, 0))));
}

void HostedControl::deliverButton(Press press, const QMouseEvent& event)
{
    const MouseButton button = mouseButton(event.button());
    const auto control = m_control;
    if (button == MouseButton::None || !control)
        return;
    // A press needs its picture at once; a release is drawn after what the press began.
    if (press == Press::Down)
        m_pacer.gestureStarted();
    // An ancestor may have moved since the last event; a double click reads it.
    syncScreenOrigin();
    const QPointF at = event.position();
    control->mouse(MouseEvent{press == Press::Down ? MouseAction::Press : MouseAction::Release, button,
                              keyModifiers(event.modifiers()), float(at.x()), float(at.y())});
}

void HostedControl::moveMouse(QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    const auto control = m_control;
    if (!control)
        return;
    syncScreenOrigin();
    control->mouse(
        MouseEvent{MouseAction::Move, mouseButtons(buttons), keyModifiers(modifiers), float(at.x()), float(at.y())});
}

void HostedControl::doubleClick(const QMouseEvent& event)
{
    // Qt reports a double click as press, release, double click, release;
    // the surface reports the second press of a left double click only as
    // its DblClick notification, which reads the pointer back through the
    // screen, as the control's handler does. Other buttons have none: a
    // press it is.
    if (event.button() != Qt::LeftButton) {
        deliverButton(Press::Down, event);
        return;
    }
    const auto control = m_control;
    if (!control)
        return;
    m_pacer.gestureStarted();
    syncScreenOrigin();
    control->picMenu().fireDblClick();
}

void HostedControl::sendClick(Point at)
{
    const auto control = m_control;
    if (!control)
        return;
    m_pacer.gestureStarted();
    syncScreenOrigin();
    // `at` is a logical point of the control's model.
    const auto x = float(at.x);
    const auto y = float(at.y);
    control->mouse(MouseEvent{MouseAction::Press, MouseButton::Left, KeyModifier::None, x, y});
    if (m_control == control)
        control->mouse(MouseEvent{MouseAction::Release, MouseButton::Left, KeyModifier::None, x, y});
}

void HostedControl::movePointerAway()
{
    // A container tells its control the pointer went as a move to a point
    // outside it: the hover border is drawn away, a pressed arrow pops up.
    const auto control = m_control;
    if (!control)
        return;
    control->mouse(MouseEvent{MouseAction::Move, MouseButton::None, KeyModifier::None, -1.0f, -1.0f});
}

bool HostedControl::wheel(const QWheelEvent& event)
{
    const int notches = m_wheel.take(event);
    return notches == 0 || scrollByNotches(notches);
}

bool HostedControl::scrollByNotches(int notches)
{
    // Each notch is a click on the arrow of its direction, while it is shown:
    // the same scroll, animation and pixels, and no event. Where no arrow is
    // shown the turn does nothing.
    const view::ArrowKind kind = notches > 0 ? view::ArrowKind::Up : view::ArrowKind::Down;
    bool scrolled = false;
    for (int left = std::abs(notches); left > 0; --left) {
        const auto control = m_control;
        const view::ArrowView arrow = control ? view::arrow(*control, kind) : view::ArrowView{};
        if (!arrow.displayed)
            break;
        sendClick(Point{(arrow.rect.left + arrow.rect.right) / 2, (arrow.rect.top + arrow.rect.bottom) / 2});
        scrolled = true;
    }
    return scrolled;
}

void HostedControl::setColors(const SystemColors& colors, bool followsPalette)
{
    m_followsPalette = followsPalette;
    m_colors = colors;
    restyle();
}

void HostedControl::restyle()
{
    const auto control = m_control;
    if (!control)
        return;
    control->setTextRendering(textRendering());
    control->SetupCache();
    if (m_control == control)
        exposeSurface(*control);
}

TextRendering HostedControl::textRendering() const
{
    if (m_textRendering)
        return *m_textRendering;
    // As Qt draws the container's font: smooth unless the desktop's font
    // settings or the font itself turn anti-aliasing off.
    return m_view.smoothsText() ? TextRendering::Smooth : TextRendering::Monochrome;
}

void HostedControl::setTextRendering(std::optional<TextRendering> rendering)
{
    m_textRendering = rendering;
    restyle();
}

int32_t HostedControl::deviceScale() const
{
    return m_deviceScaleOverride > 0 ? m_deviceScaleOverride : m_view.screenScale();
}

void HostedControl::setDeviceScaleOverride(int32_t scale)
{
    m_deviceScaleOverride = std::clamp(scale, 0, int32_t(Surface::MaxScale));
    matchDeviceScale();
}

void HostedControl::matchDeviceScale()
{
    const auto control = m_control;
    if (!control || control->picMenu().surface().scale() == deviceScale())
        return;
    control->setDeviceScale(deviceScale());
    restyle();
}

} // namespace stacklet
