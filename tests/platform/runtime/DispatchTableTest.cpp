// Late binding through a DispatchTable, and the calls by name.

#include "platform/runtime/RuntimeTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace stacklet {
namespace {

// A small object with one member of each shape the control has.
class Gadget : public Dispatch {
public:
    // Each id ties a name in GadgetMembers to the number that invoke takes. Number 99 must stay
    // unused, because a test below relies on it being unknown.
    enum : DispId { CountId = 1, CaptionId = 2, VersionId = 3, IconId = 4, ResetId = 5 };

    // Both overrides are defined after GadgetTable, as they only forward to it and the table's
    // accessors need the complete class.
    [[nodiscard]] std::optional<DispId> idOfName(std::string_view name) const override;
    DispStatus invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result) override;

    // The tests for refused puts compare against these starting values, 7 and "Menu1", to show
    // that nothing was changed.
    int32_t count{7};
    std::string caption{"Menu1"};
    Picture icon;
    // Every value a setter received, to show what it saw and that it ran.
    std::vector<Variant> received;
    int resets{0};
};

// A row holds the member's info, then its getter, value setter, reference setter and method body
// in that order. An accessor that is null or left off makes that kind of access NotSupported, so
// moving a lambda by one place changes how the member can be used.
constexpr std::array<DispatchMember<Gadget>, 5> GadgetMembers{{
    {{"Count", Gadget::CountId, MemberKind::Property, VarType::Long, "items shown"},
     [](Gadget& g) { return Variant(g.count); },
     [](Gadget& g, const Variant& v) {
         g.received.push_back(v);
         // The pointer from get is dereferenced without a null test because the table converts the
         // value to the row's VarType first. The stored type and the type named in the row
         // therefore have to agree: Long with int32_t here, String with std::string below.
         g.count = *v.get<int32_t>();
     }},
    {{"Caption", Gadget::CaptionId, MemberKind::Property, VarType::String, "header text"},
     [](Gadget& g) { return Variant(g.caption); },
     [](Gadget& g, const Variant& v) {
         g.received.push_back(v);
         g.caption = *v.get<std::string>();
     }},
    {{"Version", Gadget::VersionId, MemberKind::Property, VarType::Long, "read only"},
     [](Gadget&) { return Variant(int32_t(2)); }},
    {{"Icon", Gadget::IconId, MemberKind::Property, VarType::Picture, "set by reference"},
     [](Gadget& g) { return Variant(g.icon); },
     nullptr,
     [](Gadget& g, const Variant& v) {
         g.received.push_back(v);
         // Nothing also arrives here as a Picture, an empty one, because the conversion to
         // VarType::Picture has already run. Unlike the value setters, a reference setter returns
         // a status.
         g.icon = *v.get<Picture>();
         return DispStatus::Ok;
     }},
    {{"Reset", Gadget::ResetId, MemberKind::Method, VarType::Empty, "starts over"},
     nullptr,
     nullptr,
     nullptr,
     [](Gadget& g) { ++g.resets; }},
}};
// One constant table serves all Gadget objects; it keeps no object of its own, so invoke hands in
// *this on each call.
constexpr DispatchTable<Gadget> GadgetTable{GadgetMembers};

std::optional<DispId> Gadget::idOfName(std::string_view name) const { return GadgetTable.idOfName(name); }

DispStatus Gadget::invoke(DispId id, InvokeKind kind, std::span<const Variant> args, Variant* result)
{
    return GadgetTable.invoke(*this, id, kind, args, result);
}

TEST(DispatchTable, PutConvertsTheValueToThePropertyTypeBeforeTheSetterSeesIt)
{
    Gadget gadget;
    // The text "3" is converted to Long 3 on the way in. One entry in received then shows that the
    // setter ran exactly once, and its type shows that it saw the Long and not the text.
    ASSERT_EQ(putProperty(gadget, "Count", Variant("3")), DispStatus::Ok);
    EXPECT_EQ(gadget.count, 3);
    ASSERT_EQ(gadget.received.size(), 1u);
    EXPECT_EQ(gadget.received[0].type(), VarType::Long) << testing::PrintToString(gadget.received[0]);

    ASSERT_EQ(putProperty(gadget, "Caption", Variant(2.5)), DispStatus::Ok);
    EXPECT_EQ(gadget.caption, "2.5");
}

