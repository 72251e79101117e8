#pragma once
// The control's members and stored values, one row each, in the order of its
// dispatch interface: the properties (Properties.h) and the methods, then
// the two values the property bag keeps that no member exposes (the default
// item icon as "MenuItemIcon0", and AutoRedraw). Late binding, the type
// library, the property bag, PropertyChanged and the public property table
// all read these rows; the setters' logic stays in the control's files.

#include "stacklet/Properties.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace stacklet {

class StackletPrivate;

// Where WriteProperties writes an entry: before the groups, in each group,
// in each item of a group, or after the groups.
enum class BagPlace : uint8_t { None, Head, Group, Item, Tail };

// Which containers' bags hold an item entry: all, those that store
// pictures, or those that store the addresses pictures come from.
enum class BagCondition : uint8_t { Always, Pictures, Addresses };

// A stored default: a number (of the row's type), a text, a Boolean, no
// picture, or the control's default item icon.
struct StoredDefault {
    enum class Kind : uint8_t { Number, Text, Boolean, NoPicture, DefaultIcon };
    Kind kind{Kind::Number};
    int32_t number{0};
    std::string_view text{};
};

// A row's entry in the property bag.
struct BagEntry {
    BagPlace place{BagPlace::None};
    // Its place among the entries of the same BagPlace, from 1.
    uint8_t order{0};
    BagCondition condition{BagCondition::Always};
    StoredDefault writeDefault{};
    StoredDefault readDefault{};
    // The value written, when it is not the getter's (a group's own caption
    // and count, a value no member exposes).
    Variant (*written)(StackletPrivate&) = nullptr;
    // How ReadProperties applies the value, converted to the row's type:
    // into the field (the standard properties, read after the groups) or
    // through the setter (an item's entries, in the item loop). Null for
    // the entries the read's own steps take, in the order they give.
    void (*read)(StackletPrivate&, const Variant&) = nullptr;
};

struct MemberRow {
    // Null for a method and for a value no member exposes.
    std::optional<Property> property{};
    // A value no member exposes has a name (its key) and a type only.
    bool member{true};
    MemberInfo info{};
    Variant (*get)(StackletPrivate&) = nullptr;
    void (*put)(StackletPrivate&, const Variant&) = nullptr;
    DispStatus (*putRef)(StackletPrivate&, const Variant&) = nullptr;
    void (*call)(StackletPrivate&) = nullptr;
    BagEntry bag{};
    std::string_view page{};
};

// Every row, members first in the interface's order.
[[nodiscard]] std::span<const MemberRow> memberRows();
[[nodiscard]] const MemberRow& rowOf(Property property);
// The row stored under `key`, which must be one of the table's.
[[nodiscard]] const MemberRow& storedRow(std::string_view key);
// The rows of one BagPlace in the order WriteProperties writes them.
[[nodiscard]] std::span<const MemberRow* const> bagRows(BagPlace place);
// The row's key in the property bag for group g and item i (those its place
// does not use are ignored).
[[nodiscard]] std::string bagKeyOf(const MemberRow& row, int32_t g, int32_t i);
// The default as a Variant of the row's type, for `control`.
[[nodiscard]] Variant defaultValue(const MemberRow& row, const StoredDefault& stored, const StackletPrivate& control);
// The late-bound members, as DispatchTable takes them.
[[nodiscard]] std::span<const DispatchMember<StackletPrivate>> dispatchMembers();

} // namespace stacklet
