// A picture entry whose bytes do not make a picture fails alone: it reads as
// Empty with a warning, and the rest of the form loads.

#include "PersistTesting.h"

#include "persist/Base64.h"
#include "persist/FormFile.h"
#include "support/PictureBuilders.h"
#include "stacklet/platform/Variant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stacklet::persisttest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Both arguments go into the JSON verbatim, with no escaping, so a case can pass a wrong format
// name or bad base64 and have it reach the parser unchanged. Text holding a quote or backslash
// would break the form itself instead of the one entry.
std::string pictureJson(std::string_view format, std::string_view base64Text)
{
    return "{\"picture\": \"" + std::string(format) + "\", \"base64\": \"" + std::string(base64Text) + "\"}";
}

std::string encoded(const Bytes& bytes)
{
    return base64::encode(bytes);
}

// The key is used three times: to write the entry, to look it up in the bag, and, through its
// length, to work out the column the warning must name.
struct BrokenCase {
    const char* key;
    std::string picture;  // the picture object's text
    const char* why;      // in the warning
};

TEST(PictureEntries, ABrokenOneFailsAloneAndIsNamedInAWarning)
{
    const SamplePicture png = samplePng();
    const SamplePicture bmp = sampleBmp();
    const std::string text = "not a picture";
    // The order matters: entries are written in this order and warnings[i] is later compared with
    // broken[i]. Each case fails at a different step. "iVBO!!!!" has four good characters, so the
    // fault is at character 5, counting from 1. The truncated case needs a sample of at least 40
    // bytes, and the bmp bytes are a whole picture that is wrong only in its declared format.
    const std::vector<BrokenCase> broken{
        {"BadBase64", pictureJson("png", "iVBO!!!!"), "broken base64 at character 5 (not in the alphabet)"},
        {"ShortBase64", pictureJson("png", "iVB"), "broken base64 (3 characters, not a multiple of 4)"},
        {"UnknownFormat", pictureJson("tiff", encoded(png.bytes)), "unknown picture format \"tiff\""},
        {"NotAPicture", pictureJson("png", encoded(Bytes(text.begin(), text.end()))), "not a picture"},
        {"Truncated", pictureJson("png", encoded(Bytes(png.bytes.begin(), png.bytes.begin() + 40))), "truncated"},
        {"OtherFormat", pictureJson("png", encoded(bmp.bytes)), "the bytes are bmp, not png"},
    };
    std::string properties = "{\"MenusMax\": 2,\n";
    // Each broken entry ends in a comma, so the JSON stays well formed only because the good
    // entries follow.
    for (const BrokenCase& c : broken)
        properties += "  \"" + std::string(c.key) + "\": " + c.picture + ",\n";
    properties += "  \"Good\": " + pictureJson("png", encoded(png.bytes)) + ",\n  \"MenuCaption1\": \"Mail\"}";
    const std::string form = "{\"format\": \"stacklet-form\", \"version\": 1, \"controls\": [\n"
                             "{\"name\": \"S\", \"class\": \"C\", \"width\": 1, \"height\": 2, \"properties\": " +
                             properties + "}]}";

    const Result<Form> read = parseForm(form, "forms/main.json");
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read.value().controls.size(), 1u);
    const PropertyBag& bag = read.value().controls[0].properties;
    // The three others are MenusMax, Good and MenuCaption1. A broken entry still counts, since it
    // is kept as Empty rather than dropped.
    ASSERT_EQ(bag.entries().size(), broken.size() + 3) << describe(bag);

    EXPECT_EQ(describe(bag.entries().front().second), "Long 2");
    EXPECT_EQ(describe(bag.entries().back().second), "String \"Mail\"");
    Picture good;
    ASSERT_EQ(toPicture(bag.ReadProperty("Good", Variant()), good), DispStatus::Ok);
    EXPECT_EQ(good.object()->bytes(), png.bytes);
    EXPECT_EQ(good.object()->decodedImage().value().pixels, png.pixels);

    const std::vector<std::string>& warnings = read.value().warnings;
    ASSERT_EQ(warnings.size(), broken.size());
    for (size_t i = 0; i < broken.size(); ++i) {
        const BrokenCase& c = broken[i];
        // A null here would mean the key was lost, which is a different failure from an entry
        // present but Empty.
        const Variant* value = bag.find(c.key);
        ASSERT_NE(value, nullptr) << c.key;
        EXPECT_TRUE(value->isEmpty()) << c.key << " is " << describe(*value);
        Picture picture;
        EXPECT_EQ(toPicture(*value, picture), DispStatus::TypeMismatch) << c.key;
        // Entry i sits on line 3 + i, its picture object from column 7 + the key's length.
        const std::string place = "forms/main.json:" + std::to_string(3 + i) + ":" +
                                  std::to_string(7 + std::string_view(c.key).size()) + ": ";
        // For BadBase64, the first case with nine letters, the place is "forms/main.json:3:16: ":
        // two spaces, the quoted key, a colon and a space fill columns 1 to 15.
        EXPECT_THAT(warnings[i], StartsWith(place + "\"" + c.key + "\": ")) << warnings[i];
        EXPECT_THAT(warnings[i], HasSubstr(c.why)) << warnings[i];
        EXPECT_THAT(warnings[i], HasSubstr("read as Empty")) << warnings[i];
    }
}

