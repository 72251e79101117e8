#pragma once
// Late binding: objects answer "id of name" and "invoke by id" with Variants.
//
// DispatchTable turns a static table of members into that interface for a C++
// class: it finds members by name (case-insensitively) or id, converts a put's
// value to the property's type before the typed setter sees it (so a text "3"
// puts a Long, "abc" fails with TypeMismatch and the setter never runs), and
// checks the access asked for.

#include "stacklet/Export.h"
#include "stacklet/platform/Variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace stacklet {

// A late-bound member's id (DISPID).
using DispId = int32_t;

// What a late-bound call does with a member: call it, read it, set it, or set it by reference.
enum class InvokeKind { Method, PropertyGet, PropertyPut, PropertyPutRef };
// Whether a member is a property or a method.
enum class MemberKind { Property, Method };

// A late-bound member as the type library describes it.
struct STACKLET_EXPORT MemberInfo {
    // The name; calls find it ignoring case.
    std::string_view name;
    // Its DISPID.
    DispId id;
    // Property or method.
    MemberKind kind;
    VarType type; // a property's type; a method's result type (Empty for none)
    // The one-line help text the type library gives it.
    std::string_view help;
};

// An object reachable by late binding: members by name and DISPID.
class STACKLET_EXPORT Dispatch {
public:
    virtual ~Dispatch() = default;
    // The DISPID of the member of that name (ignoring case); nothing when there is none.
    [[nodiscard]] virtual std::optional<DispId> idOfName(std::string_view name) const = 0;
    // `args` are the call's arguments; a put has the new value as its only argument.
    virtual DispStatus invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result) = 0;
};

// Calls by name, for hosts, pages and scripts.
// Reads property `name` into `out`.
STACKLET_EXPORT DispStatus getProperty(Dispatch& object, std::string_view name, Variant& out);
// Sets property `name`; the value is converted to the property's type first.
STACKLET_EXPORT DispStatus putProperty(Dispatch& object, std::string_view name, const Variant& value);
// Sets object property `name` by reference.
STACKLET_EXPORT DispStatus putPropertyRef(Dispatch& object, std::string_view name, const Variant& value);
// Calls method `name` without arguments; `result`, when given, receives its result.
STACKLET_EXPORT DispStatus callMethod(Dispatch& object, std::string_view name, Variant* result = nullptr);

// One row of a DispatchTable: the member and the functions that get, put or call it on a T.
template <typename T>
struct DispatchMember {
    // The member as the type library describes it.
    MemberInfo info;
    // Reads the property; null for a method or a write-only property.
    Variant (*get)(T&) = nullptr;
    // Receives the value already converted to info.type.
    void (*put)(T&, const Variant&) = nullptr;
    // Set by reference (object properties); receives the converted value as
    // well, and may refuse the object (Failed).
    DispStatus (*putRef)(T&, const Variant&) = nullptr;
    // Runs the method; null for a property.
    void (*call)(T&) = nullptr;
};

// Dispatch for a C++ class T from a static table of its members.
template <typename T>
class DispatchTable {
public:
    // A table over `members`, which must outlive it (a static array).
    constexpr explicit DispatchTable(std::span<const DispatchMember<T>> members) : m_members(members) {}

    // The table's rows.
    [[nodiscard]] std::span<const DispatchMember<T>> members() const { return m_members; }
    // The id of the member of that name, ignoring case; nothing when there is none.
    [[nodiscard]] std::optional<DispId> idOfName(std::string_view name) const;
    // The row of `id`, or null.
    [[nodiscard]] const DispatchMember<T>* find(DispId id) const;
    // Calls member `id` of `object` as `kind` asks: UnknownName for an unknown id,
    // NotSupported for an access the member lacks, BadParamCount unless a call or
    // get has no argument and a put has one. A put's value is converted to the
    // member's type before the setter runs.
    DispStatus invoke(T& object, DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result) const;

private:
    std::span<const DispatchMember<T>> m_members;
};

// Case-insensitive comparison of ASCII member names.
[[nodiscard]] STACKLET_EXPORT bool sameName(std::string_view a, std::string_view b);

template <typename T>
std::optional<DispId> DispatchTable<T>::idOfName(std::string_view name) const
{
    for (const auto& member : m_members)
        if (sameName(member.info.name, name))
            return member.info.id;
    return std::nullopt;
}

template <typename T>
const DispatchMember<T>* DispatchTable<T>::find(DispId id) const
{
    for (const auto& member : m_members)
        if (member.info.id == id)
            return &member;
    return nullptr;
}

template <typename T>
DispStatus DispatchTable<T>::invoke(T& object, DispId id, InvokeKind kind, std::span<const Variant> args,
                                    Variant* result) const
{
    const DispatchMember<T>* member = find(id);
    if (!member)
        return DispStatus::UnknownName;
    switch (kind) {
    case InvokeKind::Method:
        if (member->info.kind != MemberKind::Method || !member->call)
            return DispStatus::NotSupported;
        if (!args.empty())
            return DispStatus::BadParamCount;
        member->call(object);
        if (result)
            *result = Variant();
        return DispStatus::Ok;
    case InvokeKind::PropertyGet:
        if (!member->get)
            return DispStatus::NotSupported;
        if (!args.empty())
            return DispStatus::BadParamCount;
        if (result)
            *result = member->get(object);
        return DispStatus::Ok;
    case InvokeKind::PropertyPut:
    case InvokeKind::PropertyPutRef: {
        if (kind == InvokeKind::PropertyPut ? !member->put : !member->putRef)
            return DispStatus::NotSupported;
        if (args.size() != 1)
            return DispStatus::BadParamCount;
        Variant converted;
        if (DispStatus status = convertTo(args[0], member->info.type, converted); status != DispStatus::Ok)
            return status;
        if (kind == InvokeKind::PropertyPutRef)
            return member->putRef(object, converted);
        member->put(object, converted);
        return DispStatus::Ok;
    }
    }
    return DispStatus::NotSupported;
}

} // namespace stacklet
