// Texts that are refused as a whole, each with the file and the line:column
// of the fault in its message.

#include "persist/FormFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stacklet {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Hands faulty texts to parseForm and checks the file name, line, column and wording of the error
// it returns. The cases are tables of values: builders wrap a fragment in an otherwise valid form,
// and a parameterised test parses the result. Faults in a form's structure are compared with the
// complete message, whereas faults in the JSON text itself are checked for their place and a
// fragment. The remaining tests cover size limits and the positions reported around characters of
// several bytes. The file name passed in is just a label for messages, as the text comes from
// memory.
struct RefusalCase {
    const char* name;
    std::string text;
    const char* place;   // line:column
    const char* message; // what follows the place
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// struct would be shown as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

// A form whose one control has the given properties member text, which starts on line 4, column 18.
std::string withProperties(const std::string& properties)
{
    // The expected places depend on this exact text, so a changed space or line break here moves
    // them. A character at offset k of a one-line argument stands in column 18 + k: in
    // {"MenusMax": 1, "List": [1]} the bracket has offset 24 and is reported at 4:42.
    return "{\"format\": \"stacklet-form\", \"version\": 1,\n"
           " \"controls\": [\n"
           "  {\"name\": \"Stacklet1\", \"class\": \"StackletLib.Stacklet\", \"width\": 120, \"height\": 300,\n"
           "   \"properties\": " +
           properties + "}]}\n";
}

// A form whose one control is the given text, on line 3 from column 3.
std::string withControl(const std::string& control)
{
    // Columns are 3 plus the offset within the argument. After "name": "S" and "class": "C", the
    // value of "width" has offset 37 and is reported at 3:40; "height" is one letter longer, so
    // its value is at 3:41.
    return "{\"format\": \"stacklet-form\", \"version\": 1,\n"
           " \"controls\": [\n"
           "  " +
           control + "]}\n";
}

// Adds nothing to the base class but gives the suite its parameter type; the instantiations below
// supply the cases.
class FormRefusals : public ::testing::TestWithParam<RefusalCase> {};

// The whole message is compared, so a change to the parser's wording or to its choice of position
// shows up here.
TEST_P(FormRefusals, NameTheFileAndThePlace)
{
    const RefusalCase& c = GetParam();
    const Result<Form> form = parseForm(c.text, "forms/main.json");
    // An assert rather than an expectation, so that error() is not asked of a form that was
    // accepted.
    ASSERT_FALSE(form.ok()) << "accepted:\n" << c.text;
    EXPECT_EQ(form.error(), std::string("forms/main.json:") + c.place + ": " + c.message) << c.text;
}

// The place follows the kind of fault: a wrong value is reported at its first character, an
// unknown member at its key, and a missing member at the opening brace of its object. Many
// controls here also lack members, yet the bad value is the fault named, so it takes precedence
// over what is missing. An unknown member reads "not a stacklet form" when no format came before
// it, and "in the form" after a valid one. Sizes are inclusive: 8193 is refused against a limit of
// 8192, and 2147483648 is reported unwrapped, though it exceeds a 32-bit signed integer.
INSTANTIATE_TEST_SUITE_P(
    Structure, FormRefusals,
    ::testing::Values(
        RefusalCase{"AnotherFormat", "{\"format\": \"x\", \"version\": 1, \"controls\": []}", "1:12",
                    "not a stacklet form (format is \"x\")"},
        RefusalCase{"NoFormat", "{\"version\": 1, \"controls\": []}", "1:1", "not a stacklet form (no \"format\")"},
        RefusalCase{"SomeOtherJson", "{\"name\": \"x\"}", "1:2", "not a stacklet form (unknown member \"name\")"},
        RefusalCase{"TopLevelArray", "[]", "1:1", "not a stacklet form (the top level is an array, not an object)"},
        RefusalCase{"TopLevelNumber", " 7", "1:2", "not a stacklet form (the top level is an integer, not an object)"},
        RefusalCase{"NewerVersion", "{\"format\": \"stacklet-form\",\n  \"version\": 2, \"controls\": []}", "2:14",
                    "version 2 is newer than this program reads (1)"},
        RefusalCase{"VersionZero", "{\"format\": \"stacklet-form\", \"version\": 0, \"controls\": []}", "1:40",
                    "unknown version 0"},
        RefusalCase{"NoVersion", "{\"format\": \"stacklet-form\",\n \"controls\": []}", "1:1",
                    "the form has no \"version\""},
        RefusalCase{"VersionAsText", "{\"format\": \"stacklet-form\", \"version\": \"1\", \"controls\": []}", "1:40",
                    "\"version\" is a string, not an integer"},
        RefusalCase{"NoControls", "{\"format\": \"stacklet-form\", \"version\": 1}", "1:1",
                    "the form has no \"controls\""},
        RefusalCase{"ControlsAnObject", "{\"format\": \"stacklet-form\", \"version\": 1, \"controls\": {}}", "1:55",
                    "\"controls\" is an object, not an array"},
        RefusalCase{"UnknownFormMember", "{\"format\": \"stacklet-form\", \"version\": 1, \"controls\": [],\n \"x\": 1}",
                    "2:2", "unknown member \"x\" in the form"},
        RefusalCase{"ControlNotAnObject", withControl("\"Stacklet1\""), "3:3", "control 1 is a string, not an object"},
        RefusalCase{"ControlAnArray", withControl("[]"), "3:3", "control 1 is an array, not an object"},
        RefusalCase{"WidthAsText", withControl("{\"name\": \"S\", \"class\": \"C\", \"width\": \"120\"}"), "3:40",
                    "\"width\" is a string, not an integer"},
        RefusalCase{"WidthFraction", withControl("{\"name\": \"S\", \"class\": \"C\", \"width\": 1.5}"), "3:40",
                    "\"width\" is a number, not an integer"},
        RefusalCase{"HeightNegative", withControl("{\"name\": \"S\", \"class\": \"C\", \"height\": -1}"), "3:41",
                    "\"height\" -1 is out of range (0 to 8192)"},
        RefusalCase{"HeightBeyondLong", withControl("{\"name\": \"S\", \"class\": \"C\", \"height\": 2147483648}"),
                    "3:41", "\"height\" 2147483648 is out of range (0 to 8192)"},
        RefusalCase{"WidthBeyondTheSurfaceLimit", withControl("{\"name\": \"S\", \"class\": \"C\", \"width\": 8193}"),
                    "3:40", "\"width\" 8193 is out of range (0 to 8192)"},
        RefusalCase{"HeightOfAHugeSurface", withControl("{\"name\": \"S\", \"class\": \"C\", \"height\": 30000}"),
                    "3:41", "\"height\" 30000 is out of range (0 to 8192)"},
        RefusalCase{"NameAsNumber", withControl("{\"name\": 1}"), "3:12", "\"name\" is an integer, not a string"},
        RefusalCase{"ClassAsNull", withControl("{\"class\": null}"), "3:13", "\"class\" is null, not a string"},
        RefusalCase{"MissingHeight",
                    withControl("{\"name\": \"S\", \"class\": \"C\", \"width\": 1, \"properties\": {}}"), "3:3",
                    "control 1 has no \"height\""},
        RefusalCase{"SecondControlMissingName",
                    withControl("{\"name\": \"S\", \"class\": \"C\", \"width\": 1, \"height\": 2, \"properties\": {}},"
                                "\n   {\"class\": \"C\", \"width\": 1, \"height\": 2, \"properties\": {}}"),
                    "4:4", "control 2 has no \"name\""},
        RefusalCase{"UnknownControlMember", withControl("{\"name\": \"S\", \"widht\": 1}"), "3:17",
                    "unknown member \"widht\" in control 1"},
        RefusalCase{"PropertiesAnArray", withProperties("[]"), "4:18", "\"properties\" is an array, not an object"},
        RefusalCase{"PropertiesAText", withProperties("\"\""), "4:18", "\"properties\" is a string, not an object"},
        RefusalCase{"NestedArray", withProperties("{\"MenusMax\": 1, \"List\": [1]}"), "4:42",
                    "property \"List\" is an array; the only value nested in the properties is a picture object"},
        RefusalCase{"NestedObject", withProperties("{\"Point\": {\"x\": 1}}"), "4:29",
                    "unknown member \"x\" in the picture object of \"Point\""},
        RefusalCase{"PictureWithoutBytes", withProperties("{\"Icon\": {\"picture\": \"png\"}}"), "4:27",
                    "the picture object of \"Icon\" has no \"base64\""},
        RefusalCase{"PictureFormatAsNumber", withProperties("{\"Icon\": {\"picture\": 1, \"base64\": \"\"}}"), "4:39",
                    "\"picture\" is an integer, not a string"},
        RefusalCase{"PictureInsidePicture",
                    withProperties("{\"Icon\": {\"picture\": \"png\", \"base64\": {\"picture\": \"png\"}}}"), "4:56",
                    "\"base64\" is an object, not a string"}),
    [](const auto& info) { return std::string(info.param.name); });

// A repeated key is reported where it occurs the second time, in its second spelling. Property
// names clash regardless of case, so "menusmax" repeats "MenusMax". Control names clash across the
// whole list, not just between neighbours: the third control is compared with the first, and the
// place is that of the name's value, not of its key. Those three controls have all their members,
// which leaves the shared name as the fault to find.
INSTANTIATE_TEST_SUITE_P(
    DuplicateKeys, FormRefusals,
    ::testing::Values(
        RefusalCase{"InTheForm", "{\"format\": \"stacklet-form\", \"version\": 1,\n \"version\": 1, \"controls\": []}",
                    "2:2", "duplicate key \"version\""},
        RefusalCase{"InAControl", withControl("{\"name\": \"S\", \"name\": \"T\"}"), "3:17", "duplicate key \"name\""},
        RefusalCase{"InTheProperties", withProperties("{\"MenusMax\": 1,\n    \"MenusMax\": 2}"), "5:5",
                    "duplicate key \"MenusMax\""},
        RefusalCase{"InThePropertiesWithAnotherCase", withProperties("{\"MenusMax\": 1, \"menusmax\": 2}"), "4:34",
                    "duplicate key \"menusmax\""},
        RefusalCase{"InAPicture", withProperties("{\"Icon\": {\"picture\": \"png\", \"picture\": \"bmp\"}}"), "4:46",
                    "duplicate key \"picture\""},
        RefusalCase{"ControlNames",
                    withControl("{\"name\": \"Side\", \"class\": \"C\", \"width\": 1, \"height\": 2, \"properties\": {}},"
                                "\n   {\"name\": \"Top\", \"class\": \"C\", \"width\": 1, \"height\": 2, \"properties\": {}},"
                                "\n   {\"name\": \"SIDE\", \"class\": \"C\", \"width\": 1, \"height\": 2, \"properties\": {}}"),
                    "5:13", "control 3 is named \"SIDE\", as control 1 is (names are compared without regard to case)"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SyntaxCase {
    // Becomes the last part of the test's name, so it may hold only letters and digits and must be
    // unique within its instantiation.
    const char* name;
    // A std::string with its own length, because some texts contain NUL bytes, at which a plain C
    // string would end.
    std::string text;
    const char* place;
    // Looked for anywhere in the message, so the rest of the wording is left open.
    const char* fragment;
};

// As with the other case type, this keeps failure output to the case's name; some of these texts
// hold bytes that do not print well.
void PrintTo(const SyntaxCase& c, std::ostream* os)
{
    *os << c.name;
}

// A fixture of its own, since its cases are compared more loosely than the structural ones and
// carry a different parameter type.
class FormSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(FormSyntax, IsRefusedAtTheFaultyCharacter)
{
    const SyntaxCase& c = GetParam();
    const Result<Form> form = parseForm(c.text, "forms/main.json");
    ASSERT_FALSE(form.ok()) << "accepted:\n" << c.text;
    // The colon and space after the place matter: without them, an expected column 1 would also
    // accept column 15.
    EXPECT_THAT(form.error(), StartsWith(std::string("forms/main.json:") + c.place + ": ")) << c.text;
    EXPECT_THAT(form.error(), HasSubstr(c.fragment));
}

// Texts from withProperties end in a line break, so anything appended starts at 5:1. A literal
// with a NUL inside is given with an explicit length, as in the 8 bytes of "\0garbage"; otherwise
// it would be cut at the NUL. Input that just stops is reported one past its last character, which
// after a final line break is column 1 of the next line. 1e400 is well-formed JSON, but it lies
// beyond the largest double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    NotJson, FormSyntax,
    ::testing::Values(SyntaxCase{"Empty", "", "1:1", "unexpected end of input"},
                      SyntaxCase{"Truncated", "{\"format\": \"stacklet-form\",\n", "2:1", "unexpected end of input"},
                      SyntaxCase{"DoubleComma", "{\"format\": \"stacklet-form\",,}", "1:28", "unexpected ','"},
                      SyntaxCase{"TrailingText", withProperties("{}") + "x", "5:1", "expected end of input"},
                      SyntaxCase{"TrailingForm", withProperties("{}") + "{}", "5:1", "expected end of input"},
                      // A NUL would end the parser's input, letting anything after it through.
                      SyntaxCase{"NulThenGarbage", withProperties("{}") + std::string("\0garbage", 8), "5:1",
                                 "a NUL byte, which a form's JSON text cannot hold"},
                      SyntaxCase{"NulInAString", std::string("{\"format\": \"st\0\"}", 18), "1:15", "a NUL byte"},
                      // A fault before the NUL is the one named (a picture file opened as a form).
                      SyntaxCase{"FaultBeforeNul", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "1:1",
                                 "invalid literal"},
                      SyntaxCase{"BrokenUtf8", "{\"format\": \"st\xFF\"}", "1:15", "ill-formed UTF-8"},
                      SyntaxCase{"Comment", "{\"format\": \"stacklet-form\" // a form\n}", "1:28", "invalid literal"},
                      SyntaxCase{"NumberOverflow", withProperties("{\"Big\": 1e400}"), "4:26",
                                 "number overflow parsing '1e400'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormLimits, RefusesATextOverTheSizeLimitUnread)
{
    // One byte over the limit, and all of it blank. Parsed, it would be an unexpected end of input
    // with a place; the expected message has no line or column, because the size is checked before
    // the text is read.
    const std::string huge(MaxFormBytes + 1, ' ');
    const Result<Form> form = parseForm(huge, "big.json");
    ASSERT_FALSE(form.ok());
    EXPECT_EQ(form.error(), "big.json: 67108865 bytes is over the 67108864-byte (64 MiB) form limit");
}

TEST(FormLimits, RefusesAControlWithMoreProperties)
{
    std::string properties = "{";
    // The bound is inclusive, so the loop writes MaxFormProperties + 1 members, P0 to P4096. The
    // comma goes before every member but the first, which leaves the closing brace to be added
    // afterwards.
    for (size_t i = 0; i <= MaxFormProperties; ++i)
        properties += (i ? ",\"P" : "\"P") + std::to_string(i) + "\": 1";
    // Cutting at the last comma drops P4096 and leaves exactly 4096 properties, the largest number
    // accepted. Testing both sides of the limit would catch a bound that is off by one.
    const Result<Form> exact = parseForm(withProperties(properties.substr(0, properties.rfind(',')) + "}"), "f");
    // The message is built even though the form is expected to be accepted, so the condition keeps
    // error() from being called on a success.
    EXPECT_TRUE(exact.ok()) << (exact.ok() ? "" : exact.error());
    const Result<Form> over = parseForm(withProperties(properties + "}"), "f");
    ASSERT_FALSE(over.ok());
    EXPECT_THAT(over.error(), HasSubstr("control 1 has more than 4096 properties"));
}

TEST(FormPositions, CountColumnsInCharacters)
{
    // Two-byte and three-byte characters before the fault count one column each.
    const Result<Form> form = parseForm("{\"format\": \"\xC3\xA9\xE2\x98\x83\", \"version\": 1, \"controls\": []}",
                                        "f.json");
    ASSERT_FALSE(form.ok());
    // The format's own characters come back unchanged in the message. Column 12 is the opening
    // quote of the value, after the brace, the key in columns 2 to 9, the colon and a space.
    EXPECT_EQ(form.error(), "f.json:1:12: not a stacklet form (format is \"\xC3\xA9\xE2\x98\x83\")");
    const Result<Form> late = parseForm("{\"format\": \"stacklet-form\", \"\xC3\xA9\": 1}", "f.json");
    ASSERT_FALSE(late.ok());
    // The key's opening quote is in column 29: the format's value fills columns 12 to 26, followed
    // by the comma and a space.
    EXPECT_EQ(late.error(), "f.json:1:29: unknown member \"\xC3\xA9\" in the form");
}

} // namespace
} // namespace stacklet
