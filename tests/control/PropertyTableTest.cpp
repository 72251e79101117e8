// The control's one table of properties: the public description, the
// dispatch interface and the change notifications agree on every row.

#include "ControlFixture.h"

#include "stacklet/Properties.h"

#include <set>

namespace stacklet::testing {
namespace {

class PropertyTable : public ControlFixture {};

// Every row is checked from both sides, by its place in the table and by lookup from its name, so
// a row that disagrees with any of the lookups fails under its own name in the trace.
TEST_F(PropertyTable, EveryPropertyIsADispatchMemberOfItsNameIdAndType)
{
    std::set<std::string_view> names;
    for (size_t n = 0; n < properties().size(); ++n) {
        const PropertyInfo& info = properties()[n];
        SCOPED_TRACE(info.name);
        EXPECT_EQ(size_t(info.id), n) << "listed in Property order";
        // Compared by address: propertyInfo must hand back the very element of properties(), not
        // an equal copy.
        EXPECT_EQ(&propertyInfo(info.id), &info);
        EXPECT_TRUE(names.insert(info.name).second) << "names are unique";
        EXPECT_EQ(control().idOfName(info.name), info.dispId);
        EXPECT_EQ(findProperty(info.name), info.id);
        bool member = false;
        // One member has to match in name, id, type, help and kind at once. The |= keeps a match
        // found earlier when the members after it differ.
        for (const MemberInfo& m : Stacklet::members())
            member |= m.name == info.name && m.id == info.dispId && m.type == info.type &&
                      m.help == info.help && m.kind == MemberKind::Property;
        EXPECT_TRUE(member);
    }
    EXPECT_EQ(properties().size(), 16u);
    EXPECT_EQ(findProperty("menuitemcaption"), Property::MenuItemCaption) << "names in any case";
    EXPECT_EQ(findProperty("Refresh"), std::nullopt) << "a method is no property";
    EXPECT_EQ(findProperty("AutoRedraw"), std::nullopt) << "stored, but no member exposes it";
}

TEST_F(PropertyTable, BagKeysFollowTheScopeOfTheEntry)
{
    // Indices are appended in decimal with no separator, so group 1, item 10 gives 110. An index
    // outside the entry's scope is dropped: MenuItemsMax belongs to a group, so (4, 9) ends in 4,
    // and MousePointer ignores both.
    EXPECT_EQ(bagKey(Property::MenuItemCaption, 2, 3), "MenuItemCaption23");
    EXPECT_EQ(bagKey(Property::MenuItemCaption, 1, 10), "MenuItemCaption110");
    EXPECT_EQ(bagKey(Property::MenuItemIcon, 6, 1), "MenuItemIcon61");
    EXPECT_EQ(bagKey(Property::MenuCaption, 2), "MenuCaption2");
    EXPECT_EQ(bagKey(Property::MenuItemsMax, 4, 9), "MenuItemsMax4");
    EXPECT_EQ(bagKey(Property::MenuStartup), "MenuStartup");
    EXPECT_EQ(bagKey(Property::MousePointer, 3, 3), "MousePointer");
    EXPECT_EQ(propertyInfo(Property::MenuItemCur).scope, BagScope::None);
}

// Each put tells the container the property's own name, the one the
// container knows it by.
TEST_F(PropertyTable, EachPutReportsThePropertysOwnName)
{
    control().setMenusMax(2);
    const Picture icon = LoadPicture();
    // The rows run in table order on one control, so each put meets the state left by the puts
    // before it.
    for (const PropertyInfo& info : properties()) {
        SCOPED_TRACE(info.name);
        // Called to discard the lines logged so far, so that the list read after the put holds
        // that put's lines alone.
        newLines();
        const Variant value = info.type == VarType::Picture   ? Variant(icon)
                              : info.type == VarType::String  ? Variant("x")
                              : info.type == VarType::Boolean ? Variant(true)
                                                              : Variant(int32_t{1});
        const DispStatus put = info.type == VarType::Picture ? putPropertyRef(control(), info.name, value)
                                                             : putProperty(control(), info.name, value);
        ASSERT_EQ(put, DispStatus::Ok);
        const std::vector<std::string> lines = newLines();
        ASSERT_FALSE(lines.empty());
        // Just the last line is compared. A put may report other things first, but it has to end
        // with its own name.
        EXPECT_EQ(lines.back(), "changed " + std::string(info.name));
    }
}

} // namespace
} // namespace stacklet::testing
