/*
 * Checks how arbitrary text is turned into a short printable form. shownText adds quotes, escapes
 * quotes, backslashes and control bytes, and cuts after at most 64 bytes of text without splitting
 * a UTF-8 sequence. printableLine leaves quotes alone, escapes control bytes and has a longer
 * limit of 1024. In both, "..." marks a cut.
 */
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

TEST(PrintableLine, CutsAHugeMessageToOneShortLine)
{
    const std::string line = printableLine(std::string(50'000'000, 'C'));
    // The marker comes on top of the limit, so the line is 1027 characters long.
    EXPECT_EQ(line, std::string(1024, 'C') + "...");
}

} // namespace
} // namespace stacklet
