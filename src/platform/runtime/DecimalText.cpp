#include "platform/runtime/DecimalText.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace stacklet {

namespace {

// Far beyond a double's decimal range (about ±324 with every digit counted),
// yet small enough that adding a digit count of any real text cannot overflow.
constexpr int64_t ExponentLimit = 1'000'000'000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Decimal exponent of the leading non-zero digit: tells an overflow from an
// underflow when the value is out of a double's range. The number is not 0.
int64_t leadingExponent(const DecimalNumber& number)
{
    if (const size_t first = number.whole.find_first_not_of('0'); first != std::string::npos)
        return int64_t(number.whole.size() - first - 1) + number.exponent;
    const size_t first = number.fraction.find_first_not_of('0');
    assert(first != std::string::npos);
    return number.exponent - int64_t(first + 1);
}

} // namespace

void appendExponentDigit(int64_t& exponent, char digit)
{
    assert(isDigit(digit));
    if (exponent < ExponentLimit)
        exponent = exponent * 10 + (digit - '0');
}

double decimalValue(const DecimalNumber& number)
{
    assert(!number.whole.empty() || !number.fraction.empty());
    // from_chars takes neither a sign nor a bare point, so the text is rebuilt
    // as digits "." digits "e" exponent and the sign applied afterwards.
    std::string text = number.whole.empty() ? std::string("0") : number.whole;
    text += '.';
    text += number.fraction;
    text += 'e';
    text += std::to_string(number.exponent);

    double magnitude = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    assert(read.ptr == text.data() + text.size());
    if (read.ec == std::errc::result_out_of_range)
        magnitude = leadingExponent(number) < 0 ? 0.0 : HUGE_VAL;
    return number.negative ? -magnitude : magnitude;
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> parseNumberText(std::string_view text)
{
    text = trimBlanks(text);
    size_t at = 0;
    const auto next = [&] { return at < text.size() ? text[at] : '\0'; };
    const auto takeSign = [&] {
        const char c = next();
        if (c == '+' || c == '-')
            ++at;
        return c == '-';
    };
    const auto takeDigits = [&] {
        const size_t start = at;
        while (isDigit(next()))
            ++at;
        return std::string(text.substr(start, at - start));
    };

    DecimalNumber number;
    number.negative = takeSign();
    number.whole = takeDigits();
    if (next() == '.') {
        ++at;
        number.fraction = takeDigits();
    }
    if (number.whole.empty() && number.fraction.empty())
        return std::nullopt;
    if (next() == 'e' || next() == 'E') {
        ++at;
        const bool negativeExponent = takeSign();
        if (!isDigit(next()))
            return std::nullopt;
        for (; isDigit(next()); ++at)
            appendExponentDigit(number.exponent, text[at]);
        if (negativeExponent)
            number.exponent = -number.exponent;
    }
    if (at != text.size())
        return std::nullopt;
    return decimalValue(number);
}

} // namespace stacklet
