// The public headless host: the headless container behind a small API, for
// programs outside this tree. Every line the container records goes to the
// program's notice handler (none are kept), and MenuItemClick to its click
// handler.

#include "stacklet/HeadlessHost.h"

#include "host/headless/HeadlessContainer.h"
#include "host/headless/HeadlessForms.h"

#include "stacklet/Events.h"

namespace stacklet {

class HeadlessHostPrivate {
public:
    HeadlessHostPrivate()
    {
        container.setEventHandler([this](DispId event, std::span<Variant> args) {
            int32_t group = 0;
            int32_t item = 0;
            if (event == Event::MenuItemClick && onItemClick && args.size() == 2 &&
                toLong(args[0], group) == DispStatus::Ok && toLong(args[1], item) == DispStatus::Ok)
                onItemClick(group, item);
        });
    }

    std::function<void(int32_t, int32_t)> onItemClick;
    std::function<void(std::string_view)> onNotice;
    std::vector<std::string> warnings;
    HeadlessContainer container{[this](const std::string& line) {
        if (onNotice)
            onNotice(line);
    }};
};

HeadlessHost::HeadlessHost() : d(std::make_unique<HeadlessHostPrivate>())
{
    newControl();
}

HeadlessHost::~HeadlessHost() = default;

Stacklet& HeadlessHost::control()
{
    // A form whose control could not be created leaves none: the host
    // never stays without one.
    if (!d->container.control())
        newControl();
    return *d->container.control();
}

Dispatch& HeadlessHost::dispatch()
{
    return control();
}

void HeadlessHost::newControl()
{
    d->container.newControl();
    d->warnings.clear();
    if (d->container.control())
        d->container.size(NewWidth, NewHeight);
}

Status HeadlessHost::loadForm(const std::string& path)
{
    // The form is read whole before the hosted control is replaced.
    Result<std::vector<std::string>> warnings = stacklet::loadForm(d->container, path);
    if (!warnings)
        return Error{warnings.error()};
    d->warnings = std::move(warnings).value();
    return {};
}

const std::vector<std::string>& HeadlessHost::formWarnings() const
{
    return d->warnings;
}

Status HeadlessHost::saveForm(const std::string& path)
{
    (void)control();
    return stacklet::saveForm(d->container, path);
}

Status HeadlessHost::writePng(const std::string& path)
{
    return savePng(control().pixels().menu, path);
}

Status HeadlessHost::size(int32_t width, int32_t height)
{
    if (Status bounded = checkControlSize(width, height, d->container.deviceScale()); !bounded)
        return bounded;
    (void)control();
    d->container.size(width, height);
    return {};
}

void HeadlessHost::setDeviceScale(int32_t scale)
{
    d->container.setDeviceScale(scale);
}

void HeadlessHost::click(int32_t x, int32_t y)
{
    (void)control();
    d->container.click(d->container.devicePoint(Point{x, y}));
}

void HeadlessHost::doubleClick(int32_t x, int32_t y)
{
    (void)control();
    d->container.doubleClick(d->container.devicePoint(Point{x, y}));
}

void HeadlessHost::mouse(MouseAction action, MouseButton button, int32_t x, int32_t y, KeyModifier modifiers)
{
    (void)control();
    d->container.mouse(action, int16_t(button), int16_t(modifiers), d->container.devicePoint(Point{x, y}));
}

void HeadlessHost::setOnItemClick(std::function<void(int32_t group, int32_t item)> handler)
{
    d->onItemClick = std::move(handler);
}

void HeadlessHost::setOnNotice(std::function<void(std::string_view line)> handler)
{
    d->onNotice = std::move(handler);
}

bool HeadlessHost::pump(std::chrono::milliseconds timeout)
{
    return d->container.pump(timeout);
}

} // namespace stacklet
