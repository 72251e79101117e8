// The designer's form document: the records it keeps besides the hosted
// control's, and what a failed open or save leaves as it was.

#include "FormDocument.h"

#include "host/common/ControlForms.h"
#include "support/PictureBuilders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace stacklet {
namespace {

// Reads in binary so that a comparison covers the bytes as they are on disk. A file that cannot be
// opened gives an empty string, not an error.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds a record whose width tells the tests which one they have back; the height and the Caption
// property are the same for all records.
FormControlRecord record(std::string name, std::string className, int32_t width)
{
    FormControlRecord r;
    r.name = std::move(name);
    r.className = std::move(className);
    r.width = width;
    r.height = 50;
    r.properties.set("Caption", Variant("kept"));
    return r;
}

TEST(FormDocument, SavingReplacesOnlyTheHostedControlsRecord)
{
    const std::string folder = picturetest::makeTempDir();
    const std::string original = folder + "/form.json";
    Form form;
    // The foreign control comes first, so the hosted one has to be found by its class and not by
    // its position.
    form.controls = {record("Button1", "Other.Button", 30), record("Stacklet7", std::string(ControlClassName), 90)};
    ASSERT_TRUE(writeForm(form, original).ok());

    FormDocument document;
    // Hands out the hosted record alone; the document has to hold on to the Button1 record itself
    // for the later save.
    Result<FormControlRecord> hosted = document.open(original);
    ASSERT_TRUE(hosted.ok()) << hosted.error();
    EXPECT_EQ(hosted.value().name, "Stacklet7");
    EXPECT_EQ(document.displayName(), "form.json");
    EXPECT_EQ(document.folder(), folder + "/");

    // Set by hand so that the check after the save shows the flag being cleared.
    document.setModified(true);
    const std::string copy = folder + "/copy.json";
    ASSERT_TRUE(document.save(record("Stacklet7", std::string(ControlClassName), 140), copy).ok());
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(document.path(), copy);

    // Read back from the disk with readForm, independent of what the document remembers.
    Result<Form> saved = readForm(copy);
    ASSERT_TRUE(saved.ok()) << saved.error();
    // Two records mean the hosted one was replaced and not appended; the ASSERT also guards the
    // indexing below.
    ASSERT_EQ(saved.value().controls.size(), 2u);
    EXPECT_EQ(saved.value().controls[0].className, "Other.Button");
    EXPECT_EQ(saved.value().controls[0].width, 30);
    EXPECT_EQ(saved.value().controls[1].width, 140);
}

TEST(FormDocument, AFailedOpenOrSaveChangesNothing)
{
    const std::string folder = picturetest::makeTempDir();
    const std::string good = folder + "/good.json";
    Form form;
    form.controls = {record("Stacklet1", std::string(ControlClassName), 90)};
    ASSERT_TRUE(writeForm(form, good).ok());
    const std::string before = contents(good);

    FormDocument document;
    ASSERT_TRUE(document.open(good).ok());
    // A document that is modified and has a path gives each failure below something to spoil.
    document.setModified(true);

    const std::string broken = folder + "/broken.json";
    // An object opened with a key that never ends, so the parser must reject it.
    picturetest::writeFile(broken, {'{', '"'});
    const Result<FormControlRecord> refused = document.open(broken);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find(broken), std::string::npos) << refused.error();

    Form other;
    // This form is readable, so it is refused for a different reason: no control in it has the
    // hosted class.
    other.controls = {record("Button1", "Other.Button", 30)};
    const std::string foreign = folder + "/foreign.json";
    ASSERT_TRUE(writeForm(other, foreign).ok());
    const Result<FormControlRecord> none = document.open(foreign);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error(), foreign + ": the form holds no StackletLib.Stacklet control");

    // A file stands where the folder should be: the save cannot happen.
    const std::string impossible = good + "/inside.json";
    const Status failed = document.save(record("Stacklet1", std::string(ControlClassName), 10), impossible);
    ASSERT_FALSE(failed.ok());
    // Checked after all three failures, so neither refused open may have changed the path or
    // cleared the modified flag, and the file must still match byte for byte.
    EXPECT_EQ(document.path(), good);
    EXPECT_TRUE(document.modified());
    EXPECT_EQ(contents(good), before);
}

} // namespace
} // namespace stacklet
