/*
 * Converts the value in a Variant to another of the runtime's types. Numbers and Boolean go
 * through numericValue, which reduces the value to a double, and each target then applies its own
 * rounding or range check. toText and toPicture look at the held type directly. convertTo chooses
 * the conversion by a VarType known only at run time. A conversion that fails returns TypeMismatch
 * or Overflow and leaves `out` as it was.
 */
#include "platform/runtime/DecimalText.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Variant.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

namespace stacklet {

namespace {

// The value as every numeric conversion sees it: Empty is 0, True is -1, a
// text must be a decimal number in a double's range.
DispStatus numericValue(const Variant& value, double& out)
{
    switch (value.type()) {
    case VarType::Empty:
        out = 0;
        return DispStatus::Ok;
    case VarType::Boolean:
        out = *value.get<bool>() ? -1.0 : 0.0;
        return DispStatus::Ok;
    case VarType::Integer:
        out = *value.get<int16_t>();
        return DispStatus::Ok;
    case VarType::Long:
        out = *value.get<int32_t>();
        return DispStatus::Ok;
    case VarType::Single:
        out = *value.get<float>();
        return DispStatus::Ok;
    case VarType::Double:
        out = *value.get<double>();
        return DispStatus::Ok;
    case VarType::String: {
        // "abc" and an empty text are no numbers and give TypeMismatch, although Empty itself is
        // 0. "1e400" reads as infinity and gives Overflow, while "1e-400" reads as 0 and is
        // accepted.
        const std::optional<double> number = parseNumberText(*value.get<std::string>());
        if (!number)
            return DispStatus::TypeMismatch;
        if (std::isinf(*number))
            return DispStatus::Overflow;
        out = *number;
        return DispStatus::Ok;
    }
    case VarType::Picture:
    case VarType::Object:
        break;
    }
    return DispStatus::TypeMismatch;
}

template <typename Whole>
DispStatus toWhole(const Variant& value, Whole& out)
{
    double number = 0;
    if (DispStatus status = numericValue(value, number); status != DispStatus::Ok)
        return status;
    const double rounded = roundHalfEven(number);
    // Negated so that NaN fails it too.
    if (!(rounded >= double(std::numeric_limits<Whole>::min()) && rounded <= double(std::numeric_limits<Whole>::max())))
        return DispStatus::Overflow;
    // Converting a double outside the target's range is undefined in C++, so the cast must stay
    // behind the check.
    out = Whole(rounded);
    return DispStatus::Ok;
}

// The shortest text that reads back as the same value: 2.5 is "2.5", 3 is "3".
template <typename Float>
std::string shortestText(Float value)
{
    // -0 would print as "-0"; the runtime shows 0 without a sign.
    if (value == 0)
        value = 0;
    // The longest shortest form of a double has 24 characters, such as -2.2250738585072014e-308.
    // to_chars chooses exponent notation where that is shorter, so 1e100 gives "1e+100".
    char buffer[64];
    const std::to_chars_result written = std::to_chars(std::begin(buffer), std::end(buffer), value);
    assert(written.ec == std::errc());
    return std::string(buffer, written.ptr);
}

// Converts into a local T and assigns `out` only on success, so `value` and `out` may be the same
// Variant. T also decides which type the new Variant holds.
template <typename T, typename Convert>
DispStatus convertAs(const Variant& value, Variant& out, Convert convert)
{
    T converted{};
    const DispStatus status = convert(value, converted);
    if (status == DispStatus::Ok)
        out = Variant(std::move(converted));
    return status;
}

} // namespace

// The words True and False are tried first, with blanks around them allowed; other text must be a
// number, so "0" is False, "2" is True and "yes" is a TypeMismatch. A NaN counts as True, being
// unequal to 0.
DispStatus toBoolean(const Variant& value, bool& out)
{
    if (const std::string* text = value.get<std::string>()) {
        const std::string_view word = trimBlanks(*text);
        if (sameName(word, "True") || sameName(word, "False")) {
            out = sameName(word, "True");
            return DispStatus::Ok;
        }
    }
    double number = 0;
    const DispStatus status = numericValue(value, number);
    if (status == DispStatus::Ok)
        out = number != 0;
    return status;
}

DispStatus toInteger(const Variant& value, int16_t& out) { return toWhole(value, out); }

DispStatus toLong(const Variant& value, int32_t& out) { return toWhole(value, out); }

DispStatus toSingle(const Variant& value, float& out)
{
    double number = 0;
    if (DispStatus status = numericValue(value, number); status != DispStatus::Ok)
        return status;
    // Infinities and NaN held by a Double carry over; finite values must fit.
    if (std::isfinite(number) && std::fabs(number) > double(std::numeric_limits<float>::max()))
        return DispStatus::Overflow;
    // Precision may be lost here without an error: 0.1 becomes the nearest float, and 1e-60
    // becomes 0.
    out = float(number);
    return DispStatus::Ok;
}

DispStatus toDouble(const Variant& value, double& out) { return numericValue(value, out); }

DispStatus toText(const Variant& value, std::string& out)
{
    switch (value.type()) {
    case VarType::Empty:
        out.clear();
        return DispStatus::Ok;
    case VarType::Boolean:
        out = *value.get<bool>() ? "True" : "False";
        return DispStatus::Ok;
    case VarType::Integer:
        out = std::to_string(*value.get<int16_t>());
        return DispStatus::Ok;
    case VarType::Long:
        out = std::to_string(*value.get<int32_t>());
        return DispStatus::Ok;
    case VarType::Single:
        // Formatted as a float and not widened first: 0.1 held as Single gives "0.1", but as a
        // double it would give "0.10000000149011612".
        out = shortestText(*value.get<float>());
        return DispStatus::Ok;
    case VarType::Double:
        out = shortestText(*value.get<double>());
        return DispStatus::Ok;
    case VarType::String:
        out = *value.get<std::string>();
        return DispStatus::Ok;
    case VarType::Picture:
    case VarType::Object:
        break;
    }
    return DispStatus::TypeMismatch;
}

DispStatus toPicture(const Variant& value, Picture& out)
{
    if (const Picture* picture = value.get<Picture>()) {
        out = *picture;
        return DispStatus::Ok;
    }
    // Nothing of any object kind is also the empty picture reference.
    if (value.type() == VarType::Object && value.isNothing()) {
        out = Picture();
        return DispStatus::Ok;
    }
    return DispStatus::TypeMismatch;
}

DispStatus convertTo(const Variant& value, VarType type, Variant& out)
{
    switch (type) {
    case VarType::Boolean:
        return convertAs<bool>(value, out, toBoolean);
    case VarType::Integer:
        return convertAs<int16_t>(value, out, toInteger);
    case VarType::Long:
        return convertAs<int32_t>(value, out, toLong);
    case VarType::Single:
        return convertAs<float>(value, out, toSingle);
    case VarType::Double:
        return convertAs<double>(value, out, toDouble);
    case VarType::String:
        return convertAs<std::string>(value, out, toText);
    case VarType::Picture:
        return convertAs<Picture>(value, out, toPicture);
    case VarType::Object:
        // Any object reference, Nothing included, passes unchanged.
        if (value.type() != VarType::Picture && value.type() != VarType::Object)
            return DispStatus::TypeMismatch;
        // The copy keeps its own type, so a caller that asks for Object may get a Variant of type
        // Picture.
        out = value;
        return DispStatus::Ok;
    // Nothing converts to Empty, not even a value that is Empty already.
    case VarType::Empty:
        break;
    }
    return DispStatus::TypeMismatch;
}

} // namespace stacklet
