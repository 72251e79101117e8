// The designer's model behind each command: adding, placing, naming,
// copying, undoing, run mode and the form document's files.

#include "DesignModel.h"
#include "FormDocument.h"

#include "host/common/ControlForms.h"
#include "stacklet/platform/Dispatch.h"
#include "support/PictureBuilders.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace stacklet {
namespace {

class DesignModelTest : public ::testing::Test {
protected:
    DesignModelTest() { canvas.resize(600, 400); canvas.show(); }

    // Reads from the hosted control itself, not from the model's record, so a test sees what a
    // change did to the live control.
    Variant get(int id, const char* property)
    {
        Variant value;
        EXPECT_EQ(getProperty(*model.widget(id)->control(), property, value), DispStatus::Ok);
        return value;
    }
    // Compares values as text, so a test need not know the type the control stores: MenusMax put
    // as the string "3" or as the integer 3 reads "3" either way.
    std::string text(int id, const char* property)
    {
        std::string out;
        EXPECT_EQ(toText(get(id, property), out), DispStatus::Ok);
        return out;
    }

    // Declared before the model, which takes its address; members are destroyed in reverse order,
    // so the canvas outlives the model.
    QWidget canvas;
    DesignModel model{&canvas};
};

TEST_F(DesignModelTest, AddedControlsGetUniqueNamesAndTheirPlaces)
{
    const int first = model.addControl({10, 20});
    const int second = model.addControl({200, 20});
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(model.name(first), "Stacklet1");
    EXPECT_EQ(model.name(second), "Stacklet2");
    EXPECT_EQ(model.geometry(first), QRect(QPoint(10, 20), DesignModel::NewControlSize));
    EXPECT_TRUE(model.modified());

    EXPECT_FALSE(model.rename(second, "stacklet1")) << "names compare without case, as the bag's keys";
    EXPECT_FALSE(model.rename(second, ""));
    EXPECT_TRUE(model.rename(second, "Outlook"));
    EXPECT_EQ(model.name(second), "Outlook");
    // The freed name is the next new control's.
    EXPECT_TRUE(model.rename(first, "Mail"));
    // Both controls now have other names, so Stacklet1 and Stacklet2 are free, and the lower
    // number is taken.
    EXPECT_EQ(model.name(model.addControl({0, 0})), "Stacklet1");
}

TEST_F(DesignModelTest, EveryChangeUndoesAndRedoesToTheCleanState)
{
    const int id = model.addControl({0, 0});
    model.markSaved();
    // A copy taken at the saved state, against which the state after the undos is compared.
    const FormControlRecord saved = model.record(id);

    // Position and size change in one call and make one undo step, which the count of 4 below
    // relies on.
    model.setGeometry(id, QRect(40, 48, 160, 200));                 // a move and a resize
    ASSERT_EQ(model.putProperty(id, "MenusMax", Variant("3")), DispStatus::Ok); // text converted as code converts it
    ASSERT_EQ(model.putProperty(id, "MousePointer", Variant("abc")), DispStatus::TypeMismatch);
    EXPECT_TRUE(model.rename(id, "Side"));
    EXPECT_EQ(model.undoStack().count(), 4) << "the add, then three changes: a refused put changes nothing and records nothing";
    EXPECT_EQ(text(id, "MenusMax"), "3");
    EXPECT_EQ(model.widget(id)->size(), QSize(160, 200));
    EXPECT_TRUE(model.modified());

    // Three undos take back the rename, the property and the geometry and stop just after the add,
    // where markSaved set the clean state. The control itself therefore still exists and can be
    // compared.
    for (int i = 0; i < 3; ++i)
        model.undoStack().undo();
    EXPECT_FALSE(model.modified());
    EXPECT_EQ(model.name(id), saved.name);
    EXPECT_EQ(model.geometry(id), QRect(QPoint(0, 0), DesignModel::NewControlSize));
    // Comparing the whole record as form text also catches a property that the separate checks do
    // not name.
    EXPECT_EQ(formatForm(Form{{model.record(id)}, {}}), formatForm(Form{{saved}, {}}));

    for (int i = 0; i < 3; ++i)
        model.undoStack().redo();
    EXPECT_TRUE(model.modified());
    EXPECT_EQ(model.name(id), "Side");
    EXPECT_EQ(model.geometry(id), QRect(40, 48, 160, 200));
    EXPECT_EQ(text(id, "MenusMax"), "3");
}

TEST_F(DesignModelTest, NudgesMergeButDragsStaySeparate)
{
    const int id = model.addControl({0, 0});
    const QSize size = DesignModel::NewControlSize;
    // The last argument marks a nudge, which may merge with the one before it. The moves to x = 1,
    // 2, 3 and 4 become a single step from 0 to 4; the drag to 100 leaves the argument out and
    // gets a step of its own.
    for (int x = 1; x <= 4; ++x)
        model.setGeometry(id, QRect(QPoint(x, 0), size), true);
    model.setGeometry(id, QRect(QPoint(100, 0), size));
    EXPECT_EQ(model.undoStack().count(), 3); // add, four nudges, one drag
    model.undoStack().undo();
    EXPECT_EQ(model.geometry(id).topLeft(), QPoint(4, 0));
    // One undo goes from 4 straight to 0; unmerged nudges would stop at 3.
    model.undoStack().undo();
    EXPECT_EQ(model.geometry(id).topLeft(), QPoint(0, 0));
}

TEST_F(DesignModelTest, DeleteAndCopyPasteKeepTheProperties)
{
    const int id = model.addControl({0, 0});
    ASSERT_EQ(model.putProperty(id, "MenusMax", Variant(int32_t(4))), DispStatus::Ok);
    ASSERT_EQ(model.putProperty(id, "ToolTipText", Variant("side menu")), DispStatus::Ok);

    // The record still carries the name Stacklet1, which the original holds, so the paste has to
    // give the copy a name of its own. The position passed here replaces the one in the record.
    const int copy = model.paste(model.record(id), {150, 10});
    ASSERT_GE(copy, 0);
    EXPECT_EQ(model.name(copy), "Stacklet2");
    EXPECT_EQ(text(copy, "MenusMax"), "4");
    EXPECT_EQ(text(copy, "ToolTipText"), "side menu");
    EXPECT_EQ(model.geometry(copy).topLeft(), QPoint(150, 10));

    model.removeControl(id);
    EXPECT_EQ(model.count(), 1);
    // Undoing the removal brings the control back under its old id, so ids kept by callers stay
    // usable, and at index 0, ahead of the copy that had moved up.
    model.undoStack().undo();
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.indexOf(id), 0) << "back in its place";
    EXPECT_EQ(text(id, "ToolTipText"), "side menu");
}

