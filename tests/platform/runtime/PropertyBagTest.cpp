// The property bag: defaults on read, defaults left out on write, keys in any case.

#include "platform/runtime/RuntimeTesting.h"

#include "stacklet/platform/PropertyBag.h"

#include <gtest/gtest.h>

#include <sstream>

namespace stacklet {
namespace {

// "Key=value; ..." in the bag's order, for comparisons that print the whole bag.
std::string describe(const PropertyBag& bag)
{
    std::ostringstream text;
    // The printed value includes its type name, so comparing these strings checks key spelling,
    // order, type and content at once.
    for (const auto& [key, value] : bag.entries())
        text << key << '=' << testing::PrintToString(value) << "; ";
    return text.str();
}

TEST(PropertyBag, ReadGivesTheStoredValueUnconvertedOrTheDefault)
{
    PropertyBag bag;
    // The bag is still empty, so the default comes back with its own type.
    EXPECT_EQ(bag.ReadProperty("Caption", Variant("Menu1")).type(), VarType::String);
    EXPECT_TRUE(sameValue(bag.ReadProperty("Caption", Variant("Menu1")), Variant("Menu1")));

    bag.set("Count", Variant(int16_t(5)));
    // The default is a text on purpose: the stored Integer must come back as it is, neither
    // converted to the default's type nor replaced by it.
    const Variant read = bag.ReadProperty("Count", Variant("not a number"));
    EXPECT_EQ(read.type(), VarType::Integer) << describe(bag);
    EXPECT_TRUE(sameValue(read, Variant(int16_t(5)))) << describe(bag);
}

TEST(PropertyBag, WriteLeavesOutDefaultsAndDropsAnEarlierEntryOfTheKey)
{
    PropertyBag bag;
    bag.WriteProperty("Caption", Variant("Menu1"), Variant("Menu1"));
    EXPECT_TRUE(bag.entries().empty()) << describe(bag);

    bag.WriteProperty("Caption", Variant("Files"), Variant("Menu1"));
    bag.WriteProperty("Tag", Variant("x"), Variant(""));
    ASSERT_EQ(bag.entries().size(), 2u) << describe(bag);

    // The earlier "Files" must not survive the write of the default.
    bag.WriteProperty("caption", Variant("Menu1"), Variant("Menu1"));
    EXPECT_EQ(bag.find("Caption"), nullptr) << describe(bag);
    // Only the matching entry goes; Tag stays because "x" differs from its default.
    EXPECT_EQ(describe(bag), "Tag=String \"x\"; ");
    EXPECT_TRUE(sameValue(bag.ReadProperty("Caption", Variant("Menu1")), Variant("Menu1")));
}

TEST(PropertyBag, DefaultsAreRecognisedAcrossNumberTypesButNotAcrossText)
{
    PropertyBag bag;
    // Defaults are matched by value across types: Integer 1 equals Long 1, True equals -1, and an
    // empty Picture equals Nothing. None of the three writes leaves an entry.
    bag.WriteProperty("Count", Variant(int16_t(1)), Variant(int32_t(1)));
    bag.WriteProperty("Enabled", Variant(true), Variant(int32_t(-1)));
    bag.WriteProperty("Icon", Variant(Picture()), Variant::nothing());
    EXPECT_TRUE(bag.entries().empty()) << describe(bag);

    // A number and a text are not the same value even when they read alike, so this one is stored.
    // The quotes in the expected string come from the printer; the type in front shows that it is
    // a Long.
    bag.WriteProperty("Height", Variant(int32_t(1)), Variant("1"));
    EXPECT_EQ(describe(bag), "Height=Long \"1\"; ");
}

TEST(PropertyBag, KeysMatchInAnyCaseAndARewriteKeepsThePlace)
{
    PropertyBag bag;
    bag.WriteProperty("MenuCount", Variant(int32_t(3)), Variant(int32_t(1)));
    bag.WriteProperty("MenuCur", Variant(int32_t(2)), Variant(int32_t(1)));
    // The key differs only in case from the first one, so 3 is replaced by 4 in the first place,
    // and the spelling "MenuCount" from the first write is kept.
    bag.WriteProperty("MENUCOUNT", Variant(int32_t(4)), Variant(int32_t(1)));

    EXPECT_EQ(describe(bag), "MenuCount=Long \"4\"; MenuCur=Long \"2\"; ");
    EXPECT_TRUE(sameValue(bag.ReadProperty("menucount", Variant(int32_t(1))), Variant(int32_t(4)))) << describe(bag);
    ASSERT_NE(bag.find("menuCUR"), nullptr) << describe(bag);
    EXPECT_TRUE(sameValue(*bag.find("menuCUR"), Variant(int32_t(2)))) << describe(bag);
    // A leading part of "MenuCur" does not find it; keys are compared in full.
    EXPECT_EQ(bag.find("MenuCu"), nullptr) << describe(bag);
}

TEST(PropertyBag, SetReplacesInPlaceAndAppendsNewKeys)
{
    PropertyBag bag;
    bag.set("A", Variant(int32_t(1)));
    bag.set("B", Variant(int32_t(2)));
    // Replacing may change the type, here from Long to String, while the entry keeps its position
    // and its key "A".
    bag.set("a", Variant("one"));
    EXPECT_EQ(describe(bag), "A=String \"one\"; B=Long \"2\"; ");

    bag.clear();
    EXPECT_TRUE(bag.entries().empty());
}

} // namespace
} // namespace stacklet
