// sameValue, isNothing and the names of statuses and types.

#include "platform/runtime/RuntimeTesting.h"

#include <gtest/gtest.h>

#include <set>

namespace stacklet {
namespace {

struct PairCase {
    Variant a;
    Variant b;
    bool same;
};

TEST(SameValue, ComparesNumbersByValueTextsByContentAndObjectsByReference)
{
    // Shared references let a row name the same object on both sides; each further call of
    // newPicture() or newObject() makes a distinct one.
    const Picture picture = newPicture();
    const Variant object = newObject();
    // Empty equals only Empty, not zero, "", False or Nothing. Numbers compare by value across
    // types with True counting as -1, so True equals Long -1 but not Long 1. The Single 0.5 equals
    // the Double because 0.5 is exact in both formats. A number or Boolean never equals a text in
    // these rows, and texts are case-sensitive, unlike names and keys.
    const PairCase cases[] = {
        {Variant(), Variant(), true},
        {Variant(), Variant(int32_t(0)), false},
        {Variant(), Variant(""), false},
        {Variant(), Variant(false), false},
        {Variant(), Variant::nothing(), false},
        {Variant(int32_t(3)), Variant(3.0), true},
        {Variant(int16_t(3)), Variant(3.0f), true},
        {Variant(int32_t(3)), Variant(3.5), false},
        {Variant(true), Variant(int32_t(-1)), true},
        {Variant(false), Variant(0.0), true},
        {Variant(true), Variant(int32_t(1)), false},
        {Variant(0.5f), Variant(0.5), true},
        {Variant(0.1f), Variant(0.1), false}, // a Single 0.1 is not the Double 0.1
        {Variant(int32_t(3)), Variant("3"), false},
        {Variant(true), Variant("True"), false},
        {Variant("abc"), Variant("abc"), true},
        {Variant("abc"), Variant("ABC"), false},
        {Variant(""), Variant(""), true},
        {Variant(picture), Variant(picture), true},
        {Variant(picture), Variant(newPicture()), false},
        {Variant(Picture()), Variant(Picture()), true},
        {Variant(Picture()), Variant::nothing(), true},
        {Variant::nothing(), Variant::nothing(), true},
        {Variant(picture), Variant::nothing(), false},
        {object, object, true},
        {object, newObject(), false},
        {object, Variant::nothing(), false},
        {object, Variant(picture), false},
        {Variant(picture), Variant(int32_t(0)), false},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(sameValue(c.a, c.b), c.same) << testing::PrintToString(c.a) << " vs " << testing::PrintToString(c.b);
        // The swapped call checks symmetry, so that the answer does not depend on which operand's
        // type is examined first.
        EXPECT_EQ(sameValue(c.b, c.a), c.same) << testing::PrintToString(c.b) << " vs " << testing::PrintToString(c.a);
    }
}

TEST(IsNothing, HoldsForEmptyReferencesOfEitherObjectKindOnly)
{
    EXPECT_TRUE(Variant(Picture()).isNothing());
    EXPECT_TRUE(Variant::nothing().isNothing());
    // A live reference is not Nothing, and neither are Empty, 0 or an empty text: Nothing is an
    // object reference that refers to no object.
    EXPECT_FALSE(Variant(newPicture()).isNothing());
    EXPECT_FALSE(newObject().isNothing());
    EXPECT_FALSE(Variant().isNothing());
    EXPECT_FALSE(Variant(int32_t(0)).isNothing());
    EXPECT_FALSE(Variant("").isNothing());
}

TEST(Names, AreReadableWordsOneForEachStatusAndType)
{
    EXPECT_EQ(statusText(DispStatus::TypeMismatch), "type mismatch");
    EXPECT_EQ(statusText(DispStatus::Overflow), "overflow");
    EXPECT_EQ(statusText(DispStatus::UnknownName), "unknown name");
    EXPECT_EQ(typeName(VarType::Long), "Long");
    EXPECT_EQ(typeName(VarType::String), "String");
    EXPECT_EQ(typeName(VarType::Empty), "Empty");

    std::set<std::string_view> statuses;
    // The loop walks the numeric values from Ok to Failed, and the count below holds only if Ok is
    // 0 and the values have no gaps. A status added after Failed would not be visited. The set
    // drops repeated texts, so two equal ones make it smaller than the number of statuses.
    for (int s = int(DispStatus::Ok); s <= int(DispStatus::Failed); ++s)
        statuses.insert(statusText(DispStatus(s)));
    EXPECT_EQ(statuses.size(), size_t(DispStatus::Failed) + 1) << "two statuses share a text";
    std::set<std::string_view> types;
    // The same scheme applies to types, with Empty as the first value and Object as the last.
    for (int t = int(VarType::Empty); t <= int(VarType::Object); ++t)
        types.insert(typeName(VarType(t)));
    EXPECT_EQ(types.size(), size_t(VarType::Object) + 1) << "two types share a name";
}

} // namespace
} // namespace stacklet
