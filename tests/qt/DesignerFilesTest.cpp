// The designer's File menu as a person uses it: a form dropped on the window,
// the prompt that keeps unsaved changes on close, Open Recent, Revert, and a
// form that cannot be read, told in a box and on standard error.

#include "DesignerWindowFixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <fstream>
#include <utility>

namespace stacklet::qttest {
namespace {

// The tests drive a real window. A box opened by close(), openForm() or a menu entry is answered
// before that call returns, so the answerer has to be built ahead of the call, and its answered()
// shows afterwards whether a box came up at all.
class DesignerFiles : public DesignerWindowTest {
protected:
    // Drags `urls` onto the window and drops them there, as the window system
    // delivers a drag (the drop goes where the enter was accepted): whether
    // the enter and the drop were accepted.
    std::pair<bool, bool> dragAndDrop(const QList<QUrl>& urls)
    {
        // Both events just point at this data, and it is gone when the function returns. The form
        // is opened later, from the event loop, so the window must have taken the paths out of it
        // during the drop.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the accepted flags can be read right after. The drop is
        // sent even if the enter was refused, which lets a test see the window's answer to each of
        // the two.
        QApplication::sendEvent(&*window, &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&*window, &drop);
        return {enter.isAccepted(), drop.isAccepted()};
    }
};

// The first control's caption in the form file at `path`.
std::string captionIn(const std::string& path)
{
    // Reads the file through a document and a model of its own, so the result shows what is on
    // disk and not what the window holds.
    FormDocument document;
    Result<std::vector<FormControlRecord>> records = document.open(path);
    QWidget canvas;
    DesignModel reader(&canvas);
    // The order of the tests matters: the records are touched once they were read, and idAt(0) is
    // reached when there is a first control. The text returned for a failure matches none of the
    // captions the tests expect.
    if (!records || !reader.load(records.value(), document.folder()) || reader.count() == 0)
        return "(unreadable)";
    return reader.widget(reader.idAt(0))->control()->MenuCaption();
}

TEST_F(DesignerFiles, AFormFileDroppedOnTheWindowOpensAndOtherDropsAreRefused)
{
    const std::string path = writeForm("dropped.json", {"Mail", "Notes"});
    struct Case {
        const char* what;
        QList<QUrl> urls;
        bool accepted;
    };
    // One local file is taken; the same file twice is refused although each alone would open. The
    // accepted case has to stay last, since the refused ones check that the model is still empty.
    const Case cases[] = {
        {"a web address", {QUrl(QStringLiteral("https://example.org/form.json"))}, false},
        {"two files", {QUrl::fromLocalFile(QString::fromStdString(path)), QUrl::fromLocalFile(QString::fromStdString(path))}, false},
        {"a folder", {QUrl::fromLocalFile(QString::fromStdString(folder))}, false},
        {"one form file", {QUrl::fromLocalFile(QString::fromStdString(path))}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dragAndDrop(c.urls), (std::pair{c.accepted, c.accepted}));
        // An accepted drop opens from the event loop: what it queued has run after this.
        QCoreApplication::processEvents();
        if (!c.accepted) {
            EXPECT_EQ(model().count(), 0) << "nothing opened";
        }
    }
    ASSERT_TRUE(waitUntil([&] { return model().count() == 2; }));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Mail", "Notes"}));
    // windowTitle() returns the title as it was set, with Qt's [*] placeholder for the modified
    // mark still in it, whether or not the form is modified.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("dropped.json[*] (design)")));
    EXPECT_FALSE(model().modified());
}

TEST_F(DesignerFiles, ADropOnAModifiedFormAsksFirstAndCancelKeepsTheForm)
{
    const std::string path = writeForm("dropped.json", {"Mail"});
    // The new control makes the untitled form a modified one, and that is what brings up the
    // question.
    model().addControl({16, 16});
    const QList<QUrl> form{QUrl::fromLocalFile(QString::fromStdString(path))};

    BoxAnswerer cancel(QMessageBox::Cancel);
    // The drop returns before the box appears: the question comes from the event loop, so the test
    // waits for the answer instead of checking it at once.
    dragAndDrop(form);
    ASSERT_TRUE(waitUntil([&] { return cancel.answered(); }));
    EXPECT_EQ(cancel.text(), "The form Untitled has changed. Save it?");
    EXPECT_EQ(captions(), std::vector<std::string>{"Menu1"}) << "the unsaved form stays";

    BoxAnswerer discard(QMessageBox::Discard);
    dragAndDrop(form);
    ASSERT_TRUE(waitUntil([&] { return discard.answered(); }));
    EXPECT_TRUE(waitUntil([&] { return captions() == std::vector<std::string>{"Mail"}; }));
}

TEST_F(DesignerFiles, ClosingAModifiedFormAsksAndDoesWhatTheAnswerSays)
{
    // For each answer, whether the window goes away and which caption the file holds afterwards.
    // Cancel and Discard both leave the file at "Mail"; what tells them apart is whether the
    // window closes.
    const struct {
        QMessageBox::StandardButton answer;
        bool closes;
        const char* onDisk;
    } cases[] = {
        {QMessageBox::Cancel, false, "Mail"},
        {QMessageBox::Discard, true, "Mail"},
        {QMessageBox::Save, true, "Changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // Every turn writes the file again and builds a new window, so neither a saved "Changed"
        // nor the window that Cancel left open reaches the next case.
        const std::string path = writeForm("closed.json", {"Mail"});
        window.emplace();
        window->show();
        ASSERT_TRUE(window->openForm(QString::fromStdString(path)));
        ASSERT_EQ(model().putProperty(model().idAt(0), "MenuCaption", Variant(std::string("Changed"))), DispStatus::Ok);
        ASSERT_TRUE(window->isWindowModified());

        BoxAnswerer box(c.answer);
        // QWidget::close() returns false when the window refuses the close event, which is how
        // Cancel shows here.
        EXPECT_EQ(window->close(), c.closes);
        ASSERT_TRUE(box.answered());
        EXPECT_EQ(box.text(), "The form closed.json has changed. Save it?");
        EXPECT_EQ(window->isVisible(), !c.closes);
        EXPECT_EQ(captionIn(path), c.onDisk);
    }

    // Unmodified, it closes without asking.
    window.emplace();
    window->show();
    BoxAnswerer none(QMessageBox::Ok);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(none.answered());
}

TEST_F(DesignerFiles, SavingANewFormOnCloseAsksForItsNameAndAddsTheExtension)
{
    model().addControl({16, 16});
    const QString chosen = QString::fromStdString(folder + "/fresh");
    // Declared out here so that it outlives the callback that fills it: the file dialog is
    // answered after that callback has returned.
    std::optional<ModalAnswerer> saveAs;
    QString title;
    ModalAnswerer box([&](QWidget& modal) {
        // The Save As box comes once this one has gone.
        saveAs.emplace([&](QWidget& dialog) {
            // A failed ASSERT inside the callback leaves the callback alone and not the test, so
            // the checks after close() still run.
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr) << dialog.metaObject()->className();
            title = files->windowTitle();
            acceptFileDialog(*files, chosen);
        });
        // The second answerer has to exist before this click, because Save is what brings up the
        // file dialog. Built along with the first, it could have met the question box instead.
        qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::Save)->click();
    });
    EXPECT_TRUE(window->close());
    ASSERT_TRUE(box.answered());
    ASSERT_TRUE(saveAs && saveAs->answered());
    EXPECT_EQ(title.toStdString(), "Save Form As");
    // The name chosen has no extension, so the form must be at fresh.json and nothing at the bare
    // name.
    EXPECT_EQ(captionIn(folder + "/fresh.json"), "Menu1");
    EXPECT_FALSE(QFileInfo::exists(chosen));
}

TEST_F(DesignerFiles, OpenRecentListsTheFormsNewestFirstOpensThemAndDropsOnesThatAreGone)
{
    QMenu* recent = nullptr;
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("Open &Recent"))
            recent = menu;
    ASSERT_NE(recent, nullptr);
    // Puts brackets around disabled entries, so one comparison covers both the text and whether
    // the entry can be chosen. With no forms, the menu holds a single disabled entry.
    auto listed = [&] {
        QStringList texts;
        for (const QAction* entry : recent->actions())
            texts << (entry->isEnabled() ? entry->text() : QStringLiteral("[%1]").arg(entry->text()));
        return texts;
    };
    EXPECT_EQ(listed(), QStringList{QStringLiteral("[(No recent forms)]")});

