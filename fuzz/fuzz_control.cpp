// A control driven by a random sequence of what its users do: puts of any
// value, method calls, sizes, device scales, paints and exposes, mouse
// presses, moves and releases anywhere (also outside the surface), double
// clicks, keys, visibility and download completions carrying any bytes,
// under any name. The model's invariants are checked after every step, and
// every key ends within a bounded number of clicks.

#include "ControlInvariants.h"
#include "FuzzSite.h"
#include "FuzzValues.h"

#include "host/common/KeyboardNavigation.h"
#include "stacklet/platform/Dispatch.h"

namespace stacklet::fuzz {
namespace {

constexpr int MaxSteps = 128;
// Small surfaces keep a step fast; the sizes below 1 are kept on purpose.
constexpr int32_t MaxSide = 512;
constexpr int32_t Margin = 16;

float anyCoordinate(FuzzedDataProvider& data, int32_t side)
{
    if (data.ConsumeIntegralInRange(0, 15) == 0)
        return data.ConsumeFloatingPoint<float>();
    return float(data.ConsumeIntegralInRange<int32_t>(-Margin, side + Margin));
}

void mouse(Stacklet& control, FuzzSite& site, FuzzedDataProvider& data)
{
    PictureBox& surface = control.picMenu();
    const float x = anyCoordinate(data, surface.pixelWidth());
    const float y = anyCoordinate(data, surface.pixelHeight());
    const auto button = data.ConsumeIntegralInRange<int16_t>(0, 4);
    const auto shift = data.ConsumeIntegralInRange<int16_t>(0, 7);
    // Where the pointer is matters to code that asks the screen rather than the event.
    site.screen().setCursorPos(Point{int32_t(data.ConsumeIntegralInRange(-Margin, MaxSide)),
                                     int32_t(data.ConsumeIntegralInRange(-Margin, MaxSide))});
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        surface.fireMouseDown(button, shift, x, y);
        break;
    case 1:
        surface.fireMouseMove(button, shift, x, y);
        break;
    case 2:
        surface.fireMouseUp(button, shift, x, y);
        break;
    default: {
        // A left click, or a double click as a surface reports one.
        const bool twice = data.ConsumeBool();
        surface.fireMouseDown(1, 0, x, y);
        surface.fireMouseUp(1, 0, x, y);
        if (twice) {
            surface.fireDblClick();
            surface.fireMouseUp(1, 0, x, y);
        }
        break;
    }
    }
}

// A key as a container's keyboard takes it: the clicks it stands for, sent as
// the container sends them, in device pixels. The arrow clicks of a key are
// at most the items between the first shown item and the focused one (10),
// then one click on an item or a header.
void key(Stacklet& control, KeyboardNavigation& keys, FuzzedDataProvider& data)
{
    constexpr int MostClicks = 11;
    const auto which = NavigationKey(data.ConsumeIntegralInRange(0, int(NavigationKey::Letter)));
    const auto letter = char32_t(data.ConsumeIntegralInRange<uint32_t>(0, 0x17F));
    if (!keys.press(control, which, letter))
        return;
    for (int clicks = 0;; ++clicks) {
        const std::optional<Point> at = keys.nextClick(control);
        if (!at)
            return;
        require(clicks < MostClicks, "a key ends within its bound", numbers({int(which), clicks}));
        const int32_t scale = control.pixels().menu.scale();
        const auto x = float(int64_t(at->x) * scale);
        const auto y = float(int64_t(at->y) * scale);
        control.picMenu().fireMouseDown(MouseButtons::LeftButton, 0, x, y);
        control.picMenu().fireMouseUp(MouseButtons::LeftButton, 0, x, y);
    }
}

// A container's change of device scale, and the redraw it owes the control.
void deviceScale(Stacklet& control, FuzzedDataProvider& data)
{
    control.setDeviceScale(data.ConsumeIntegralInRange<int32_t>(0, Surface::MaxScale + 1));
    control.SetupCache();
    PictureBox& box = control.picMenu();
    box.surface().fill(box.surface().bounds(), box.resolve(box.BackColor()));
    control.UserControl_Paint();
}

// A completion for a read the control asked for, or under any name.
void completeRead(Stacklet& control, FuzzSite& site, FuzzedDataProvider& data)
{
    AsyncProperty property;
    std::vector<std::string>& reads = site.reads();
    if (!reads.empty() && data.ConsumeBool()) {
        const size_t which = data.ConsumeIntegralInRange<size_t>(0, reads.size() - 1);
        property.PropertyName = reads[which];
        reads.erase(reads.begin() + ptrdiff_t(which));
    } else {
        property.PropertyName = data.ConsumeRandomLengthString(MaxText);
    }
    if (data.ConsumeBool())
        property.Value = anyPicture(data);
    else
        property.Value = Error{"fuzz: the read failed"};
    control.UserControl_AsyncReadComplete(property);
}

void step(Stacklet& control, FuzzSite& site, KeyboardNavigation& keys, FuzzedDataProvider& data)
{
    switch (data.ConsumeIntegralInRange(0, 11)) {
    case 0:
    case 1:
        (void)putProperty(control, anyMemberName(data), anyValue(data));
        break;
    case 2:
        (void)putPropertyRef(control, anyMemberName(data), anyValue(data));
        break;
    case 3:
        (void)callMethod(control, anyMemberName(data));
        break;
    case 4:
        control.setClientSize(data.ConsumeIntegralInRange<int32_t>(-2, MaxSide),
                              data.ConsumeIntegralInRange<int32_t>(-2, MaxSide));
        control.UserControl_Resize();
        control.UserControl_Paint();
        break;
    case 5:
        control.UserControl_Paint();
        break;
    case 6:
        control.picMenu().firePaint();
        break;
    case 7:
        control.picMenu().setVisible(data.ConsumeBool());
        break;
    case 8:
        completeRead(control, site, data);
        break;
    case 9:
        key(control, keys, data);
        break;
    case 10:
        deviceScale(control, data);
        break;
    default:
        mouse(control, site, data);
        break;
    }
    checkControl(control);
}

} // namespace
} // namespace stacklet::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using namespace stacklet;
    FuzzedDataProvider data(bytes, size);
    fuzz::FuzzSite site;
    KeyboardNavigation keys;
    fuzz::checkControl(site.control());
    for (int steps = 0; steps < fuzz::MaxSteps && data.remaining_bytes() > 0; ++steps)
        fuzz::step(site.control(), site, keys, data);
    return 0;
}
