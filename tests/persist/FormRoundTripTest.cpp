// Writing a form and reading it back: every kind of bag value, pictures of
// every format, the order of entries and controls, and the text's layout.

#include "PersistTesting.h"

#include "persist/FormFile.h"
#include "stacklet/platform/Variant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace stacklet::persisttest {
namespace {

using ::testing::HasSubstr;

// Takes the bag by value, so a caller can hand over a temporary or keep its own copy. The name,
// class, 120 and 300 also appear literally in the expected text of
// FormText.IsIndentedJsonWithTheMembersInTheirOrder, so change both together.
Form formOf(PropertyBag properties)
{
    Form form;
    form.controls.push_back({"Stacklet1", "StackletLib.Stacklet", 120, 300, std::move(properties)});
    return form;
}

// The form after a trip through its text; fails the test when the text does not read.
Form readBack(const Form& form)
{
    const std::string text = formatForm(form);
    Result<Form> back = parseForm(text, "trip.json");
    // EXPECT rather than ASSERT, because ASSERT may only be used in functions returning void.
    // After a failure the caller goes on with an empty Form, which is why callers check the number
    // of controls before they index.
    EXPECT_TRUE(back.ok()) << (back.ok() ? "" : back.error()) << "\nin:\n" << text;
    return back.ok() ? std::move(back.value()) : Form{};
}

// The written and read values are kept apart because JSON has fewer types than Variant: an Integer
// -7 comes back as a Long -7, and an Empty comes back as Nothing.
struct ValueCase {
    const char* name;
    Variant written;
    const char* json; // as the value appears in the text
    Variant read;     // of the type reading gives
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValueCase; otherwise a failing case would be printed as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(FormValues, AreWrittenAsTheirJsonCounterpartAndReadBackWithTheirValue)
{
    const ValueCase& c = GetParam();
    PropertyBag bag;
    bag.set("Value", c.written);
    const Form form = formOf(bag);
    const std::string text = formatForm(form);
    // The newline pins the end of the value, so "2" cannot match the start of "2.5". It follows
    // directly, without a comma, only because Value is the bag's single entry.
    EXPECT_THAT(text, HasSubstr(std::string("\"Value\": ") + c.json + "\n")) << describe(c.written);

    const Form back = readBack(form);
    ASSERT_EQ(back.controls.size(), 1u);
    const Variant* read = back.controls[0].properties.find("Value");
    ASSERT_NE(read, nullptr) << text;
    EXPECT_EQ(read->type(), c.read.type()) << "read " << describe(*read) << ", expected " << describe(c.read);
    // Two Nothings are accepted by the second half, whatever sameValue answers for them.
    EXPECT_TRUE(sameValue(*read, c.read) || (read->isNothing() && c.read.isNothing()))
        << "read " << describe(*read) << ", expected " << describe(c.read);
}

// Numbers come back by value, not by their old type. The Single 2.0f is written as 2 and read as a
// Long, while 3e9 is whole but above 2147483647 and so stays a Double. The Single 0.1f must be
// written as 0.1, not with the extra digits it has when widened to double. A stray byte 0xFF
// becomes U+FFFD, the bytes EF BF BD. NaN and infinity have no JSON number and become null. The
// names feed the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryType, FormValues,
    ::testing::Values(ValueCase{"True", Variant(true), "true", Variant(true)},
                      ValueCase{"False", Variant(false), "false", Variant(false)},
                      ValueCase{"Integer", Variant(int16_t{-7}), "-7", Variant(int32_t{-7})},
                      ValueCase{"LongMax", Variant(std::numeric_limits<int32_t>::max()), "2147483647",
                                Variant(std::numeric_limits<int32_t>::max())},
                      ValueCase{"LongMin", Variant(std::numeric_limits<int32_t>::min()), "-2147483648",
                                Variant(std::numeric_limits<int32_t>::min())},
                      ValueCase{"SingleFraction", Variant(0.1f), "0.1", Variant(0.1)},
                      ValueCase{"SingleWhole", Variant(2.0f), "2", Variant(int32_t{2})},
                      ValueCase{"DoubleFraction", Variant(-2.5), "-2.5", Variant(-2.5)},
                      ValueCase{"DoubleWholeBeyondLong", Variant(3e9), "3000000000", Variant(3e9)},
                      ValueCase{"DoubleTiny", Variant(1e-300), "1e-300", Variant(1e-300)},
                      ValueCase{"DoubleHuge", Variant(1e300), "1e+300", Variant(1e300)},
                      ValueCase{"Text", Variant("Mail"), "\"Mail\"", Variant("Mail")},
                      ValueCase{"EmptyText", Variant(""), "\"\"", Variant("")},
                      ValueCase{"EscapedText", Variant("a\"b\\c\nd\t\x01 \xE2\x98\x83"),
                                "\"a\\\"b\\\\c\\nd\\t\\u0001 \xE2\x98\x83\"",
                                Variant("a\"b\\c\nd\t\x01 \xE2\x98\x83")},
                      ValueCase{"BrokenUtf8Text", Variant("a\xFF"), "\"a\xEF\xBF\xBD\"", Variant("a\xEF\xBF\xBD")},
                      ValueCase{"Nothing", Variant::nothing(), "null", Variant::nothing()},
                      ValueCase{"EmptyPictureReference", Variant(Picture()), "null", Variant::nothing()},
                      ValueCase{"PictureWithoutImage", Variant(LoadPicture()), "null", Variant::nothing()},
                      ValueCase{"Empty", Variant(), "null", Variant::nothing()},
                      ValueCase{"NotANumber", Variant(std::nan("")), "null", Variant::nothing()},
                      ValueCase{"Infinity", Variant(std::numeric_limits<double>::infinity()), "null",
                                Variant::nothing()}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test can share the name, since the parameterised suite registers as
// EveryType/FormValues.
TEST(FormValues, ASingleReadsBackAsTheSameSingle)
{
    PropertyBag bag;
    bag.set("Ratio", Variant(0.1f));
    const Form back = readBack(formOf(bag));
    ASSERT_EQ(back.controls.size(), 1u);
    float ratio = 0;
    ASSERT_EQ(toSingle(back.controls[0].properties.ReadProperty("Ratio", Variant()), ratio), DispStatus::Ok);
    // Exact equality is meant: the bag now holds the Double 0.1, and narrowing that gives the
    // float nearest to 0.1, which is 0.1f.
    EXPECT_EQ(ratio, 0.1f);
}

class FormPictures : public ::testing::TestWithParam<SamplePicture> {};

TEST_P(FormPictures, KeepTheirFormatBytesAndPixels)
{
    const SamplePicture& sample = GetParam();
    const Picture original = decodedSample(sample);
    ASSERT_TRUE(original.hasImage());
    PropertyBag bag;
    bag.set("MenuItemIcon11", Variant(original));
    const Form form = formOf(bag);
    EXPECT_THAT(formatForm(form), HasSubstr("\"picture\": \"" + std::string(formatName(sample.format)) + "\""));

    const Form back = readBack(form);
    ASSERT_EQ(back.controls.size(), 1u);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(back.warnings.empty()) << back.warnings.front();
    const Variant* read = back.controls[0].properties.find("MenuItemIcon11");
    ASSERT_NE(read, nullptr);
    Picture picture;
    ASSERT_EQ(toPicture(*read, picture), DispStatus::Ok) << describe(*read);
    ASSERT_TRUE(picture.hasImage()) << describe(*read);
    EXPECT_EQ(picture.object()->format(), sample.format);
    // Comparing the encoded bytes as well as the pixels catches a writer that encodes the picture
    // anew, which could leave the pixels equal.
    EXPECT_EQ(picture.object()->bytes(), sample.bytes);
    // For JPEG this is the only check of the pixels, as that sample lists none to expect.
    EXPECT_EQ(picture.object()->decodedImage().value().pixels, original.object()->decodedImage().value().pixels);
    if (!sample.pixels.empty()) {
        EXPECT_EQ(picture.object()->decodedImage().value().pixels, sample.pixels);
    }
}

// Each test is named after its format, so a second sample of the same format would give a
// duplicate name, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(EveryFormat, FormPictures, ::testing::ValuesIn(samplePictures()),
                         [](const auto& info) { return std::string(formatName(info.param.format)); });

TEST(FormOrder, EntriesAndControlsKeepTheirOrder)
{
    Form form;
    // Neither the control names nor the keys are in alphabetical order, so sorting anywhere on the
    // way would show. Each value joins control and key, as in "Second.Enabled", so an entry that
    // lands in the wrong control shows too.
    for (const char* name : {"Second", "First", "Third"}) {
        PropertyBag bag;
        for (const char* key : {"MenusMax", "Enabled", "MenuCaption1", "ClipControls", "AutoRedraw"})
            bag.set(std::string(key), Variant(std::string(name) + "." + key));
        form.controls.push_back({name, "StackletLib.Stacklet", 10, 20, bag});
    }
    const Form back = readBack(form);
    ASSERT_EQ(back.controls.size(), form.controls.size());
    for (size_t i = 0; i < form.controls.size(); ++i) {
        EXPECT_EQ(back.controls[i].name, form.controls[i].name);
        // describe gives one line per entry in bag order, so one string comparison covers keys,
        // types, values and order.
        EXPECT_EQ(describe(back.controls[i].properties), describe(form.controls[i].properties));
    }
}

TEST(FormText, IsIndentedJsonWithTheMembersInTheirOrder)
{
    PropertyBag bag;
    bag.set("MenusMax", Variant(int32_t{2}));
    bag.set("MenuCaption1", Variant("Mail"));
    bag.set("Enabled", Variant(true));
    // The whole text is compared, down to the two-space indent and the final newline.
    EXPECT_EQ(formatForm(formOf(bag)), R"({
  "format": "stacklet-form",
  "version": 1,
  "controls": [
    {
      "name": "Stacklet1",
      "class": "StackletLib.Stacklet",
      "width": 120,
      "height": 300,
      "properties": {
        "MenusMax": 2,
        "MenuCaption1": "Mail",
        "Enabled": true
      }
    }
  ]
}
)");
}

TEST(FormText, AFormWithNoControlsReadsBackEmpty)
{
    // A failed read would also give an empty form, but readBack has then already failed the test.
    const Form back = readBack(Form{});
    EXPECT_TRUE(back.controls.empty());
    EXPECT_TRUE(back.warnings.empty());
}

} // namespace
} // namespace stacklet::persisttest
