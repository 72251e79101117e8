// Every member of _Stacklet, called late-bound on controls made by the class
// factory, answers the same by DISPID as by name: the same status, the same
// value afterwards, the same messages to the container.

#include "server/ServerTesting.h"

#include "stacklet/Stacklet.h"
#include "stacklet/TypeLibrary.h"

#include <gtest/gtest.h>

namespace stacklet::testing {
namespace {

// A control made by the factory and initialised as a host does, with its own site.
struct MadeControl {
    // The site is declared before the control and so is destroyed after it; the control was
    // created with a pointer to this site.
    RecordingSite site;
    std::shared_ptr<Stacklet> control;

    // A constructor cannot use the ASSERT macros, which return from the function. A failed
    // creation leaves control null instead, and the tests check for that.
    explicit MadeControl(ClassFactory& factory)
    {
        std::shared_ptr<Dispatch> object;
        EXPECT_EQ(factory.CreateInstance(&site, &object), ServerStatus::Ok);
        control = std::dynamic_pointer_cast<Stacklet>(object);
        if (!control)
            return;
        control->UserControl_InitProperties();
        // Initialising sends messages of its own. They are dropped so that the lines compared
        // later come from the member under test.
        site.lines.clear();
    }
};

// A value of the property's type that differs from a new control's.
Variant sampleValue(VarType type, const Picture& picture)
{
    // The sample must differ from the initial value, or a put that did nothing would pass
    // unnoticed: MenusMax, for one, starts at 1. A property type without a sample fails the test
    // instead of being skipped.
    switch (type) {
    case VarType::Long:
        return Variant(int32_t{2});
    case VarType::Integer:
        return Variant(int16_t{3});
    case VarType::Boolean:
        return Variant(false);
    case VarType::String:
        return Variant("Mail");
    case VarType::Picture:
        return Variant(picture);
    default:
        ADD_FAILURE() << "no sample of type " << typeName(type);
        return Variant();
    }
}

// Used for failure messages: the lines "a" and "b" become "[a] [b] ".
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "[" + line + "] ";
    return text;
}

class FactoryLateBinding : public ::testing::Test {
protected:
    LoadedServer server;
    // The initialiser uses server, so this member has to stay below it.
    ClassFactory* factory{server.factory(typelib::StackletClass.clsid)};
    // One picture object for both controls, so that both end up holding the same reference.
    Picture picture{LoadPicture()};
};

TEST_F(FactoryLateBinding, GetsGiveTheSameValueByIdAndByName)
{
    ASSERT_NE(factory, nullptr);
    // Reading is expected to change nothing, so one control serves for all properties.
    MadeControl made(*factory);
    ASSERT_NE(made.control, nullptr);
    for (const MemberInfo& member : typelib::stackletMembers()) {
        if (member.kind != MemberKind::Property)
            continue;
        Variant byId;
        Variant byName;
        const DispStatus idStatus = made.control->invoke(member.id, InvokeKind::PropertyGet, {}, &byId);
        const DispStatus nameStatus = getProperty(*made.control, member.name, byName);
        // This one is fatal because the values compared next mean nothing if the get failed.
        ASSERT_EQ(idStatus, DispStatus::Ok) << member.name << ": " << statusText(idStatus);
        EXPECT_EQ(nameStatus, idStatus) << member.name;
        EXPECT_TRUE(sameValue(byId, byName)) << member.name;
        EXPECT_EQ(byId.type(), member.type) << member.name;
    }
}

TEST_F(FactoryLateBinding, PutsAndCallsDoTheSameByIdAndByName)
{
    ASSERT_NE(factory, nullptr);
    for (const MemberInfo& member : typelib::stackletMembers()) {
        // Each member gets a fresh pair of controls, so a put cannot influence the result of the
        // members after it.
        MadeControl byId(*factory);
        MadeControl byName(*factory);
        ASSERT_NE(byId.control, nullptr);
        ASSERT_NE(byName.control, nullptr);

        DispStatus idStatus = DispStatus::Failed;
        DispStatus nameStatus = DispStatus::Failed;
        if (member.kind == MemberKind::Method) {
            idStatus = byId.control->invoke(member.id, InvokeKind::Method, {}, nullptr);
            nameStatus = callMethod(*byName.control, member.name);
        } else {
            const Variant value = sampleValue(member.type, picture);
            // A picture is an object and is put by reference; the other types are put by value.
            // The two controls receive the same picture, which lets the values read back compare
            // equal.
            const bool byReference = member.type == VarType::Picture;
            idStatus = byId.control->invoke(
                member.id, byReference ? InvokeKind::PropertyPutRef : InvokeKind::PropertyPut, {&value, 1}, nullptr);
            nameStatus = byReference ? putPropertyRef(*byName.control, member.name, value)
                                     : putProperty(*byName.control, member.name, value);
            // Both values are read back by name, so a difference can come only from the way they
            // were put.
            Variant afterId;
            Variant afterName;
            ASSERT_EQ(getProperty(*byId.control, member.name, afterId), DispStatus::Ok) << member.name;
            ASSERT_EQ(getProperty(*byName.control, member.name, afterName), DispStatus::Ok) << member.name;
            EXPECT_TRUE(sameValue(afterId, afterName)) << member.name;
        }
        EXPECT_EQ(idStatus, DispStatus::Ok) << member.name << ": " << statusText(idStatus);
        EXPECT_EQ(nameStatus, idStatus) << member.name << ": " << statusText(nameStatus);
        // The condition fails just for a property that sent no message. A method may be silent, as
        // long as it is silent both ways.
        EXPECT_FALSE(byId.site.lines.empty() && member.kind == MemberKind::Property)
            << member.name << ": a put tells the container";
        // Comparing the vectors checks the order and number of the messages as well as their text.
        EXPECT_EQ(byId.site.lines, byName.site.lines)
            << member.name << "\n by id:   " << joined(byId.site.lines) << "\n by name: " << joined(byName.site.lines);
    }
}

} // namespace
} // namespace stacklet::testing
