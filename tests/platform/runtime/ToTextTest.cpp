// Conversions of Variants to text.

#include "platform/runtime/RuntimeTesting.h"

#include <gtest/gtest.h>

#include <limits>

namespace stacklet {
namespace {

struct TextCase {
    Variant value;
    const char* text;
};

TEST(ToText, WritesNumbersInTheirShortestDecimalFormAndBooleansAsWords)
{
    const TextCase cases[] = {
        {Variant(int32_t(12)), "12"},
        {Variant(int32_t(-4)), "-4"},
        {Variant(std::numeric_limits<int32_t>::min()), "-2147483648"},
        {Variant(int16_t(-32768)), "-32768"},
        {Variant(2.5), "2.5"},
        {Variant(3.0), "3"},
        {Variant(0.1), "0.1"},
        {Variant(1.0 / 3), "0.3333333333333333"},
        {Variant(0.1f), "0.1"},
        {Variant(16777216.0f), "16777216"},
        {Variant(-0.0), "0"},
        {Variant(1e20), "1e+20"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(), ""},
        {Variant(" as is "), " as is "},
    };
    for (const TextCase& c : cases) {
        // Starts non-empty so that the rows show toText replacing the output: the empty Variant
        // has to turn "unchanged" into "", not leave it or append to it.
        std::string out = "unchanged";
        EXPECT_EQ(toText(c.value, out), DispStatus::Ok) << "from " << testing::PrintToString(c.value);
        EXPECT_EQ(out, c.text) << "from " << testing::PrintToString(c.value);
    }
}

TEST(ToText, DoubleTextReadsBackAsTheSameDouble)
{
    // 4.9e-324 is the smallest subnormal double. 9007199254740993 is 2^53 + 1, which no double can
    // hold, so the literal itself already rounds to 9007199254740992.
    const double values[] = {
        0.1, 1.0 / 3, -123456789.125, 1e-300, 4.9e-324, std::numeric_limits<double>::max(), 2.5e15, 9007199254740993.0,
    };
    for (double value : values) {
        std::string text;
        ASSERT_EQ(toText(Variant(value), text), DispStatus::Ok) << value;
        double back = 0;
        EXPECT_EQ(toDouble(Variant(text), back), DispStatus::Ok) << "text \"" << text << "\"";
        EXPECT_EQ(back, value) << "text \"" << text << "\"";
    }
}

TEST(ToText, RefusesObjects)
{
    for (const Variant& value : {Variant(newPicture()), Variant(Picture()), Variant::nothing(), newObject()}) {
        std::string out;
        EXPECT_EQ(toText(value, out), DispStatus::TypeMismatch) << "from " << testing::PrintToString(value);
    }
}

} // namespace
} // namespace stacklet
