/*
 * Holds the type library's tables, lookups and printed description to values written out by hand,
 * so that a changed id, name or order shows up as a failed test. The tests share no mutable state
 * and can run in any order. Two of them lean on data kept beside them: everyGuid() gathers the ids
 * that must differ from one another, and PublishedMembers is the expected dispatch table. The last
 * test searches the text of typelib::describe() for the same ids and names.
 */
#include "stacklet/Server.h"
#include "stacklet/Stacklet.h"
#include "stacklet/TypeLibrary.h"

#include <gtest/gtest.h>

#include <set>

namespace stacklet::testing {
namespace {

struct NamedGuid {
    std::string name;
    Guid guid;
};

// Pairs each id with a readable name, so that a failure says whose id is at fault. Classes are
// added from the table in a loop, so a new class joins the checks by itself.
std::vector<NamedGuid> everyGuid()
{
    std::vector<NamedGuid> all{{"library", typelib::LibraryId},
                               {"_Stacklet", typelib::StackletInterface.iid},
                               {"__Stacklet", typelib::StackletEvents.iid},
                               {"ClassFactory", ClassFactory::InterfaceId}};
    for (const typelib::ClassInfo& info : typelib::Classes)
        all.push_back({std::string(info.name), info.clsid});
    return all;
}

TEST(TypeLibrary, GuidsAreDistinctRandomGuidsThatReadBack)
{
    std::set<std::string> seen;
    for (const NamedGuid& named : everyGuid()) {
        const std::string text = named.guid.toString();
        // insert() returns false in second when the text is already in the set, which is how a
        // shared id is caught.
        EXPECT_TRUE(seen.insert(text).second) << named.name << " shares " << text;
        EXPECT_EQ(Guid::parse(text), named.guid) << named.name << " " << text;
        // Generated at random: version 4, variant 10xx.
        EXPECT_EQ(named.guid.data3 >> 12, 4) << named.name << " " << text;
        // The mask keeps the top two bits, which must be binary 10. A first byte of 0xA7 gives
        // 0x80 and passes, while 0xC7 gives 0xC0 and fails.
        EXPECT_EQ(named.guid.data4[0] & 0xC0, 0x80) << named.name << " " << text;
    }
    // Four fixed ids plus one for each class: the total of 8 also pins the class table at four
    // entries, so adding a class means raising this number.
    EXPECT_EQ(seen.size(), 8u);
}

TEST(TypeLibrary, GuidTextIsBracedHexadecimal)
{
    // The digits differ from field to field, so swapped fields or bytes would show in the text.
    // The first two bytes of the last field, FE and DC, form the fourth group, and the other six
    // form the fifth.
    const Guid expected{0x0123ABCD, 0x4567, 0x89EF, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
    EXPECT_EQ(expected.toString(), "{0123ABCD-4567-89EF-FEDC-BA9876543210}");
    EXPECT_EQ(Guid::parse("{0123abcd-4567-89ef-fedc-ba9876543210}"), expected) << "either case";
    // Each text breaks one rule of the form, apart from the empty one, and must give nullopt
    // rather than a partly read id. The sign is there because common number parsers accept a
    // leading plus.
    for (const char* bad : {
             "0123ABCD-4567-89EF-FEDC-BA9876543210",     // no braces
             "{0123ABCD-4567-89EF-FEDC-BA9876543210",    // one brace
             "{0123ABCD-4567-89EF-FEDC-BA987654321}",    // a digit short
             "{0123ABCD-4567-89EF-FEDC-BA98765432100}",  // a digit over
             "{0123ABCD-4567-89EFF-EDC-BA9876543210}",   // a dash moved
             "{0123ABCD-4567-89EF-FEDC-BA98765432G0}",   // not hexadecimal
             "{0123ABCD-4567-89EF-FEDC-BA98-76543210}",  // a dash too many
             "{+123ABCD-4567-89EF-FEDC-BA9876543210}",   // a sign
             "",
         })
        EXPECT_EQ(Guid::parse(bad), std::nullopt) << "\"" << bad << "\"";
}

TEST(TypeLibrary, ClassesAreFoundByIdAndByProgIdInAnyCase)
{
    for (const typelib::ClassInfo& info : typelib::Classes) {
        // Addresses are compared, not contents: a lookup has to return the entry in
        // typelib::Classes itself, and a pointer to an equal copy would fail.
        EXPECT_EQ(typelib::findClass(info.clsid), &info) << info.name;
        EXPECT_EQ(typelib::findClass(info.progId), &info) << info.name;
        std::string upper(info.progId);
        // The cast to unsigned char matters because toupper is undefined for negative values other
        // than EOF, which a plain char can hold.
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(typelib::findClass(upper), &info) << upper;
    }
    EXPECT_EQ(typelib::findClass("StackletLib.Other"), nullptr);
    EXPECT_EQ(typelib::findClass(typelib::LibraryId), nullptr) << "the library's own id names no class";
}

// The dispatch interface as containers and scripts bind to it.
struct ExpectedMember {
    std::string_view name;
    DispId id;
    MemberKind kind;
    VarType type;
};

// The order counts as well as the contents, since the test compares entry by entry at the same
// index. Moving a member in the real table fails here even if its id stays the same.
constexpr ExpectedMember PublishedMembers[] = {
    {"MenusMax", 0x6803000F, MemberKind::Property, VarType::Long},
    {"MenuCur", 0x6803000E, MemberKind::Property, VarType::Long},
    {"MenuStartup", 0x6803000D, MemberKind::Property, VarType::Long},
    {"MenuCaption", 0x6803000C, MemberKind::Property, VarType::String},
    {"MenuItemCaption", 0x6803000B, MemberKind::Property, VarType::String},
    {"MenuItemIcon", 0x6803000A, MemberKind::Property, VarType::Picture},
    {"MenuItemPictureURL", 0x68030009, MemberKind::Property, VarType::String},
    {"MenuItemKey", 0x68030008, MemberKind::Property, VarType::String},
    {"MenuItemTag", 0x68030007, MemberKind::Property, VarType::String},
    {"MenuItemsMax", 0x68030006, MemberKind::Property, VarType::Long},
    {"MenuItemCur", 0x68030005, MemberKind::Property, VarType::Long},
    {"WhatsThisHelpID", 0x68030004, MemberKind::Property, VarType::Long},
    {"ToolTipText", 0x68030003, MemberKind::Property, VarType::String},
    {"Refresh", 0x60030021, MemberKind::Method, VarType::Empty},
    {"MousePointer", 0x68030002, MemberKind::Property, VarType::Integer},
    {"Enabled", 0x68030001, MemberKind::Property, VarType::Boolean},
    {"ClipControls", 0x68030000, MemberKind::Property, VarType::Boolean},
    {"ShowAboutBox", -552, MemberKind::Method, VarType::Empty},
    {"SetupCache", 0x6003001E, MemberKind::Method, VarType::Empty},
};

TEST(TypeLibrary, StackletInterfaceIsTheControlsDispatchTable)
{
    const std::span<const MemberInfo> members = typelib::stackletMembers();
    // Equal data pointers show that the type library hands out the control's own table, so the two
    // cannot drift apart.
    EXPECT_EQ(members.data(), Stacklet::members().data()) << "one table, not a copy";
    // ASSERT stops the test on a different size; the loop below indexes PublishedMembers by the
    // other table's count and could otherwise read past its end.
    ASSERT_EQ(members.size(), std::size(PublishedMembers));
    for (size_t i = 0; i < members.size(); ++i) {
        const ExpectedMember& expected = PublishedMembers[i];
        EXPECT_EQ(members[i].name, expected.name) << "member " << i;
        EXPECT_EQ(members[i].id, expected.id) << expected.name;
        EXPECT_EQ(members[i].kind, expected.kind) << expected.name;
        EXPECT_EQ(members[i].type, expected.type) << expected.name;
    }
}

TEST(TypeLibrary, EventInterfaceDeclaresThirteenEventsWithTheirParameters)
{
    const std::span<const typelib::EventInfo> events = typelib::stackletEvents();
    ASSERT_EQ(events.size(), 13u);
    // Event ids run from 1 without gaps in table order, so the event at index 0 has id 1 and the
    // last of the thirteen has id 13.
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].id, DispId(i + 1)) << events[i].name;

