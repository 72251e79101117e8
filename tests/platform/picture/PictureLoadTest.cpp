/*
 * Checks how bytes and files become pictures: the format is picked from the leading bytes, the
 * encoded bytes are kept, and a failure puts the origin or path in front of its reason. In-memory
 * cases go through decode(), file cases through LoadPicture(path) in a temporary directory that
 * the fixture removes after each test. Images are compared with matches(), failures by the exact
 * text that errorOf() returns or by its prefix.
 */
#include "platform/picture/Decoders.h"
#include "platform/picture/PictureChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace stacklet::picturetest {
namespace {

using ::testing::HasSubstr;

struct FormatCase {
    PictureFormat format;
    const char* name;
    Bytes file;
};

std::vector<FormatCase> oneOfEach()
{
    const TestImage image = gradientImage(4, 3);
    return {
        {PictureFormat::Bmp, "bmp", bmpFile({4, 3, 24, 0, 40, {}, {}, packColourRows(image, 24, false)})},
        {PictureFormat::Ico, "ico", icoFile({{4, 3, 32, iconDib32(image, std::vector<bool>(12, false))}})},
        {PictureFormat::Png, "png", pngRgba(image)},
        {PictureFormat::Jpeg, "jpeg", jpegFile(image)},
        {PictureFormat::Gif, "gif", gifFile({4, 3, 0, 0, 4, 3, {{1, 2, 3, 255}}, Bytes(12, 0), -1, false, false})},
    };
}

TEST(PictureLoad, EachFormatIsFoundByItsFirstBytesAndKeepsThem)
{
    for (const FormatCase& c : oneOfEach()) {
        EXPECT_EQ(formatName(c.format), c.name);
        EXPECT_EQ(formatFromName(c.name), c.format) << c.name;
        const Result<Picture> picture = decode(c.file);
        // Stops the test here on failure, because the next lines dereference the object.
        ASSERT_TRUE(picture.ok()) << c.name << ": " << picture.error();
        const PictureObject& object = *picture.value().object();
        EXPECT_EQ(object.format(), c.format) << c.name;
        EXPECT_EQ(object.bytes(), c.file) << c.name;
        EXPECT_EQ(picture.value().width(), 4) << c.name;
        EXPECT_EQ(picture.value().height(), 3) << c.name;
    }
    // None has no name, and an unknown or empty name maps back to None.
    EXPECT_EQ(formatName(PictureFormat::None), "");
    EXPECT_EQ(formatFromName("tiff"), PictureFormat::None);
    EXPECT_EQ(formatFromName(""), PictureFormat::None);
}

TEST(PictureLoad, UnknownAndEmptyDataAreNotPictures)
{
    // The origin ends in .png, yet the format is unknown: the name only labels the message.
    EXPECT_EQ(errorOf(decode({'<', 's', 'v', 'g', '>'}, "icons/mail.png")), "icons/mail.png: not a picture (unknown format)");
    EXPECT_EQ(errorOf(decode({}, "empty.bmp")), "empty.bmp: not a picture (unknown format)");
    // One byte of the two-byte BM signature is not enough to pick the BMP decoder.
    EXPECT_EQ(errorOf(decode({'B'}, "b")), "b: not a picture (unknown format)");
    // 16 << 20 is 16777216, so this is one byte over. Zeros match no signature either, so the
    // expected text shows that the size is tested before the format.
    const Bytes overSize(size_t(16 << 20) + 1, 0);
    EXPECT_EQ(errorOf(loadPictureFromBytes(overSize, "mem")), "mem: 16777217 bytes is over the 16777216-byte (16 MiB) file limit");
}

TEST(PictureLoad, LoadPictureWithoutAFileGivesAnObjectWithoutImage)
{
    const Picture empty = LoadPicture();
    EXPECT_FALSE(empty.isNothing());
    EXPECT_FALSE(empty.hasImage());
    EXPECT_EQ(empty.object()->format(), PictureFormat::None);
    EXPECT_TRUE(empty.object()->bytes().empty());
    // Both pictures are empty, so equality cannot be a comparison of contents.
    EXPECT_FALSE(empty == LoadPicture()) << "each call makes its own object";
}

class PictureFiles : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    [[nodiscard]] std::string path(const std::string& name) const { return m_dir + "/" + name; }
    [[nodiscard]] const std::string& dir() const { return m_dir; }

private:
    std::string m_dir{makeTempDir()};
};

TEST_F(PictureFiles, LoadsAFileAndNamesItInErrors)
{
    const TestImage image = gradientImage(6, 5);
    writeFile(path("ok.png"), pngRgba(image));
    const Result<Picture> loaded = LoadPicture(path("ok.png"));
    EXPECT_TRUE(matches(imageOf(loaded), image));

    // A bare GIF signature under a .png name: the GIF decoder is chosen and reports what is
    // missing.
    writeFile(path("mail.png"), {'G', 'I', 'F', '8', '9', 'a'});
    EXPECT_EQ(errorOf(LoadPicture(path("mail.png"))), path("mail.png") + ": GIF: No screen descriptor detected");

    EXPECT_EQ(errorOf(LoadPicture(path("missing.bmp"))), path("missing.bmp") + ": cannot open (No such file or directory)");
    EXPECT_EQ(errorOf(LoadPicture(dir())), dir() + ": not a regular file");
}

TEST_F(PictureFiles, RefusesAnOverSizeFileWithoutReadingIt)
{
    // A sparse file: its size is over the limit, its contents never read.
    const std::string big = path("big.bmp");
    writeFile(big, {'B', 'M'});
    std::filesystem::resize_file(big, (16u << 20) + 1);
    EXPECT_EQ(errorOf(LoadPicture(big)), big + ": 16777217 bytes is over the 16777216-byte (16 MiB) file limit");

    // Exactly 16777216 bytes pass the size check. The load still fails, as only zeros follow the
    // BM signature, so just the path prefix is compared.
    std::filesystem::resize_file(big, 16u << 20);
    EXPECT_THAT(errorOf(LoadPicture(big)), HasSubstr(big + ": ")) << "at the limit the file is read and decoded";
}

} // namespace
} // namespace stacklet::picturetest