    // The menu shows absolute paths, so the expected texts are made absolute too.
    const QString first = QFileInfo(QString::fromStdString(writeForm("first.json", {"One"}))).absoluteFilePath();
    const QString second = QFileInfo(QString::fromStdString(writeForm("second.json", {"Two"}))).absoluteFilePath();
    ASSERT_TRUE(window->openForm(first));
    ASSERT_TRUE(window->openForm(second));
    // Opening a form that is already listed moves it to the front without a second entry.
    ASSERT_TRUE(window->openForm(first));
    EXPECT_EQ(listed(), (QStringList{first, second}));

    // The older of the two is at index 1. Opening it swaps them, so the same index names
    // first.json further down, which is why the actions are asked for afresh each time.
    recent->actions()[1]->trigger();
    EXPECT_EQ(captions(), std::vector<std::string>{"Two"});
    EXPECT_EQ(listed(), (QStringList{second, first}));

    ASSERT_TRUE(QFile::remove(first));
    BoxAnswerer missing(QMessageBox::Ok);
    recent->actions()[1]->trigger();
    ASSERT_TRUE(missing.answered());
    EXPECT_EQ(missing.icon(), QMessageBox::Critical);
    EXPECT_EQ(captions(), std::vector<std::string>{"Two"}) << "the open form stays";
    EXPECT_EQ(listed(), QStringList{second}) << "a form that is gone is no longer offered";
}

