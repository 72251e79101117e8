/*
 * Checks UTF-8 decoding with a table of byte strings: decodeAll calls nextCodePoint until the text
 * is used up, and the code points it collects are compared with the expected list. nextCodePoint
 * takes the position by reference and moves it past what it consumed, so the tests watch that
 * position as well as the result. The last test cuts a view short inside a longer buffer to show
 * that the view's length is the limit.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace stacklet {
namespace {

std::vector<char32_t> decodeAll(std::string_view text)
{
    std::vector<char32_t> decoded;
    // The loop has no step of its own: nextCodePoint moves pos, so it has to advance over
    // malformed bytes too.
    for (size_t pos = 0; pos < text.size();) {
        const size_t before = pos;
        decoded.push_back(nextCodePoint(text, pos));
        EXPECT_GT(pos, before) << "no progress at byte " << before;
        EXPECT_LE(pos, text.size()) << "read past the end";
    }
    return decoded;
}

std::string describe(const std::vector<char32_t>& points)
{
    std::string text;
    for (const char32_t c : points)
        text += " U+" + std::to_string(unsigned(c));
    return text;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
};

constexpr char32_t Bad = ReplacementCharacter;

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesTheCodePointsOrReplacements)
{
    const DecodeCase& c = GetParam();
    const std::vector<char32_t> decoded = decodeAll(c.bytes);
    EXPECT_EQ(decoded, c.expected) << c.name << ": got" << describe(decoded) << ", expected" << describe(c.expected);
}

// The lists fix how many replacements malformed input gives. A valid start that breaks off counts
// once, so E2 82 before 'b' gives one; bytes that cannot form a sequence count singly, so E0 80 AF
// gives three. The literals are split before 'a' and 'b', which the hex escape would otherwise
// take as further digits.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Decode,
    ::testing::Values(DecodeCase{"ascii", "Item", {'I', 't', 'e', 'm'}},
                      DecodeCase{"two bytes", "\xC3\xA9", {0xE9}},
                      DecodeCase{"three bytes", "\xE2\x82\xAC", {0x20AC}},
                      DecodeCase{"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
                      DecodeCase{"highest", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
                      DecodeCase{"lone continuation", "\x80" "a", {Bad, 'a'}},
                      DecodeCase{"never a lead", "\xFF\xFE", {Bad, Bad}},
                      DecodeCase{"cut by the end", "a\xE2\x82", {'a', Bad}},
                      DecodeCase{"cut by ascii", "\xE2\x82" "b", {Bad, 'b'}},
                      DecodeCase{"cut by a new lead", "\xC3\xC3\xA9", {Bad, 0xE9}},
                      DecodeCase{"overlong two", "\xC0\xAF", {Bad, Bad}},
                      DecodeCase{"overlong three", "\xE0\x80\xAF", {Bad, Bad, Bad}},
                      DecodeCase{"surrogate", "\xED\xA0\x80", {Bad, Bad, Bad}},
                      DecodeCase{"above U+10FFFF", "\xF4\x90\x80\x80", {Bad, Bad, Bad, Bad}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // googletest accepts letters, digits and underscores in these names, so "above U+10FFFF"
        // becomes above_U_10FFFF.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(Utf8DecodeBounds, StopsAtTheEndOfTheViewNotOfTheBuffer)
{
    // The euro sign's lead byte alone: its continuation bytes lie in memory
    // right after the view but must not be read.
    const std::string buffer = "\xE2\x82\xAC";
    const std::string_view lead(buffer.data(), 1);
    size_t pos = 0;
    EXPECT_EQ(nextCodePoint(lead, pos), Bad);
    EXPECT_EQ(pos, 1u);
}

} // namespace
} // namespace stacklet
