/*
 * Answers a control's late-bound calls on its container's extender object. A name is first turned
 * into an id, and a call with that id is then answered by its kind; a put by reference reports the
 * container's picture setting through its status alone.
 */
#include "host/common/ContainerExtender.h"

namespace stacklet {

std::optional<DispId> ContainerExtender::idOfName(std::string_view name) const
{
    if (sameName(name, "Parent"))
        return ParentId;
    return std::nullopt;
}

DispStatus ContainerExtender::invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result)
{
    if (id != ParentId)
        return DispStatus::UnknownName;
    switch (kind) {
    case InvokeKind::PropertyGet:
        if (!args.empty())
            return DispStatus::BadParamCount;
        // A caller that wants only the status may pass no result.
        if (result)
            *result = Variant::nothing();
        return DispStatus::Ok;
    case InvokeKind::PropertyPutRef:
        if (args.size() != 1)
            return DispStatus::BadParamCount;
        // The value is not kept: the answer is all the control asks for.
        return m_storesPictures ? DispStatus::Ok : DispStatus::Failed;
    case InvokeKind::PropertyPut:
    case InvokeKind::Method:
        return DispStatus::NotSupported;
    }
    return DispStatus::NotSupported;
}

} // namespace stacklet