TEST_F(DesignerFiles, RevertReadsTheSavedFormBackWhenTheUserAgrees)
{
    const std::string path = writeForm("reverted.json", {"Mail", "Notes"});
    ASSERT_TRUE(window->openForm(QString::fromStdString(path)));
    // Two kinds of change, a removed control and a new caption, so that reading the file back has
    // to restore both.
    model().removeControl(model().idAt(1));
    ASSERT_EQ(model().putProperty(model().idAt(0), "MenuCaption", Variant(std::string("Changed"))), DispStatus::Ok);

    {
        // The inner block ends this answerer before the one that agrees is built.
        BoxAnswerer no(QMessageBox::No);
        action(QStringLiteral("Re&vert")).trigger();
        ASSERT_TRUE(no.answered());
        EXPECT_EQ(no.text(), "Discard the changes to reverted.json?");
        EXPECT_EQ(captions(), std::vector<std::string>{"Changed"});
        EXPECT_TRUE(model().modified());
    }
    BoxAnswerer yes(QMessageBox::Yes);
    action(QStringLiteral("Re&vert")).trigger();
    ASSERT_TRUE(yes.answered());
    EXPECT_EQ(captions(), (std::vector<std::string>{"Mail", "Notes"}));
    EXPECT_FALSE(model().modified());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(model().undoStack().canUndo()) << "a reverted form starts a new history";
}

