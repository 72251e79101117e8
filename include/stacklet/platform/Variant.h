#pragma once
// Variants: the values of late-bound calls and property bags, with the
// runtime's conversions.
//
// Conversions follow the runtime's rules where the control relies on them:
// text converts to a number only when it is a decimal number with optional
// blanks around it ("12", " 3 ", "-4", "2.5"); floating values round to the
// nearest whole number with ties to even; a value out of the target's range is
// an overflow; Boolean True is -1 as a number and any non-zero number is True.

#include "stacklet/Export.h"
#include "stacklet/platform/Picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace stacklet {

class Dispatch;

// Outcome of a late-bound call or a conversion.
enum class DispStatus {
    // Succeeded.
    Ok,
    TypeMismatch,   // the value cannot be converted to the type asked for
    Overflow,       // the value is out of the type's range
    UnknownName,    // no member of that name or id
    BadParamCount,  // wrong number of arguments
    NotSupported,   // the member has no such access (a put to a read-only property, a call of a property)
    Failed,         // the member itself failed
};
// A short lower-case description, for messages: "type mismatch".
[[nodiscard]] STACKLET_EXPORT std::string_view statusText(DispStatus status);

// What a Variant holds; Integer is 16 bits, Long 32, Single a float.
enum class VarType { Empty, Boolean, Integer, Long, Single, Double, String, Picture, Object };
// The type's name as the runtime spells it: "Long".
[[nodiscard]] STACKLET_EXPORT std::string_view typeName(VarType type);

// A late-bound value: empty, Boolean, Integer, Long, Single, Double, String, Picture or object.
class STACKLET_EXPORT Variant {
public:
    Variant() = default; // Empty
    // A Boolean, Integer (int16_t), Long (int32_t), Single, Double, String, Picture
    // or Object (a Dispatch pointer).
    Variant(bool value) : m_value(value) {}
    Variant(int16_t value) : m_value(value) {}
    Variant(int32_t value) : m_value(value) {}
    Variant(float value) : m_value(value) {}
    Variant(double value) : m_value(value) {}
    Variant(std::string value) : m_value(std::move(value)) {}
    Variant(const char* value) : m_value(std::string(value)) {}
    Variant(stacklet::Picture value) : m_value(std::move(value)) {}
    Variant(std::shared_ptr<Dispatch> value) : m_value(std::move(value)) {}

    // The empty object reference.
    [[nodiscard]] static Variant nothing() { return Variant(std::shared_ptr<Dispatch>()); }

    // What it holds; isEmpty for Empty.
    [[nodiscard]] VarType type() const { return VarType(m_value.index()); }
    [[nodiscard]] bool isEmpty() const { return type() == VarType::Empty; }
    // An object reference (picture or other) that refers to nothing.
    [[nodiscard]] bool isNothing() const;

    // Direct access for a Variant known to hold that type.
    template <typename T>
    [[nodiscard]] const T* get() const { return std::get_if<T>(&m_value); }

private:
    std::variant<std::monostate, bool, int16_t, int32_t, float, double, std::string, stacklet::Picture,
                 std::shared_ptr<Dispatch>>
        m_value;
};

// Conversions to the types of properties and bag entries.
[[nodiscard]] STACKLET_EXPORT DispStatus toBoolean(const Variant& value, bool& out);
[[nodiscard]] STACKLET_EXPORT DispStatus toInteger(const Variant& value, int16_t& out);
[[nodiscard]] STACKLET_EXPORT DispStatus toLong(const Variant& value, int32_t& out);
[[nodiscard]] STACKLET_EXPORT DispStatus toSingle(const Variant& value, float& out);
[[nodiscard]] STACKLET_EXPORT DispStatus toDouble(const Variant& value, double& out);
// Numbers as decimal text, Booleans "True"/"False".
[[nodiscard]] STACKLET_EXPORT DispStatus toText(const Variant& value, std::string& out);
[[nodiscard]] STACKLET_EXPORT DispStatus toPicture(const Variant& value, Picture& out); // a picture reference or Nothing
// Converts to `type`; Empty and Object are not conversion targets.
[[nodiscard]] STACKLET_EXPORT DispStatus convertTo(const Variant& value, VarType type, Variant& out);

// The runtime's Val: the number at the start of the text (blanks skipped,
// an optional sign, digits, an optional fraction); 0 when there is none.
[[nodiscard]] STACKLET_EXPORT double Val(std::string_view text);
// Nearest whole number, ties to even.
[[nodiscard]] STACKLET_EXPORT double roundHalfEven(double value);
[[nodiscard]] STACKLET_EXPORT int32_t nearest(double value); // roundHalfEven clamped to the 32-bit range

// Loose equality as the property bag applies it to leave out defaults:
// numbers (and Booleans) by value across their types, texts by content,
// pictures and objects by reference; Empty equals only Empty.
[[nodiscard]] STACKLET_EXPORT bool sameValue(const Variant& a, const Variant& b);

} // namespace stacklet