    // Turns an event's parameters into one string of name:Type pairs, each followed by a space,
    // hence the trailing blank in the expected texts. An event without parameters gives an empty
    // string, while an unknown name gives "missing", so the two cannot be confused.
    auto signature = [&](std::string_view name) {
        for (const typelib::EventInfo& event : events) {
            if (event.name != name)
                continue;
            std::string text;
            for (const typelib::EventParameter& parameter : event.parameters)
                text += std::string(parameter.name) + ":" + std::string(typeName(parameter.type)) + " ";
            return text;
        }
        return std::string("missing");
    };
    EXPECT_EQ(signature("Show"), "");
    EXPECT_EQ(signature("Paint"), "");
    EXPECT_EQ(signature("KeyDown"), "KeyCode:Integer Shift:Integer ");
    EXPECT_EQ(signature("KeyPress"), "KeyAscii:Integer ");
    EXPECT_EQ(signature("MouseUp"), "Button:Integer Shift:Integer x:Single y:Single ");
    EXPECT_EQ(signature("MenuItemClick"), "MenuNumber:Long MenuItem:Long ");
    // As ids follow positions, this also fixes MenuItemClick at id 13, the 0x0000000D looked for
    // in the description below.
    EXPECT_EQ(events.back().name, "MenuItemClick");
}

TEST(TypeLibrary, DescriptionNamesEveryClassInterfaceAndMember)
{
    const std::string text = typelib::describe();
    // Looks for the text anywhere in the description, so the order of the sections is not checked.
    // A failure prints the whole description to compare with.
    auto has = [&](const std::string& line) {
        EXPECT_NE(text.find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << text;
    };
    has("library StackletLib 1.0 " + typelib::LibraryId.toString() + "\n");
    for (const typelib::ClassInfo& info : typelib::Classes)
        has("class " + std::string(info.name) + " " + info.clsid.toString() + " " + std::string(info.progId));
    // One string spans two lines, so this also checks that they stand next to each other.
    has("  default _Stacklet\n  events  __Stacklet\n");
    has("interface _Stacklet " + typelib::StackletInterface.iid.toString() + " dispatch\n");
    has("interface __Stacklet " + typelib::StackletEvents.iid.toString() + " events\n");
    has("  0x6803000F  property  MenusMax ");
    // This is the id -552 written as an unsigned 32-bit number: 0x100000000 less 552 is
    // 0xFFFFFDD8.
    has("  0xFFFFFDD8  method    ShowAboutBox\n");
    has("\"Forces a complete repaint of a object.\"\n");
    has("  0x0000000D  event     MenuItemClick  (ByRef MenuNumber As Long, ByRef MenuItem As Long)\n");
}

} // namespace
} // namespace stacklet::testing