TEST_F(DesignerFiles, AFormThatCannotBeReadSaysWhereAndWhyInABoxAndOnStandardError)
{
    const std::string path = folder + "/broken.json";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the window reads it. In the second line the 3 stands at column 27, the
    // place the message must name. The text also breaks off without its closing brackets, but the
    // wrong type comes first and is what gets reported.
    std::ofstream(path) << "{\n  \"controls\": [ {\"class\": 3";
    model().addControl({16, 16});

    testing::internal::CaptureStderr();
    BoxAnswerer box(QMessageBox::Ok);
    EXPECT_FALSE(window->openForm(QString::fromStdString(path)));
    // Ends the capture ahead of the checks.
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(box.answered());

    const std::string where = path + ":2:27: \"class\" is an integer, not a string";
    EXPECT_EQ(box.icon(), QMessageBox::Critical);
    EXPECT_NE(box.text().find(where), std::string::npos) << box.text();
    EXPECT_NE(printed.find("stacklet-designer: " + where + "\n"), std::string::npos) << printed;
    EXPECT_EQ(captions(), std::vector<std::string>{"Menu1"}) << "the form that was open stays";
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Untitled")));
}

TEST_F(DesignerFiles, AFormOfControlsItDoesNotShowOpensSayingSoAndKeepsThem)
{
    Form form;
    FormControlRecord other;
    // Two literals, because a hex escape takes in every hex digit that follows: in one piece, the
    // 1 would become part of the escape.
    other.name = "Button\x1B" "1";
    other.className = "Other.Button";
    other.width = 30;
    other.height = 20;
    form.controls = {other};
    const std::string path = folder + "/other.json";
    // Qualified, since the fixture's own writeForm, which takes a file name and captions, hides
    // this one.
    ASSERT_TRUE(stacklet::writeForm(form, path).ok());

    testing::internal::CaptureStderr();
    BoxAnswerer box(QMessageBox::Ok);
    ASSERT_TRUE(window->openForm(QString::fromStdString(path)));
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(box.answered()) << "an empty canvas alone would not say why";
    // In a raw string \x1B is four plain characters: the message must spell the control byte out
    // and not pass it on to the box or the terminal.
    const std::string note =
        path + R"(: control "Button\x1B1" is of the class "Other.Button", which the designer does not show; it is kept as it is)";
    EXPECT_EQ(box.icon(), QMessageBox::Information);
    EXPECT_NE(box.text().find(note), std::string::npos) << box.text();
    EXPECT_NE(printed.find("stacklet-designer: " + note + "\n"), std::string::npos) << printed;
    // The model holds just the controls it can show, so the form opens with an empty canvas, and
    // the note is the sign that something was kept.
    EXPECT_EQ(model().count(), 0);
}

TEST_F(DesignerFiles, AFormTooLargeToHoldIsRefusedInABoxAndTheOpenFormStays)
{
    model().addControl({16, 16});
    struct Case {
        size_t controls;
        int32_t side;
        std::string error;
    };
    // Each case breaks one limit alone. 1001 controls of 10 x 10 cover 100100 pixels, far below
    // the area allowed; two of 8000 x 8000 cover 2 x 64000000 = 128000000, above 8192 x 8192 =
    // 67108864.
    const Case cases[] = {
        {FormDocument::MaxControls + 1, 10, ": the form has 1001 controls; the designer holds at most 1000"},
        {2, 8000, ": the form's controls cover 128000000 pixels in all; the designer holds at most 67108864 (8192 x 8192)"},
    };
    for (const Case& c : cases) {
        Form form;
        for (size_t i = 0; i < c.controls; ++i)
            form.controls.push_back({"Stacklet" + std::to_string(i + 1), "StackletLib.Stacklet", c.side, c.side, {}});
        const std::string path = folder + "/large.json";
        ASSERT_TRUE(stacklet::writeForm(form, path).ok());
        testing::internal::CaptureStderr();
        BoxAnswerer box(QMessageBox::Ok);
        EXPECT_FALSE(window->openForm(QString::fromStdString(path)));
        const std::string printed = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(box.answered());
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_NE(box.text().find(path + c.error), std::string::npos) << box.text();
        EXPECT_NE(printed.find("stacklet-designer: " + path + c.error + "\n"), std::string::npos) << printed;
        // Checked after each refusal: the control added at the start is still the whole form, so
        // none of the refused controls were put on the canvas.
        EXPECT_EQ(captions(), std::vector<std::string>{"Menu1"});
    }
}

} // namespace
} // namespace stacklet::qttest
