// Feeds arbitrary text to every conversion of a Variant and checks that the
// conversions agree with one another and that what they write reads back.

#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Variant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace stacklet {
namespace {

// Aborting is what makes the fuzzer record the input as a failure. The byte count is printed
// because %s stops at the first NUL, so a text with embedded NULs would otherwise look shorter
// than it is.
void require(bool holds, const char* what, const std::string& text)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s, for the text \"%s\" (%zu bytes)\n", what, text.c_str(), text.size());
    std::abort();
}

// The text names True or False, with blanks around allowed.
bool isBooleanWord(std::string_view text, bool& value)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    // A non-blank character exists by now, so the last-character search can't fail. For " True "
    // first is 1 and the last non-blank is 4, giving a length of 4.
    const std::string_view word = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // value is written even when the word is neither name; it means something only if the function
    // returns true.
    value = sameName(word, "True");
    return value || sameName(word, "False");
}

// Writes value as text and converts that text with the same conversion that produced it. The
// comparison is exact, so the text must carry enough digits to restore every bit of a fraction.
template <typename T, typename Convert>
void requireReadsBack(T value, Convert convert, const char* what, const std::string& text)
{
    std::string written;
    require(toText(Variant(value), written) == DispStatus::Ok, what, text);
    T back{};
    require(convert(Variant(written), back) == DispStatus::Ok && back == value, what, text);
}

// expected comes from calling the direct conversion on the same input. value is compared only on
// success, so callers may pass whatever a failed conversion left behind.
void checkConvertTo(const Variant& input, VarType type, DispStatus expected, const Variant& value,
                    const std::string& text)
{
    Variant out;
    const DispStatus status = convertTo(input, type, out);
    require(status == expected, "convertTo gives the conversion's status", text);
    if (status == DispStatus::Ok)
        require(out.type() == type && sameValue(out, value), "convertTo gives the conversion's value", text);
}

void checkText(const std::string& text)
{
    const Variant input(text);

    double asDouble = 0;
    const DispStatus doubleStatus = toDouble(input, asDouble);
    float asSingle = 0;
    const DispStatus singleStatus = toSingle(input, asSingle);
    int32_t asLong = 0;
    const DispStatus longStatus = toLong(input, asLong);
    int16_t asInteger = 0;
    const DispStatus integerStatus = toInteger(input, asInteger);
    bool asBoolean = false;
    const DispStatus booleanStatus = toBoolean(input, asBoolean);
    const double val = Val(text);

    require(!std::isnan(val), "Val is never NaN", text);
    require(doubleStatus != DispStatus::Ok || std::isfinite(asDouble), "a text reads as a finite Double", text);

    if (doubleStatus != DispStatus::Ok) {
        // Text that is not a number in range fails every numeric conversion alike.
        require(singleStatus == doubleStatus && longStatus == doubleStatus && integerStatus == doubleStatus,
                "numeric conversions fail alike", text);
        // "True" is no number, yet toBoolean accepts it, so Boolean is checked apart from the
        // numeric conversions.
        bool word = false;
        if (isBooleanWord(text, word))
            require(booleanStatus == DispStatus::Ok && asBoolean == word, "True and False read as Booleans", text);
        else
            require(booleanStatus == doubleStatus, "toBoolean fails as toDouble does", text);
    } else {
        require(val == asDouble, "Val agrees with toDouble on a decimal text", text);
        // Range is judged after rounding, not before. 32767.4 rounds to 32767 and fits an Integer,
        // while the tie 32767.5 goes to the even 32768 and must fail; -32768.5 goes to -32768 and
        // fits.
        const double rounded = roundHalfEven(asDouble);
        // Both limits are exact as doubles, so the comparison needs no cast that could overflow.
        require((longStatus == DispStatus::Ok) == (rounded >= -2147483648.0 && rounded <= 2147483647.0),
                "toLong fails exactly outside the Long range", text);
        require(longStatus != DispStatus::Ok || asLong == rounded, "toLong rounds half to even", text);
        require((integerStatus == DispStatus::Ok) == (rounded >= -32768.0 && rounded <= 32767.0),
                "toInteger fails exactly outside the Integer range", text);
        require(integerStatus != DispStatus::Ok || asInteger == rounded, "toInteger rounds half to even", text);
        require(singleStatus == DispStatus::Ok || singleStatus == DispStatus::Overflow, "toSingle only overflows",
                text);
        // The status test comes first so that float() is not applied to a double beyond the float
        // range, which would be undefined.
        require(singleStatus != DispStatus::Ok || asSingle == float(asDouble), "toSingle narrows toDouble", text);
        // Boolean looks at the unrounded number: "0.4" is true although toLong gives 0.
        require(booleanStatus == DispStatus::Ok && asBoolean == (asDouble != 0), "toBoolean is non-zero", text);

        requireReadsBack(asDouble, toDouble, "a Double's text reads back", text);
        if (singleStatus == DispStatus::Ok)
            requireReadsBack(asSingle, toSingle, "a Single's text reads back", text);
        if (longStatus == DispStatus::Ok)
            requireReadsBack(asLong, toLong, "a Long's text reads back", text);
        if (integerStatus == DispStatus::Ok)
            requireReadsBack(asInteger, toInteger, "an Integer's text reads back", text);
    }

    // These run for numbers and non-numbers alike, so failure statuses are compared as well as
    // values.
    checkConvertTo(input, VarType::Double, doubleStatus, Variant(asDouble), text);
    checkConvertTo(input, VarType::Single, singleStatus, Variant(asSingle), text);
    checkConvertTo(input, VarType::Long, longStatus, Variant(asLong), text);
    checkConvertTo(input, VarType::Integer, integerStatus, Variant(asInteger), text);
    checkConvertTo(input, VarType::Boolean, booleanStatus, Variant(asBoolean), text);
    checkConvertTo(input, VarType::String, DispStatus::Ok, input, text);
    // No text converts to these types, not even an empty one; the empty Variant is a placeholder
    // that is never compared.
    checkConvertTo(input, VarType::Picture, DispStatus::TypeMismatch, {}, text);
    checkConvertTo(input, VarType::Object, DispStatus::TypeMismatch, {}, text);
    checkConvertTo(input, VarType::Empty, DispStatus::TypeMismatch, {}, text);

    require(sameValue(input, Variant(text)), "a text equals itself", text);
    // This holds even for "5", where val is 5: sameValue must not convert between text and number.
    require(!sameValue(input, Variant(val)), "a text never equals a number", text);
}

} // namespace
} // namespace stacklet

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Passing the size keeps NUL bytes inside the text instead of ending it at the first one.
    stacklet::checkText(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
