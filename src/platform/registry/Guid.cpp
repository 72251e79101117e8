/*
 * Converts a GUID between its numeric fields and its text, 32 hexadecimal digits in braces with
 * four dashes. parse accepts digits of either case but only this exact shape; toString writes
 * capitals, so text that was read and written again may differ in case.
 */
#include "stacklet/platform/Guid.h"

#include <algorithm>

namespace stacklet {

namespace {

// "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}"
constexpr size_t BracedLength = 38;
// Counted from the opening brace at 0: eight digits fill 1 to 8, so the first dash is at 9.
constexpr std::array<size_t, 4> DashPositions{9, 14, 19, 24};

std::optional<uint8_t> hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return uint8_t(c - '0');
    if (c >= 'a' && c <= 'f')
        return uint8_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return uint8_t(c - 'A' + 10);
    return std::nullopt;
}

} // namespace

std::optional<Guid> Guid::parse(std::string_view text)
{
    // The length is checked first, since the reads at fixed positions rely on it.
    if (text.size() != BracedLength || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    for (size_t dash : DashPositions)
        if (text[dash] != '-')
            return std::nullopt;

    // The 32 digits in order, dashes and braces left out.
    std::array<uint8_t, 32> digits{};
    size_t count = 0;
    // Covers positions 1 to 36; without the four dashes that makes 32, exactly the room in
    // `digits`.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (std::find(DashPositions.begin(), DashPositions.end(), i) != DashPositions.end())
            continue;
        const std::optional<uint8_t> digit = hexDigit(text[i]);
        if (!digit)
            return std::nullopt;
        digits[count++] = *digit;
    }

    // Each digit shifts the earlier ones up by four bits: 0, 0, 1, A gives 0x001A. At most eight
    // digits fit.
    auto number = [&](size_t first, size_t length) {
        uint32_t value = 0;
        for (size_t i = first; i < first + length; ++i)
            value = value << 4 | digits[i];
        return value;
    };
    Guid guid;
    guid.data1 = number(0, 8);
    guid.data2 = uint16_t(number(8, 4));
    guid.data3 = uint16_t(number(12, 4));
    for (size_t i = 0; i < guid.data4.size(); ++i)
        guid.data4[i] = uint8_t(number(16 + 2 * i, 2));
    return guid;
}

std::string Guid::toString() const
{
    static constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string text;
    text.reserve(BracedLength);
    auto put = [&](uint32_t value, int digits) {
        // Starts at the highest digit and keeps leading zeros: put(0x1A, 4) shifts by 12, 8, 4 and
        // 0 and writes 001A.
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
            text += Digits[(value >> shift) & 0xF];
    };
    text += '{';
    put(data1, 8);
    text += '-';
    put(data2, 4);
    text += '-';
    put(data3, 4);
    text += '-';
    put(data4[0], 2);
    put(data4[1], 2);
    text += '-';
    for (size_t i = 2; i < data4.size(); ++i)
        put(data4[i], 2);
    text += '}';
    return text;
}

} // namespace stacklet