// Small entries are decoded on helper threads while the parse goes on: in a
// form of many, across the hand-overs and two controls, each entry still gets
// its own picture, the broken ones their warnings in the order of the file.
TEST(PictureEntries, ManyEntriesKeepTheirPlacesWhateverThreadDecodesThem)
{
    // With i from 0 to 28, the test i % 5 == 3 picks 3, 8, 13, 18, 23 and 28: six broken entries
    // in each control, including its last.
    constexpr int PerControl = 29;
    // This is well-formed base64, so these entries fail on their bytes and not on their text.
    const std::string notAPicture = encoded(Bytes{'n', 'o', 'p', 'e'});
    std::string form = "{\"format\": \"stacklet-form\", \"version\": 1, \"controls\": [";
    for (int control = 0; control < 2; ++control) {
        form += std::string(control ? "," : "") + "\n{\"name\": \"S" + std::to_string(control + 1) +
                "\", \"class\": \"C\", \"width\": 1, \"height\": 2, \"properties\": {\"MenusMax\": 6";
        for (int i = 0; i < PerControl; ++i) {
            // Shades run from 0 to 28 in the first control and from 100 to 128 in the second, so
            // no two entries share one and a swapped picture shows. A third control would pass 255
            // and wrap.
            const auto shade = uint8_t(control * 100 + i);
            const std::string bytes = i % 5 == 3 ? notAPicture : encoded(picturetest::pngOfOneColour(3, 2, {shade, 7, 9}));
            form += ",\n\"Icon" + std::to_string(i) + "\": " + pictureJson("png", bytes);
        }
        form += "}}";
    }
    form += "]}";

    const Result<Form> read = parseForm(form, "many.json");
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read.value().controls.size(), 2u);
    std::vector<std::string> expectedWarnings;
    for (int control = 0; control < 2; ++control) {
        const PropertyBag& bag = read.value().controls[size_t(control)].properties;
        ASSERT_EQ(bag.entries().size(), size_t(PerControl + 1));
        for (int i = 0; i < PerControl; ++i) {
            // Entry 0 is MenusMax, so icon i sits at i + 1.
            const PropertyBag::Entry& entry = bag.entries()[size_t(i + 1)];
            EXPECT_EQ(entry.first, "Icon" + std::to_string(i));
            if (i % 5 == 3) {
                // For control 1 and i = 13 the line is 3 + 30 + 13 = 46, and the two-digit index
                // moves the column from 10 to 11.
                EXPECT_TRUE(entry.second.isEmpty()) << entry.first;
                // Control c's entry i: line 2 + c · (PerControl + 1) + i + 1.
                expectedWarnings.push_back("many.json:" + std::to_string(3 + control * (PerControl + 1) + i) + ":" +
                                           std::to_string(10 + (i >= 10 ? 1 : 0)) + ": \"" + entry.first + "\": ");
                continue;
            }
            Picture picture;
            ASSERT_EQ(toPicture(entry.second, picture), DispStatus::Ok) << entry.first;
            const Result<Image32> image = picture.object()->decodedImage();
            ASSERT_TRUE(image.ok()) << entry.first;
            // The shift binds before the mask, leaving the red channel, where the shade was
            // stored. One pixel is enough because the picture has a single colour.
            EXPECT_EQ(image.value().pixels.front() >> 16 & 0xFF, uint32_t(control * 100 + i)) << entry.first;
        }
    }
    const std::vector<std::string>& warnings = read.value().warnings;
    // Equal sizes keep the index below in range, and comparing by position is what checks the
    // order of the warnings.
    ASSERT_EQ(warnings.size(), expectedWarnings.size());
    for (size_t i = 0; i < warnings.size(); ++i)
        EXPECT_THAT(warnings[i], StartsWith(expectedWarnings[i])) << warnings[i];
}

TEST(PictureEntries, AWellFormedFormHasNoWarnings)
{
    PropertyBag bag;
    bag.set("MenuItemIcon11", Variant(decodedSample(sampleGif())));
    Form form;
    form.controls.push_back({"S", "C", 1, 2, bag});
    // The form is written and read back, so this also requires that what formatForm produces for a
    // picture is accepted by parseForm without complaint.
    const Result<Form> read = parseForm(formatForm(form), "f.json");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().warnings.empty());
}

} // namespace
} // namespace stacklet::persisttest
