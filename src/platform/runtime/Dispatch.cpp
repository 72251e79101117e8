/*
 * Late-bound member access: the object itself turns the name into an id, then is invoked with that
 * id and a kind telling reads, puts, reference puts and method calls apart. An unknown name ends
 * the call before invoke; otherwise invoke's own status is returned unchanged.
 */
#include "stacklet/platform/Dispatch.h"

#include <algorithm>

namespace stacklet {

namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

DispStatus invokeByName(Dispatch& object, std::string_view name, InvokeKind kind, std::span<const Variant> args,
                        Variant* result)
{
    const std::optional<DispId> id = object.idOfName(name);
    if (!id)
        return DispStatus::UnknownName;
    return object.invoke(*id, kind, args, result);
}

} // namespace

bool sameName(std::string_view a, std::string_view b)
{
    // The four-iterator form also compares lengths, so "Cap" does not match "Caption". Only A to Z
    // fold; other bytes must be equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

DispStatus getProperty(Dispatch& object, std::string_view name, Variant& out)
{
    return invokeByName(object, name, InvokeKind::PropertyGet, {}, &out);
}

DispStatus putProperty(Dispatch& object, std::string_view name, const Variant& value)
{
    return invokeByName(object, name, InvokeKind::PropertyPut, std::span(&value, 1), nullptr);
}

DispStatus putPropertyRef(Dispatch& object, std::string_view name, const Variant& value)
{
    return invokeByName(object, name, InvokeKind::PropertyPutRef, std::span(&value, 1), nullptr);
}

DispStatus callMethod(Dispatch& object, std::string_view name, Variant* result)
{
    return invokeByName(object, name, InvokeKind::Method, {}, result);
}

} // namespace stacklet
