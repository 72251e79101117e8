// Picture entries are held to the budget a control holds its pictures to,
// control record by control record, and large pictures cost their bytes, not
// their pixels, while a form is read and after.

#include "PersistTesting.h"

#include "persist/Base64.h"
#include "persist/FormFile.h"
#include "stacklet/platform/PictureBudget.h"
#include "support/MemoryPeak.h"
#include "support/PictureBuilders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace stacklet::persisttest {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Records of one property each per line: `"KEY": {"picture": ...}`.
std::string formOf(const std::vector<std::vector<std::pair<std::string, std::string>>>& records)
{
    std::string text = "{\"format\": \"stacklet-form\", \"version\": 1, \"controls\": [";
    for (size_t r = 0; r < records.size(); ++r) {
        text += std::string(r ? "," : "") + "\n{\"name\": \"S" + std::to_string(r + 1) +
                "\", \"class\": \"C\", \"width\": 1, \"height\": 2, \"properties\": {";
        for (size_t i = 0; i < records[r].size(); ++i)
            text += std::string(i ? "," : "") + "\n\"" + records[r][i].first + "\": {\"picture\": \"" +
                    records[r][i].second + "\"}";
        text += "}}";
    }
    return text + "]}";
}

std::string pictureValue(std::string_view format, const Bytes& bytes)
{
    return std::string(format) + "\", \"base64\": \"" + base64::encode(bytes);
}

bool holdsPicture(const PropertyBag& bag, std::string_view key)
{
    Picture picture;
    return toPicture(bag.ReadProperty(key, Variant()), picture) == DispStatus::Ok && picture.hasImage();
}

TEST(PictureBudgetEntries, AnEntryOverItsControlsBudgetIsReadAsEmptyWithTheReason)
{
    // 11.5 MB of bitmap rows each: two fit the 32 MiB of a control, a third does not.
    const std::string bitmap = pictureValue("bmp", picturetest::bmpOfOneGrey(2000, 1920, 0x40));
    const std::string form = formOf({{{"MenuItemIcon11", bitmap}, {"MenuItemIcon12", bitmap},
                                      {"MenuItemIcon13", bitmap}},
                                     {{"MenuItemIcon11", bitmap}}});
    ASSERT_LT(form.size(), MaxFormBytes);

    const Result<Form> read = parseForm(form, "big.json");
    ASSERT_TRUE(read.ok()) << read.error();
    const std::vector<FormControlRecord>& controls = read.value().controls;
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_TRUE(holdsPicture(controls[0].properties, "MenuItemIcon11"));
    EXPECT_TRUE(holdsPicture(controls[0].properties, "MenuItemIcon12"));
    EXPECT_TRUE(controls[0].properties.ReadProperty("MenuItemIcon13", Variant(1)).isEmpty());
    EXPECT_TRUE(holdsPicture(controls[1].properties, "MenuItemIcon11")) << "each control has a budget of its own";

    const std::vector<std::string>& warnings = read.value().warnings;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], MatchesRegex("big\\.json:5:19: \"MenuItemIcon13\": a picture of 11\\.0 MiB would take "
                                          "the control's pictures to 33\\.0 MiB, over their 32\\.0 MiB budget; the "
                                          "entry is read as Empty"));
}

// A picture of 32 million pixels of one colour: about 100 KB of PNG, 128 MB decoded.
Bytes pictureBomb()
{
    return picturetest::pngOfOneColour(8192, 3900, picturetest::Rgba{200, 30, 30});
}

TEST(PictureBudgetEntries, AFormOfPictureBombsIsReadHoldingTheirBytesAndKeepsThemWhenWritten)
{
    constexpr int Bombs = 10;
    const Bytes bomb = pictureBomb();
    const uint64_t decodedBytes = uint64_t(8192) * 3900 * sizeof(Pixel);
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 1; i <= Bombs; ++i)
        entries.emplace_back("MenuItemIcon" + std::to_string(10 + i), pictureValue("png", bomb));
    const std::string text = formOf({entries});

    Result<Form> read = Error{"not read"};
    const std::optional<uint64_t> grown = test::peakGrowth([&] { read = parseForm(text, "bombs.json"); });
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().warnings.empty()) << read.value().warnings.front();
    // Holding every decoded picture took Bombs × 128 MB; one at a time stays
    // below four, with the allocator's slack and a sanitizer's quarantine of
    // freed blocks (256 MB) around the one being decoded.
    if (grown) {
        EXPECT_LT(*grown, 4 * decodedBytes) << "resident memory grew by " << *grown << " bytes";
    }

    const PropertyBag& bag = read.value().controls[0].properties;
    PictureBudget budget;
    for (const auto& [key, value] : bag.entries()) {
        Picture picture;
        ASSERT_EQ(toPicture(value, picture), DispStatus::Ok) << key;
        EXPECT_EQ(picture.width(), 8192) << key;
        EXPECT_EQ(picture.height(), 3900) << key;
        EXPECT_TRUE(budget.admit(picture).ok()) << key;
    }
    EXPECT_EQ(budget.used(), Bombs * (bomb.size() + 32 * 32 * sizeof(Pixel)));

    // Written again, every entry holds the very bytes it was read from.
    const std::string written = formatForm(read.value());
    const std::string stored = "\"base64\": \"" + base64::encode(bomb) + "\"";
    size_t found = 0;
    for (size_t at = written.find(stored); at != std::string::npos; at = written.find(stored, at + 1))
        ++found;
    EXPECT_EQ(found, size_t(Bombs));
}

} // namespace
} // namespace stacklet::persisttest
