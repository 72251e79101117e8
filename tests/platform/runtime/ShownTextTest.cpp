#include "platform/runtime/ShownText.h"

#include <gtest/gtest.h>

#include <string>

namespace stacklet {
namespace {

struct ShownCase {
    const char* name;
    std::string text;
    std::string shown;
};

class ShownTextCases : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextCases, QuotesEscapesAndCuts)
{
    EXPECT_EQ(shownText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextCases,
    ::testing::Values(ShownCase{"Plain", "Menu1", "\"Menu1\""},
                      ShownCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                      ShownCase{"LineBreakAndNul", std::string("a\nb\0c", 5), "\"a\\nb\\x00c\""},
                      ShownCase{"LongCutAt64", std::string(100, 'x'), "\"" + std::string(64, 'x') + "...\""},
                      // 63 ASCII bytes, then a two-byte sequence across the 64-byte mark.
                      ShownCase{"CutBeforeASplitSequence", std::string(63, 'x') + "\xC3\xA9" + "yy",
                                "\"" + std::string(63, 'x') + "...\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintableLine, EscapesControlBytesOnlyAndKeepsQuotes)
{
    // The explicit length of 13 keeps the final NUL in the string; a plain literal would end
    // before it and leave that escape untested.
    EXPECT_EQ(printableLine(std::string("no page \"x\"\r\0", 13)), "no page \"x\"\\x0D\\x00");
}

// What a terminal could act on, in a line and in a quoted text alike.
TEST(PrintableLine, EscapesC1ControlsAndBytesOfNoWellFormedSequence)
{
    struct Case {
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82"}, // kept
        {"\x1B[2J", "\\x1B[2J"},                        // ESC
        {"a\xC2\x85" "b\xC2\x9B" "c", "a\\u0085b\\u009Bc"},   // NEL and CSI, C1
        {"\xC2\xA0", "\xC2\xA0"},                      // the first character past C1
        {"\xFF\xFE", "\\xFF\\xFE"},                      // never in UTF-8
        {"\xC0\xAF", "\\xC0\\xAF"},                      // overlong '/'
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},              // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},      // past U+10FFFF
        {"\xE2\x82", "\\xE2\\x82"},                      // cut short
        {"\x80" "x", "\\x80x"},                           // a lone continuation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printableLine(c.text), c.line);
        EXPECT_EQ(shownText(c.text), "\"" + c.line + "\"");
    }
}

TEST(PrintableLine, CutsAHugeMessageToOneShortLine)
{
    const std::string line = printableLine(std::string(50'000'000, 'C'));
    // The marker comes on top of the limit, so the line is 1027 characters long.
    EXPECT_EQ(line, std::string(1024, 'C') + "...");
}

} // namespace
} // namespace stacklet
