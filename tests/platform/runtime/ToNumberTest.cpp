// Conversions of Variants to Integer, Long, Single, Double and Boolean.

#include "platform/runtime/RuntimeTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stacklet {
namespace {

constexpr DispStatus Ok = DispStatus::Ok;
constexpr DispStatus TypeMismatch = DispStatus::TypeMismatch;
constexpr DispStatus Overflow = DispStatus::Overflow;

// Long is a 32-bit type, so these are the last values that fit; the tables below test on and just
// beyond them.
constexpr int32_t LongMax = std::numeric_limits<int32_t>::max();
constexpr int32_t LongMin = std::numeric_limits<int32_t>::min();

struct TextCase {
    const char* text;
    DispStatus status;
    int32_t value; // when Ok
};

TEST(TextToLong, ReadsWholeDecimalTextsRoundedHalfToEvenAndRangeChecked)
{
    // Ties go to the even neighbour before the range is checked. So "-2147483648.5" rounds to
    // -2147483648 and fits, while "2147483647.5" rounds to 2147483648 and overflows. A text too
    // small for a Double, "1e-400", counts as 0 and not as a failure. Spaces and tabs around the
    // number are ignored, but a line break is not, and the whole remaining text must be a number.
    const TextCase cases[] = {
        {"12", Ok, 12},
        {" 3 ", Ok, 3},
        {"\t7\t", Ok, 7},
        {"-4", Ok, -4},
        {"+5", Ok, 5},
        {"2.5", Ok, 2},
        {"3.5", Ok, 4},
        {"-2.5", Ok, -2},
        {".5", Ok, 0},
        {"4.", Ok, 4},
        {"1e3", Ok, 1000},
        {"25E-1", Ok, 2},
        {"1e-400", Ok, 0},
        {"2147483647", Ok, LongMax},
        {"-2147483648", Ok, LongMin},
        {"-2147483648.5", Ok, LongMin},
        {"2147483647.5", Overflow, 0},
        {"99999999999", Overflow, 0},
        {"1e400", Overflow, 0},
        {"abc", TypeMismatch, 0},
        {"", TypeMismatch, 0},
        {"  ", TypeMismatch, 0},
        {"12abc", TypeMismatch, 0},
        {"1 2", TypeMismatch, 0},
        {"- 4", TypeMismatch, 0},
        {".", TypeMismatch, 0},
        {"1e", TypeMismatch, 0},
        {"1e+", TypeMismatch, 0},
        {"&H1F", TypeMismatch, 0},
        {"\n5", TypeMismatch, 0},
        {"1,5", TypeMismatch, 0},
    };
    for (const TextCase& c : cases) {
        int32_t out = 0;
        const DispStatus status = toLong(Variant(c.text), out);
        EXPECT_EQ(status, c.status) << "text \"" << c.text << "\"";
        // The value is compared only when both the result and the row say Ok; a mismatch between
        // them was reported by the line above.
        if (status != Ok || c.status != Ok)
            continue;
        EXPECT_EQ(out, c.value) << "text \"" << c.text << "\"";
    }
}

struct ValueCase {
    Variant value;
    DispStatus status;
    double expected; // when Ok
};

// Runs one table through a conversion whose output type is T. T has to be named by the caller,
// while Convert is deduced from the function passed. The results are compared as doubles, which
// hold every int16_t, int32_t and float exactly, so widening cannot hide a difference.
template <typename T, typename Convert>
void expectConversions(std::span<const ValueCase> cases, Convert convert)
{
    for (const ValueCase& c : cases) {
        T out{};
        const DispStatus status = convert(c.value, out);
        EXPECT_EQ(status, c.status) << "from " << testing::PrintToString(c.value);
        if (status != Ok || c.status != Ok)
            continue;
        EXPECT_EQ(double(out), c.expected) << "from " << testing::PrintToString(c.value);
    }
}

TEST(ToInteger, RoundsAndRangeChecksEverySource)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding comes first here too: 32766.5 gives 32766, but 32767.5 becomes 32768 and overflows,
    // while -32768.5 goes to -32768 and fits. NaN and infinity are reported as Overflow, not
    // TypeMismatch. Empty counts as 0, but Nothing, although it refers to no object, is still an
    // object reference and has no number.
    const ValueCase cases[] = {
        {Variant(int32_t(32767)), Ok, 32767},
        {Variant(int32_t(-32768)), Ok, -32768},
        {Variant(int32_t(32768)), Overflow, 0},
        {Variant(int32_t(-32769)), Overflow, 0},
        {Variant(32766.5), Ok, 32766},
        {Variant(32767.5), Overflow, 0},
        {Variant(-32768.5), Ok, -32768},
        {Variant(1e10), Overflow, 0},
        {Variant(nan), Overflow, 0},
        {Variant(-inf), Overflow, 0},
        {Variant(1.5f), Ok, 2},
        {Variant(true), Ok, -1},
        {Variant(false), Ok, 0},
        {Variant(), Ok, 0},
        {Variant("40000"), Overflow, 0},
        {Variant(" -7 "), Ok, -7},
        {Variant(newPicture()), TypeMismatch, 0},
        {Variant::nothing(), TypeMismatch, 0},
        {newObject(), TypeMismatch, 0},
    };
    expectConversions<int16_t>(cases, toInteger);
}

