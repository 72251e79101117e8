// Late binding of the control's dispatch interface: every property and method
// by name and by DISPID, from the rows of ControlMembers. Values are converted
// to the member's type before the setter sees them.

#include "control/StackletPrivate.h"

#include "control/ControlMembers.h"

#include <vector>

namespace stacklet {

namespace {

const DispatchTable<StackletPrivate>& table()
{
    static const DispatchTable<StackletPrivate> Table{dispatchMembers()};
    return Table;
}

} // namespace

std::span<const MemberInfo> Stacklet::members()
{
    static const auto infos = [] {
        std::vector<MemberInfo> list;
        for (const auto& member : dispatchMembers())
            list.push_back(member.info);
        return list;
    }();
    return infos;
}

std::optional<DispId> StackletPrivate::idOfName(std::string_view name) const
{
    return table().idOfName(name);
}

DispStatus StackletPrivate::invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result)
{
    // A put may show a message box or call the container: stay alive through it.
    const auto keepAlive = shared_from_this();
    return table().invoke(*this, id, kind, args, result);
}

} // namespace stacklet
