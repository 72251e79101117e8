/*
 * Turns a variant into one piece of scenario text, with the stored type choosing the form. Text
 * goes through quotedText(), which also serves callers that hold a plain string.
 */
#include "host/headless/ValueText.h"

#include <cassert>
#include <charconv>

namespace stacklet {

namespace {

// The shortest text that reads back as the same floating value.
template <typename Float>
std::string floatText(Float value)
{
    char buffer[32];
    // No terminating null is written, so the string is built up to the returned end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // A double's shortest form needs at most 24 characters.
    assert(error == std::errc());
    return std::string(buffer, end);
}

std::string pictureText(const Picture& picture)
{
    if (picture.isNothing())
        return "nothing";
    return "picture " + std::to_string(picture.width()) + " " + std::to_string(picture.height());
}

} // namespace

std::string quotedText(std::string_view text)
{
    std::string quoted;
    // Room for the two quotes; escapes may still make it grow.
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        default:
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::string valueText(const Variant& value)
{
    switch (value.type()) {
    case VarType::Empty:
        return "empty";
    case VarType::Boolean:
        return *value.get<bool>() ? "true" : "false";
    case VarType::Integer:
        return std::to_string(*value.get<int16_t>());
    case VarType::Long:
        return std::to_string(*value.get<int32_t>());
    case VarType::Single:
        // Kept as a float: 0.1 prints as 0.1, while widened to double it would print
        // 0.10000000149011612.
        return floatText(*value.get<float>());
    case VarType::Double:
        return floatText(*value.get<double>());
    case VarType::String:
        return quotedText(*value.get<std::string>());
    case VarType::Picture:
        return pictureText(*value.get<Picture>());
    case VarType::Object:
        return value.isNothing() ? "nothing" : "object";
    }
    // Reached only by a type outside the cases above.
    return "?";
}

} // namespace stacklet
