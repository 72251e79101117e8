#pragma once
// Reading decimal numbers out of text, shared by the strict conversions
// (the whole text must be a number) and Val (the number at the start).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stacklet {

// A decimal number as read: sign, digits on both sides of the point, and the
// exponent. Either digit string may be empty, not both.
struct DecimalNumber {
    bool negative{false};
    std::string whole;
    std::string fraction;
    int64_t exponent{0}; // already clamped by appendExponentDigit
};

// Adds one decimal digit to an exponent, saturating far beyond any double's
// range so that an absurdly long exponent cannot overflow.
void appendExponentDigit(int64_t& exponent, char digit);

// The nearest double; ±infinity beyond the range, ±0 below it.
[[nodiscard]] double decimalValue(const DecimalNumber& number);

// The whole text as a decimal number: blanks (space, tab) around, an optional
// sign, digits with an optional fraction, an optional exponent (e or E with an
// optional sign). nullopt when the text is anything else; ±infinity when the
// number is beyond a double's range.
[[nodiscard]] std::optional<double> parseNumberText(std::string_view text);

// The text without the spaces and tabs at either end.
[[nodiscard]] std::string_view trimBlanks(std::string_view text);

[[nodiscard]] inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace stacklet