TEST(DispatchTable, AFailedConversionNeverReachesTheSetter)
{
    Gadget gadget;
    EXPECT_EQ(putProperty(gadget, "Count", Variant("abc")), DispStatus::TypeMismatch);
    // This text is a well-formed number but exceeds 2147483647, so the caller gets Overflow,
    // distinct from the TypeMismatch for "abc".
    EXPECT_EQ(putProperty(gadget, "Count", Variant("99999999999")), DispStatus::Overflow);
    EXPECT_EQ(putProperty(gadget, "Caption", newObject()), DispStatus::TypeMismatch);
    // Reference puts go through the same conversion as value puts: a Long is no picture, so the
    // reference setter is not run.
    EXPECT_EQ(putPropertyRef(gadget, "Icon", Variant(int32_t(3))), DispStatus::TypeMismatch);
    // The message is evaluated only when the check fails, which means front() is not called on an
    // empty vector.
    EXPECT_TRUE(gadget.received.empty()) << "first received: " << testing::PrintToString(gadget.received.front());
    EXPECT_EQ(gadget.count, 7);
    EXPECT_EQ(gadget.caption, "Menu1");
}

TEST(DispatchTable, AccessesAMemberDoesNotHaveAreNotSupported)
{
    Gadget gadget;
    // Each access below meets a row that lacks the matching accessor: Version has only a getter,
    // Count has no reference setter and no method body, Icon takes no plain put, and Reset cannot
    // be read. The values passed would all convert, so NotSupported cannot be mistaken for a
    // conversion failure.
    EXPECT_EQ(putProperty(gadget, "Version", Variant(int32_t(3))), DispStatus::NotSupported);
    EXPECT_EQ(putPropertyRef(gadget, "Count", Variant(int32_t(3))), DispStatus::NotSupported);
    EXPECT_EQ(putProperty(gadget, "Icon", Variant(newPicture())), DispStatus::NotSupported);
    EXPECT_EQ(callMethod(gadget, "Count"), DispStatus::NotSupported);
    Variant out;
    EXPECT_EQ(getProperty(gadget, "Reset", out), DispStatus::NotSupported);
    EXPECT_TRUE(gadget.received.empty());
    EXPECT_EQ(gadget.resets, 0);

    // Reading Version still works, so the refused put above concerns the kind of access and not
    // the member as a whole.
    ASSERT_EQ(getProperty(gadget, "Version", out), DispStatus::Ok);
    EXPECT_TRUE(sameValue(out, Variant(int32_t(2)))) << testing::PrintToString(out);
}

TEST(DispatchTable, PictureIsSetByReferenceAndNothingClearsIt)
{
    Gadget gadget;
    const Picture picture = newPicture();
    ASSERT_EQ(putPropertyRef(gadget, "Icon", Variant(picture)), DispStatus::Ok);
    EXPECT_TRUE(gadget.icon == picture) << "holds " << gadget.icon.object() << ", set " << picture.object();

    Variant out;
    ASSERT_EQ(getProperty(gadget, "Icon", out), DispStatus::Ok);
    EXPECT_TRUE(sameValue(out, Variant(picture))) << testing::PrintToString(out);

    // Variant::nothing() is turned into an empty Picture before the setter runs, which is how a
    // caller clears the property.
    ASSERT_EQ(putPropertyRef(gadget, "Icon", Variant::nothing()), DispStatus::Ok);
    EXPECT_TRUE(gadget.icon.isNothing());
}

TEST(DispatchTable, UnknownNamesAndIdsAreUnknownName)
{
    Gadget gadget;
    Variant out;
    // "Counts" merely begins with a member's name; a lookup has to match the full length.
    EXPECT_FALSE(gadget.idOfName("Counts").has_value());
    EXPECT_FALSE(gadget.idOfName("").has_value());
    EXPECT_EQ(getProperty(gadget, "Missing", out), DispStatus::UnknownName);
    EXPECT_EQ(putProperty(gadget, "Missing", Variant(int32_t(1))), DispStatus::UnknownName);
    EXPECT_EQ(putPropertyRef(gadget, "Missing", Variant::nothing()), DispStatus::UnknownName);
    EXPECT_EQ(callMethod(gadget, "Missing"), DispStatus::UnknownName);
    // The put is made with no arguments, which for a known id would be BadParamCount. Getting
    // UnknownName shows that the id is looked up before the arguments are counted.
    for (InvokeKind kind : {InvokeKind::Method, InvokeKind::PropertyGet, InvokeKind::PropertyPut})
        EXPECT_EQ(gadget.invoke(99, kind, {}, &out), DispStatus::UnknownName) << "kind " << int(kind);
}

