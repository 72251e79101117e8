/*
 * Gives statuses and types their names and decides when two Variants are equal. sameValue works by
 * type: Empty equals only Empty, numbers compare by value across their types, strings byte for
 * byte, and pictures and objects through sameReference. Any other pairing is unequal without
 * conversion, so the string "1" differs from the number 1.
 */
#include "stacklet/platform/Variant.h"

#include <array>
#include <cassert>

namespace stacklet {

namespace {

constexpr std::array<std::string_view, 7> StatusTexts{
    "ok", "type mismatch", "overflow", "unknown name", "wrong number of arguments", "not supported", "failed",
};
// The enum value is the index, so the entries must follow the enum's order; this check catches a
// wrong count, not swapped entries.
static_assert(StatusTexts.size() == size_t(DispStatus::Failed) + 1);

constexpr std::array<std::string_view, 9> TypeNames{
    "Empty", "Boolean", "Integer", "Long", "Single", "Double", "String", "Picture", "Object",
};
static_assert(TypeNames.size() == size_t(VarType::Object) + 1);

bool isNumber(VarType type) { return type >= VarType::Boolean && type <= VarType::Double; }

bool isObjectKind(VarType type) { return type == VarType::Picture || type == VarType::Object; }

bool sameReference(const Variant& a, const Variant& b)
{
    // Nothing is one value whichever kind of reference holds it.
    if (a.isNothing() || b.isNothing())
        return a.isNothing() && b.isNothing();
    // Past this check both sides hold the same kind, which the unchecked dereferences of b below
    // depend on.
    if (a.type() != b.type())
        return false;
    if (const Picture* picture = a.get<Picture>())
        return *picture == *b.get<Picture>();
    return *a.get<std::shared_ptr<Dispatch>>() == *b.get<std::shared_ptr<Dispatch>>();
}

} // namespace

std::string_view statusText(DispStatus status)
{
    assert(size_t(status) < StatusTexts.size());
    return StatusTexts[size_t(status)];
}

std::string_view typeName(VarType type)
{
    assert(size_t(type) < TypeNames.size());
    return TypeNames[size_t(type)];
}

bool Variant::isNothing() const
{
    if (const Picture* picture = get<Picture>())
        return picture->isNothing();
    if (const auto* object = get<std::shared_ptr<Dispatch>>())
        return !*object;
    return false;
}

bool sameValue(const Variant& a, const Variant& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    if (isNumber(a.type()) && isNumber(b.type())) {
        double x = 0;
        double y = 0;
        // Converted outside the assert because x and y must be filled even where asserts are
        // compiled out.
        [[maybe_unused]] const bool converted = toDouble(a, x) == DispStatus::Ok && toDouble(b, y) == DispStatus::Ok;
        assert(converted);
        return x == y;
    }
    if (a.type() == VarType::String && b.type() == VarType::String)
        return *a.get<std::string>() == *b.get<std::string>();
    if (isObjectKind(a.type()) && isObjectKind(b.type()))
        return sameReference(a, b);
    return false;
}

} // namespace stacklet
