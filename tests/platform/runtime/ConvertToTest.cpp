// toPicture, and convertTo as the late-bound put applies it.

#include "platform/runtime/RuntimeTesting.h"

#include <gtest/gtest.h>

namespace stacklet {
namespace {

TEST(ToPicture, TakesAnyPictureReferenceAndNothing)
{
    const Picture picture = newPicture();
    Picture out;
    // ASSERT ends the test when the conversion fails, since the contents of out are worth
    // comparing only after Ok. The reference must come through unchanged: another picture, even
    // one built the same way, would not compare equal.
    ASSERT_EQ(toPicture(Variant(picture), out), DispStatus::Ok);
    EXPECT_TRUE(out == picture) << "got " << out.object() << ", expected " << picture.object();

    // Starting from a real picture makes the isNothing check prove that toPicture overwrote out;
    // with a fresh Picture it would hold even if nothing had been written.
    out = newPicture();
    ASSERT_EQ(toPicture(Variant(Picture()), out), DispStatus::Ok);
    EXPECT_TRUE(out.isNothing());

    out = newPicture();
    ASSERT_EQ(toPicture(Variant::nothing(), out), DispStatus::Ok);
    EXPECT_TRUE(out.isNothing());
}

TEST(ToPicture, RefusesValuesAndOtherObjects)
{
    // Empty, zero, an empty text and False do not pass for Nothing here, and an object that is not
    // a picture is refused as well.
    for (const Variant& value : {Variant(), Variant(int32_t(0)), Variant(""), Variant(false), newObject()}) {
        Picture out;
        EXPECT_EQ(toPicture(value, out), DispStatus::TypeMismatch) << "from " << testing::PrintToString(value);
    }
}

struct ConvertCase {
    Variant value;
    VarType type;
    DispStatus status;
    Variant expected; // when Ok; of type `type`
};

TEST(ConvertTo, GivesAVariantOfTheTargetTypeOrTheConversionsStatus)
{
    // Inputs and expected values share these two references because sameValue compares objects by
    // reference; a second newPicture() in a row would never match.
    const Picture picture = newPicture();
    const Variant object = newObject();
    // Number rows round ties to even and then check the range: 3.5 becomes Integer 4, while 70000
    // lies above 32767 and gives Overflow. Empty is refused as a target even for an Empty value.
    const ConvertCase cases[] = {
        {Variant("3"), VarType::Long, DispStatus::Ok, Variant(int32_t(3))},
        {Variant("abc"), VarType::Long, DispStatus::TypeMismatch, {}},
        {Variant(3.5), VarType::Integer, DispStatus::Ok, Variant(int16_t(4))},
        {Variant(int32_t(70000)), VarType::Integer, DispStatus::Overflow, {}},
        {Variant(" true "), VarType::Boolean, DispStatus::Ok, Variant(true)},
        {Variant("2.5"), VarType::Single, DispStatus::Ok, Variant(2.5f)},
        {Variant(int16_t(7)), VarType::Double, DispStatus::Ok, Variant(7.0)},
        {Variant(2.5), VarType::String, DispStatus::Ok, Variant("2.5")},
        {Variant(true), VarType::String, DispStatus::Ok, Variant("True")},
        {Variant(picture), VarType::Picture, DispStatus::Ok, Variant(picture)},
        {Variant::nothing(), VarType::Picture, DispStatus::Ok, Variant(Picture())},
        {Variant(int32_t(0)), VarType::Picture, DispStatus::TypeMismatch, {}},
        {Variant(picture), VarType::Object, DispStatus::Ok, Variant(picture)},
        {Variant(Picture()), VarType::Object, DispStatus::Ok, Variant(Picture())},
        {Variant::nothing(), VarType::Object, DispStatus::Ok, Variant::nothing()},
        {object, VarType::Object, DispStatus::Ok, object},
        {Variant(int32_t(1)), VarType::Object, DispStatus::TypeMismatch, {}},
        {Variant(), VarType::Object, DispStatus::TypeMismatch, {}},
        {Variant(int32_t(1)), VarType::Empty, DispStatus::TypeMismatch, {}},
        {Variant(), VarType::Empty, DispStatus::TypeMismatch, {}},
    };
    for (const ConvertCase& c : cases) {
        Variant out;
        const DispStatus status = convertTo(c.value, c.type, out);
        EXPECT_EQ(status, c.status) << testing::PrintToString(c.value) << " to " << typeName(c.type);
        // A failed conversion leaves no value to compare, and rows that expect failure hold only a
        // placeholder in expected. A wrong status has already been reported above.
        if (status != DispStatus::Ok || c.status != DispStatus::Ok)
            continue;
        // sameValue treats numbers of different types as equal, so Long 3 would pass for Double
        // 3.0; the type needs its own check.
        EXPECT_EQ(out.type(), c.expected.type()) << testing::PrintToString(c.value) << " to " << typeName(c.type);
        EXPECT_TRUE(sameValue(out, c.expected)) << testing::PrintToString(c.value) << " to " << typeName(c.type)
                                                << " gave " << testing::PrintToString(out) << ", expected "
                                                << testing::PrintToString(c.expected);
    }
}

} // namespace
} // namespace stacklet
