// A control driven by a random sequence of what its users do: puts of any
// value, method calls, sizes, paints and exposes, mouse presses, moves and
// releases anywhere (also outside the surface), double clicks, visibility
// and download completions carrying any bytes, under any name. The model's
// invariants are checked after every step.

#include "ControlInvariants.h"
#include "FuzzSite.h"
#include "FuzzValues.h"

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

void step(Stacklet& control, FuzzSite& site, FuzzedDataProvider& data)
{
    switch (data.ConsumeIntegralInRange(0, 9)) {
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
    fuzz::checkControl(site.control());
    for (int steps = 0; steps < fuzz::MaxSteps && data.remaining_bytes() > 0; ++steps)
        fuzz::step(site.control(), site, data);
    return 0;
}
