// Late binding by name with any value: gets, puts, puts by reference and
// calls of any member name (real ones in any case, and made-up ones) with
// values of every type. Each call returns a status, an unknown name says so,
// a property reads back as its declared type, and the control keeps its
// invariants after every call.

#include "ControlInvariants.h"
#include "FuzzSite.h"
#include "FuzzValues.h"

#include "stacklet/platform/Dispatch.h"

namespace stacklet::fuzz {
namespace {

constexpr int MaxCalls = 64;

const MemberInfo* memberNamed(std::string_view name)
{
    for (const MemberInfo& member : Stacklet::members())
        if (sameName(member.name, name))
            return &member;
    return nullptr;
}

void checkCall(Stacklet& control, FuzzedDataProvider& data)
{
    const std::string name = anyMemberName(data);
    const MemberInfo* member = memberNamed(name);
    const Variant value = anyValue(data);
    DispStatus status = DispStatus::Ok;
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: {
        Variant got;
        status = getProperty(control, name, got);
        if (member && member->kind == MemberKind::Property)
            require(status == DispStatus::Ok && got.type() == member->type, "a property reads as its type", name);
        break;
    }
    case 1:
        status = putProperty(control, name, value);
        break;
    case 2:
        status = putPropertyRef(control, name, value);
        break;
    default:
        status = callMethod(control, name);
        if (member && member->kind == MemberKind::Method)
            require(status == DispStatus::Ok, "a method runs", name);
        break;
    }
    require(member || status == DispStatus::UnknownName, "a name that is no member is unknown", name);
    checkControl(control);
}

} // namespace
} // namespace stacklet::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using namespace stacklet;
    FuzzedDataProvider data(bytes, size);
    fuzz::FuzzSite site;
    Stacklet& control = site.control();
    control.setClientSize(120, 300);
    control.UserControl_Resize();
    for (int call = 0; call < fuzz::MaxCalls && data.remaining_bytes() > 0; ++call)
        fuzz::checkCall(control, data);
    return 0;
}
