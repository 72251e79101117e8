/*
 * Checks base64::encode and base64::decode against known pairs in both directions, against every
 * byte value in a round trip, and against malformed texts whose exact error messages are compared.
 */
#include "persist/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace stacklet {
namespace {

std::vector<uint8_t> bytesOf(std::string_view text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The test vectors of RFC 4648, one for each length modulo 3.
TEST(Base64, EncodesAndDecodesTheStandardVectors)
{
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64::encode(bytesOf(plain)), encoded) << plain;
        const Result<std::vector<uint8_t>> decoded = base64::decode(encoded);
        ASSERT_TRUE(decoded.ok()) << encoded << ": " << decoded.error();
        EXPECT_EQ(decoded.value(), bytesOf(plain)) << encoded;
    }
}

TEST(Base64, EveryByteValueSurvives)
{
    // The values run from 255 down to 0. 256 bytes are 85 groups of three and one byte over, so
    // the text ends in two padding characters.
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(uint8_t(255 - i));
    const Result<std::vector<uint8_t>> decoded = base64::decode(base64::encode(all));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value(), all);
}

TEST(Base64, RefusesBrokenText)
{
    // Character positions count from 1. The length is judged before the characters: the text with
    // a line break has 9 characters and is refused for that, while "Zm 9" has 4 and so gets as far
    // as its space at position 3.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Zm9", "broken base64 (3 characters, not a multiple of 4)"},
        {"Zm 9", "broken base64 at character 3 (not in the alphabet)"},
        {"Zm9v\nZg==", "broken base64 (9 characters, not a multiple of 4)"},
        {"Z=9v", "broken base64 at character 2 (padding before the end)"},
        {"====", "broken base64 at character 1 (padding before the end)"},
        {"Zm9-", "broken base64 at character 4 (not in the alphabet)"},
    };
    for (const auto& [text, message] : cases) {
        const Result<std::vector<uint8_t>> decoded = base64::decode(text);
        ASSERT_FALSE(decoded.ok()) << text;
        EXPECT_EQ(decoded.error(), message) << text;
    }
}

} // namespace
} // namespace stacklet