TEST_F(DesignModelTest, RunModeChangesAreGoneOnLeaving)
{
    const int id = model.addControl({0, 0});
    ASSERT_EQ(model.putProperty(id, "MenusMax", Variant(int32_t(3))), DispStatus::Ok);
    model.markSaved();
    const std::string before = formatForm(Form{model.records(), {}});

    model.enterRun();
    // As a header click would: the control changes itself.
    ASSERT_EQ(putProperty(*model.widget(id)->control(), "MenuCur", Variant(int32_t(3))), DispStatus::Ok);
    // Shows that the control's own change does reach the records while running; without this the
    // equality after leaveRun would prove nothing.
    EXPECT_NE(formatForm(Form{model.records(), {}}), before);
    EXPECT_FALSE(model.modified());
    model.leaveRun();

    EXPECT_EQ(formatForm(Form{model.records(), {}}), before);
    EXPECT_FALSE(model.modified());
    // The two steps are the add and the MenusMax put. What the control did to itself in run mode
    // left no step behind.
    EXPECT_EQ(model.undoStack().count(), 2);
}

TEST(FormDocument, SavingKeepsOtherControlsAndReopensTheHostedOnes)
{
    const std::string folder = picturetest::makeTempDir();
    QWidget canvas;
    DesignModel model(&canvas);
    model.addControl({8, 16});
    model.addControl({140, 16});

    Form form;
    // A control of another class in the same file, which the model does not host and the document
    // has to carry through a save.
    FormControlRecord button;
    button.name = "Button1";
    button.className = "Other.Button";
    button.width = 30;
    form.controls = {button};
    const std::string path = folder + "/form.json";
    ASSERT_TRUE(writeForm(form, path).ok());

    FormDocument document;
    Result<std::vector<FormControlRecord>> opened = document.open(path);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_TRUE(opened.value().empty()) << "a form with no control of ours opens empty";
    // The model hands over its two records only; the third control found in the file below is the
    // button that the document read on opening. The open has to come first for the button to be
    // kept.
    ASSERT_TRUE(document.save(model.records(), path).ok());

    Result<Form> saved = readForm(path);
    ASSERT_TRUE(saved.ok()) << saved.error();
    ASSERT_EQ(saved.value().controls.size(), 3u);
    EXPECT_EQ(saved.value().controls[0].className, "Other.Button");

    // A second canvas and model, so that what is checked below can come from the file alone and
    // not from the first model's state.
    QWidget again;
    DesignModel reopened(&again);
    opened = document.open(path);
    ASSERT_TRUE(opened.ok()) << opened.error();
    ASSERT_TRUE(reopened.load(opened.value(), document.folder()).ok());
    ASSERT_EQ(reopened.count(), 2);
    EXPECT_EQ(reopened.geometry(reopened.idAt(1)), QRect(QPoint(140, 16), DesignModel::NewControlSize));
    EXPECT_EQ(reopened.name(reopened.idAt(1)), "Stacklet2");
    EXPECT_FALSE(reopened.modified());
}

TEST(FormDocument, AFailedOpenOrSaveChangesNothing)
{
    const std::string folder = picturetest::makeTempDir();
    const std::string good = folder + "/good.json";
    ASSERT_TRUE(writeForm(Form{}, good).ok());
    FormDocument document;
    ASSERT_TRUE(document.open(good).ok());

    const std::string broken = folder + "/broken.json";
    picturetest::writeFile(broken, {'{', '"'});
    const auto refused = document.open(broken);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find(broken + ":1:"), std::string::npos) << "names the file and the place";
    EXPECT_EQ(document.path(), good);

    // good.json is a regular file, so a path that treats it as a folder cannot be created and the
    // save has to fail. The document must go on pointing at the file it had.
    const Status failed = document.save({}, good + "/inside.json");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(document.path(), good);
}

TEST(FormDocument, SaveAsAddsTheExtensionOnlyWhereThereIsNone)
{
    // Only a dot inside the last path component starts an extension: the one in my.forms belongs
    // to a folder, and the one that begins .hidden is part of the name, so both paths still get
    // .json.
    const struct {
        const char* given;
        const char* saved;
    } cases[] = {{"/tmp/form", "/tmp/form.json"},
                 {"/tmp/form.json", "/tmp/form.json"},
                 {"/tmp/form.txt", "/tmp/form.txt"},
                 {"/tmp/my.forms/side", "/tmp/my.forms/side.json"},
                 {"/tmp/.hidden", "/tmp/.hidden.json"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(withFormExtension(c.given), c.saved) << c.given;
}

} // namespace
} // namespace stacklet