TEST(DispatchTable, NamesMatchInAnyCaseAndByNameEqualsById)
{
    Gadget gadget;
    EXPECT_EQ(gadget.idOfName("cOuNt"), std::optional<DispId>(Gadget::CountId));
    EXPECT_EQ(gadget.idOfName("ICON"), std::optional<DispId>(Gadget::IconId));

    // Both routes must give the same value: getProperty resolves the name to an id and reads,
    // while invoke is given the id straight from the row.
    for (const MemberInfo& info : {GadgetMembers[0].info, GadgetMembers[1].info, GadgetMembers[2].info}) {
        Variant byName;
        Variant byId;
        ASSERT_EQ(getProperty(gadget, info.name, byName), DispStatus::Ok) << info.name;
        ASSERT_EQ(gadget.invoke(info.id, InvokeKind::PropertyGet, {}, &byId), DispStatus::Ok) << info.name;
        EXPECT_TRUE(sameValue(byName, byId))
            << info.name << ": " << testing::PrintToString(byName) << " vs " << testing::PrintToString(byId);
    }

    ASSERT_EQ(putProperty(gadget, "CAPTION", Variant("Files")), DispStatus::Ok);
    EXPECT_EQ(gadget.caption, "Files");

    // Starting with Long 1 shows that callMethod resets the result to Empty for a method that
    // returns nothing; an untouched result would fail the isEmpty check.
    Variant result(int32_t(1));
    ASSERT_EQ(callMethod(gadget, "reset", &result), DispStatus::Ok);
    EXPECT_TRUE(result.isEmpty()) << testing::PrintToString(result);
    // A null result is allowed when the caller wants no value. Together with the call by name this
    // makes two resets.
    ASSERT_EQ(gadget.invoke(Gadget::ResetId, InvokeKind::Method, {}, nullptr), DispStatus::Ok);
    EXPECT_EQ(gadget.resets, 2);
}

TEST(DispatchTable, WrongArgumentCountsAreBadParamCount)
{
    Gadget gadget;
    const std::array<Variant, 2> two{Variant(int32_t(1)), Variant(int32_t(2))};
    // This is a view of the first element of two, not a copy, so the array has to outlive it.
    const std::span<const Variant> one(two.data(), 1);
    Variant out;
    // A put takes exactly one argument, by value or by reference, while a get and this method take
    // none. Zero and two are therefore wrong for Count's put, and one is wrong for its get and for
    // Reset.
    EXPECT_EQ(gadget.invoke(Gadget::CountId, InvokeKind::PropertyPut, {}, nullptr), DispStatus::BadParamCount);
    EXPECT_EQ(gadget.invoke(Gadget::CountId, InvokeKind::PropertyPut, two, nullptr), DispStatus::BadParamCount);
    EXPECT_EQ(gadget.invoke(Gadget::IconId, InvokeKind::PropertyPutRef, two, nullptr), DispStatus::BadParamCount);
    EXPECT_EQ(gadget.invoke(Gadget::CountId, InvokeKind::PropertyGet, one, &out), DispStatus::BadParamCount);
    EXPECT_EQ(gadget.invoke(Gadget::ResetId, InvokeKind::Method, one, nullptr), DispStatus::BadParamCount);
    // A wrong count must be caught before any accessor runs, so neither a setter nor Reset has
    // left a trace.
    EXPECT_TRUE(gadget.received.empty());
    EXPECT_EQ(gadget.resets, 0);
}

struct NameCase {
    const char* a;
    const char* b;
    bool same;
};

TEST(SameName, IgnoresAsciiCaseOnly)
{
    // Lengths must agree, so "Menu" does not match "MenuCaption". Two empty names are equal here,
    // yet idOfName("") finds nothing in the Gadget table because no row has an empty name.
    const NameCase cases[] = {
        {"MenuCaption", "menucaption", true},
        {"MenuCaption", "MENUCAPTION", true},
        {"Menu", "MenuCaption", false},
        {"", "", true},
        {"A1_z", "a1_Z", true},
        {"[", "{", false}, // one bit apart like a case pair, but not letters
        {"@", "`", false},
        {"\xC3\x84", "\xC3\xA4", false}, // non-ASCII letters are compared as they are
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(sameName(c.a, c.b), c.same) << '"' << c.a << "\" vs \"" << c.b << '"';
}

} // namespace
} // namespace stacklet
