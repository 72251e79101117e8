/*
 * Drives the control as a late-bound client does, by member name or by dispatch id, and checks
 * both the returned DispStatus and what the typed getters then report. A put goes from the name
 * through conversion to the property's type and only then to the setter, so a failed conversion
 * leaves the old value. newLines() hands over the log and empties it, so tests call it once before
 * the step they watch.
 */
#include "ControlFixture.h"

namespace stacklet::testing {
namespace {

class LateBinding : public ControlFixture {};

TEST_F(LateBinding, TextIsConvertedByThePropertysType)
{
    ASSERT_EQ(putProperty(control(), "MenusMax", Variant("3")), DispStatus::Ok);
    EXPECT_EQ(control().MenusMax(), 3);
    newLines();
    EXPECT_EQ(putProperty(control(), "MenusMax", Variant("abc")), DispStatus::TypeMismatch);
    EXPECT_EQ(control().MenusMax(), 3);
    EXPECT_TRUE(newLines().empty()) << "the setter never ran";
    // 2.5 lies halfway between 2 and 3 and goes to the even 2; rounding halves up would give 3.
    EXPECT_EQ(putProperty(control(), "menuitemsmax", Variant(2.5)), DispStatus::Ok) << "names in any case";
    EXPECT_EQ(control().MenuItemsMax(), 2) << "rounded half to even";
    EXPECT_EQ(putProperty(control(), "Enabled", Variant("True")), DispStatus::Ok);
    EXPECT_TRUE(control().Enabled());
    // The property holds 16 bits, at most 32767, so 70000 is a proper number that does not fit:
    // Overflow, not TypeMismatch.
    EXPECT_EQ(putProperty(control(), "MousePointer", Variant(int32_t{70000})), DispStatus::Overflow);
    EXPECT_EQ(putProperty(control(), "NoSuchThing", Variant(int32_t{1})), DispStatus::UnknownName);
}

TEST_F(LateBinding, PicturesArePutByReference)
{
    const Picture picture = LoadPicture();
    EXPECT_EQ(putProperty(control(), "MenuItemIcon", Variant(picture)), DispStatus::NotSupported);
    ASSERT_EQ(putPropertyRef(control(), "MenuItemIcon", Variant(picture)), DispStatus::Ok);
    EXPECT_EQ(control().MenuItemIcon(), picture) << "the same picture object, not a copy";
    // Nothing counts as an object reference and clears the icon, whereas the string put further
    // down is no object at all.
    ASSERT_EQ(putPropertyRef(control(), "MenuItemIcon", Variant::nothing()), DispStatus::Ok);
    EXPECT_TRUE(control().MenuItemIcon().isNothing());
    EXPECT_EQ(putPropertyRef(control(), "MenuItemIcon", Variant("file.png")), DispStatus::TypeMismatch);
}

TEST_F(LateBinding, EveryMemberAnswersTheSameByNameAndById)
{
    control().setMenusMax(2);
    control().setMenuItemCaption("Caption");
    for (const MemberInfo& member : Stacklet::members()) {
        const std::optional<DispId> id = control().idOfName(member.name);
        ASSERT_TRUE(id.has_value()) << member.name;
        EXPECT_EQ(*id, member.id) << member.name;
        // Methods have no value to read, so for them only the match of name and id is checked.
        if (member.kind != MemberKind::Property)
            continue;
        Variant byName;
        Variant byId;
        ASSERT_EQ(getProperty(control(), member.name, byName), DispStatus::Ok) << member.name;
        ASSERT_EQ(control().invoke(member.id, InvokeKind::PropertyGet, {}, &byId), DispStatus::Ok) << member.name;
        EXPECT_TRUE(sameValue(byName, byId)) << member.name;
        EXPECT_EQ(byName.type(), member.type) << member.name;
    }
}

TEST_F(LateBinding, MethodsAreCalledByName)
{
    newLines();
    EXPECT_EQ(callMethod(control(), "ShowAboutBox"), DispStatus::Ok);
    EXPECT_EQ(newLines(), (std::vector<std::string>{"modal \"About StackletLib ActiveX Control\""}));
    EXPECT_EQ(control().invoke(-552 /* the standard about-box DISPID */, InvokeKind::Method, {}, nullptr), DispStatus::Ok);
    EXPECT_EQ(callMethod(control(), "Refresh"), DispStatus::Ok);
    // The name is known but belongs to a property, hence NotSupported and not UnknownName.
    EXPECT_EQ(callMethod(control(), "MenusMax"), DispStatus::NotSupported);
}

} // namespace
} // namespace stacklet::testing