TEST(ToLong, TakesBooleansAsMinusOneAndZeroAndChecksFloatingRange)
{
    // The Double 2147483647.0 is exact and fits, half a unit more rounds up out of range, and
    // -2147483649 is one below the minimum. 0.5 and -1.5 are ties that go to the even 0 and -2.
    const ValueCase cases[] = {
        {Variant(true), Ok, -1},
        {Variant(false), Ok, 0},
        {Variant(int16_t(-32768)), Ok, -32768},
        {Variant(2147483647.0), Ok, LongMax},
        {Variant(2147483647.5), Overflow, 0},
        {Variant(-2147483649.0), Overflow, 0},
        {Variant(0.5), Ok, 0},
        {Variant(-1.5), Ok, -2},
        {Variant(3e9f), Overflow, 0},
        {Variant(std::numeric_limits<double>::infinity()), Overflow, 0},
        {Variant(), Ok, 0},
    };
    expectConversions<int32_t>(cases, toLong);
}

TEST(ToSingleAndDouble, KeepFractionsAndCheckTheSingleRange)
{
    // Range and precision are treated differently: 1e39 is above the largest Single, about 3.4e38,
    // and overflows, whereas 0.1 is merely rounded to the nearest Single. LongMax needs 31 bits
    // and a Single holds 24, so 2147483647 becomes 2147483648 with status Ok.
    const ValueCase singles[] = {
        {Variant("2.5"), Ok, 2.5},
        {Variant(" -0.125 "), Ok, -0.125},
        {Variant(3.0e38), Ok, double(3.0e38f)},
        {Variant(1e39), Overflow, 0},
        {Variant(-1e39), Overflow, 0},
        {Variant("1e39"), Overflow, 0},
        {Variant(0.1), Ok, double(0.1f)},
        {Variant(LongMax), Ok, 2147483648.0},
        {Variant(true), Ok, -1},
        {Variant(), Ok, 0},
        {Variant("1.5x"), TypeMismatch, 0},
        {Variant(newPicture()), TypeMismatch, 0},
    };
    expectConversions<float>(singles, toSingle);

    // Widening a Single keeps its rounding error, so 0.1f gives double(0.1f) and not 0.1, while
    // the text "0.1" is read at full Double precision. "1e39" fits here, and "1e309" is beyond the
    // largest Double, about 1.8e308.
    const ValueCase doubles[] = {
        {Variant("2.5"), Ok, 2.5},
        {Variant("1e39"), Ok, 1e39},
        {Variant("0.1"), Ok, 0.1},
        {Variant(0.1f), Ok, double(0.1f)},
        {Variant(int16_t(-3)), Ok, -3},
        {Variant(true), Ok, -1},
        {Variant(), Ok, 0},
        {Variant("1e309"), Overflow, 0},
        {Variant("abc"), TypeMismatch, 0},
        {Variant::nothing(), TypeMismatch, 0},
    };
    expectConversions<double>(doubles, toDouble);
}

struct BooleanCase {
    Variant value;
    DispStatus status;
    bool expected; // when Ok
};

TEST(ToBoolean, TakesNumbersAsNonZeroAndTextsAsWordsOrNumbers)
{
    // Numbers are tested against zero without being rounded first, so 0.1 is True although toLong
    // would round it to 0, and negative zero is False. Texts are trimmed and matched against the
    // two words in any case, otherwise read as numbers; "1e400" therefore keeps its Overflow. An
    // empty text is refused, while an Empty value is False.
    const BooleanCase cases[] = {
        {Variant(int32_t(2)), Ok, true},
        {Variant(int16_t(-1)), Ok, true},
        {Variant(int32_t(0)), Ok, false},
        {Variant(0.0), Ok, false},
        {Variant(0.1), Ok, true},
        {Variant(-0.0f), Ok, false},
        {Variant(true), Ok, true},
        {Variant(), Ok, false},
        {Variant("True"), Ok, true},
        {Variant(" false\t"), Ok, false},
        {Variant("TRUE"), Ok, true},
        {Variant("fAlSe"), Ok, false},
        {Variant("0"), Ok, false},
        {Variant("-1"), Ok, true},
        {Variant("0.25"), Ok, true},
        {Variant("yes"), TypeMismatch, false},
        {Variant("Truex"), TypeMismatch, false},
        {Variant(""), TypeMismatch, false},
        {Variant("1e400"), Overflow, false},
        {Variant(newPicture()), TypeMismatch, false},
        {newObject(), TypeMismatch, false},
    };
    for (const BooleanCase& c : cases) {
        // Starting from the opposite of the expected value exposes a conversion that returns Ok
        // without writing out.
        bool out = !c.expected;
        const DispStatus status = toBoolean(c.value, out);
        EXPECT_EQ(status, c.status) << "from " << testing::PrintToString(c.value);
        if (status != Ok || c.status != Ok)
            continue;
        EXPECT_EQ(out, c.expected) << "from " << testing::PrintToString(c.value);
    }
}

} // namespace
} // namespace stacklet
