/*
 * Loads fonts by path and by family, and checks that failures come back as a Result whose error
 * names the file and the cause. Tests that need a real font file ask matchFontFile for it, so they
 * use whatever file the system supplies for sans-serif. The last test measures from two threads at
 * once and requires exactly the width that one thread gets alone.
 */
#include "FontTesting.h"

#include "platform/text/FontMatch.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace stacklet {
namespace {

using test::sansFont;

// EXPECT_TRUE records a failed match but does not return, so the empty path is the fallback that
// keeps value() from being read on an error.
std::string sansFile()
{
    const Result<FontFile> file = matchFontFile("sans-serif", 8.0f);
    EXPECT_TRUE(file.ok()) << file.error();
    return file ? file.value().path : std::string();
}

TEST(FontLoad, AMissingFileFailsNamingTheFileAndFreeTypesError)
{
    const std::string path = "/nonexistent/stacklet-no-such-font.ttf";
    const Result<Font> font = Font::load(path, 8.0f);
    ASSERT_FALSE(font.ok());
    EXPECT_NE(font.error().find(path), std::string::npos) << font.error();
    // 0x01 is FreeType's code for a resource that cannot be opened.
    EXPECT_NE(font.error().find("FreeType error 0x01"), std::string::npos) << font.error();
}

TEST(FontLoad, AFileThatIsNoFontFailsNamingIt)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "stacklet-not-a-font.ttf";
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before Font::load opens it.
    std::ofstream(path) << "this is not a font";
    const Result<Font> font = Font::load(path.string(), 8.0f);
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(path);
    ASSERT_FALSE(font.ok());
    EXPECT_NE(font.error().find(path.string()), std::string::npos) << font.error();
    EXPECT_NE(font.error().find("unknown file format"), std::string::npos) << font.error();
}

TEST(FontLoad, SizesOutsideTheUsableRangeFailNamingTheSize)
{
    const std::string path = sansFile();
    // NaN compares false with every limit, so a test for "too small or too large" alone would let
    // it through. The path is a real font's, which leaves the size as the reason to fail.
    for (const float points : {0.0f, -3.0f, 5000.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const Result<Font> font = Font::load(path, points);
        ASSERT_FALSE(font.ok()) << points;
        EXPECT_NE(font.error().find(path), std::string::npos) << font.error();
        EXPECT_NE(font.error().find(" pt"), std::string::npos) << font.error();
    }
}

TEST(FontLoad, AFileLoadsLikeTheFamilyThatNamesIt)
{
    const Result<Font> loaded = Font::load(sansFile(), 8.0f);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value().family(), sansFont().family());
    EXPECT_EQ(loaded.value().lineHeight(), sansFont().lineHeight());
    EXPECT_EQ(loaded.value().textWidth("Item"), sansFont().textWidth("Item"));
}

TEST(FontLoad, LargerSizesMeasureLarger)
{
    const Result<Font> large = Font::match("sans-serif", 16.0f);
    ASSERT_TRUE(large.ok()) << large.error();
    EXPECT_EQ(large.value().points(), 16.0f);
    EXPECT_GT(large.value().lineHeight(), sansFont().lineHeight());
    // Twice the size should give about twice the width. The factor 1.8 leaves room for widths that
    // do not scale exactly: 20 at 8 points asks for more than 36 at 16.
    EXPECT_GT(large.value().textWidth("Item"), 1.8f * sansFont().textWidth("Item"));
}

TEST(FontLoad, TwoThreadsMeasuringOneFaceAgreeWithOne)
{
    // A fresh size, so both threads fill the same empty glyph cache at once.
    const Result<Font> font = Font::match("sans-serif", 9.5f);
    ASSERT_TRUE(font.ok()) << font.error();
    const std::string text = "The quick brown fox jumps over the lazy dog 0123456789";
    float widths[2] = {0, 0};
    std::thread first([&] { widths[0] = font.value().textWidth(text); });
    // Matches the font again instead of using `font`, so the lookup also runs while the other
    // thread measures. Each thread writes its own element, so the results need no lock.
    std::thread second([&] { widths[1] = Font::match("sans-serif", 9.5f).value().textWidth(text); });
    first.join();
    second.join();
    // Measured after both joins, when no other thread of this test is running.
    const float alone = font.value().textWidth(text);
    EXPECT_EQ(widths[0], alone);
    EXPECT_EQ(widths[1], alone);
}

} // namespace
} // namespace stacklet
