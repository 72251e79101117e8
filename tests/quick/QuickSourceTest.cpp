// The item's `source`: a form file on disk (relative to the QML file) or in
// Qt's resources; a broken one is a QML warning naming the file, the line
// and the column, and the item goes on with the control it had.

#include "QuickTesting.h"

#include "host/common/ControlView.h"

#include "stacklet/Form.h"

#include <QSignalSpy>

namespace stacklet::quicktest {

namespace {

// The warnings Qt reports while it lives.
class WarningLog {
public:
    // The previous handler is kept so the destructor can put it back. The handler is in place
    // before current() is set, so record() must cope with finding no log.
    WarningLog() : m_previous(qInstallMessageHandler(&WarningLog::record)) { current() = this; }
    // The handler goes back before the pointer is cleared, so later messages reach the previous
    // handler again.
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    // A copy would put the handler back a second time and clear the pointer under the log still in
    // use.
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    [[nodiscard]] QStringList lines() const { return m_lines; }

private:
    // Qt's message handler is a plain function with no argument for an object, so the static
    // record() finds its log through this pointer. It holds one log at a time, so two must not
    // overlap.
    static WarningLog*& current()
    {
        static WarningLog* log = nullptr;
        return log;
    }
    // Nothing is passed on to the previous handler: warnings are collected, and messages of other
    // types are dropped while a log lives.
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg && current())
            current()->m_lines.append(message);
    }

    QtMessageHandler m_previous;
    QStringList m_lines;
};

class QuickSource : public QuickMenuTest {
protected:
    // The folder is the one show() writes Main.qml into, so a bare name here is also a valid
    // relative source. A failed ASSERT leaves only this helper, not the test that called it.
    void write(const QString& name, const QByteArray& text)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

TEST_F(QuickSource, ARelativeSourceIsTakenFromTheQmlFilesFolder)
{
    // The form must be in place before show(), which loads the document and with it the relative
    // source.
    QFile::copy(exampleForm("projects.json"), folder.filePath(QStringLiteral("projects.json")));
    show(QStringLiteral("StackletMenu { objectName: \"menu\"; source: \"projects.json\" }"));
    EXPECT_TRUE(menu->formWarnings().isEmpty()) << menu->formWarnings().join('\n').toStdString();
    Result<Form> form = readForm(exampleForm("projects.json").toStdString());
    ASSERT_TRUE(form);
    // The declaration gives no width or height, so the item takes the size of the form's first
    // control.
    EXPECT_EQ(menu->width(), form.value().controls[0].width);
    EXPECT_EQ(menu->height(), form.value().controls[0].height);
    EXPECT_GT(menu->menusMax(), 1);
}

TEST_F(QuickSource, AFormInQtsResourcesIsReadByItsQrcAddress)
{
    show(QStringLiteral("StackletMenu { objectName: \"menu\"; source: \"qrc:/forms/organizer.json\" }"));
    EXPECT_TRUE(menu->formWarnings().isEmpty()) << menu->formWarnings().join('\n').toStdString();
    EXPECT_EQ(menu->menusMax(), 4);
    EXPECT_EQ(menu->width(), 160);
}

TEST_F(QuickSource, ABrokenSourceWarnsWithFileLineAndColumnAndTheItemGoesOn)
{
    show(QStringLiteral("StackletMenu { objectName: \"menu\"; source: \"%1\" }")
             .arg(QUrl::fromLocalFile(exampleForm("organizer.json")).toString()));
    // The stray brace stands on the fourth line of the text, hence the ":4:" expected below; the
    // column after it is left open.
    write(QStringLiteral("broken.json"), "{\n  \"format\": \"stacklet-form\",\n  \"version\": 1,\n  \"controls\": [ }\n");
    const QString broken = folder.filePath(QStringLiteral("broken.json"));
    // Made after show(), so the log holds only what setSource() causes.
    WarningLog log;
    menu->setSource(QUrl::fromLocalFile(broken));
    ASSERT_EQ(menu->formWarnings().size(), 1);
    EXPECT_TRUE(menu->formWarnings()[0].startsWith(broken + QStringLiteral(":4:")))
        << menu->formWarnings()[0].toStdString();
    // A QML warning: the item's place in its QML file, then the form's.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("Main.qml:"))) << log.lines()[0].toStdString();
    EXPECT_TRUE(log.lines()[0].contains(broken + QStringLiteral(":4:"))) << log.lines()[0].toStdString();
    // The control loaded before is still there, and still answers.
    EXPECT_EQ(menu->menusMax(), 4);
    QSignalSpy clicked(menu, &StackletMenu::menuItemClicked);
    // hitRect is in the item's own coordinates, so its centre goes through inWindow() before the
    // click.
    const Rect hit = view::item(*menu->control(), 1)->hitRect;
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, inWindow(QPoint((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2)));
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(QuickSource, MissingAndForeignSourcesAreRefusedWithTheirReason)
{
    show(QStringLiteral("StackletMenu { objectName: \"menu\" }"));
    const struct {
        QUrl source;
        const char* reason;
    } cases[] = {
        {QUrl::fromLocalFile(folder.filePath(QStringLiteral("none.json"))), "none.json"},
        {QUrl(QStringLiteral("qrc:/forms/none.json")), ":/forms/none.json: no such resource"},
        {QUrl(QStringLiteral("https://example.invalid/form.json")), "only local files and Qt resources"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toString().toStdString());
        // A log for each case: it ends with the loop body, so the count of one below never
        // includes an earlier case's warning.
        WarningLog log;
        menu->setSource(c.source);
        ASSERT_EQ(menu->formWarnings().size(), 1);
        EXPECT_TRUE(menu->formWarnings()[0].contains(QString::fromLatin1(c.reason)))
            << menu->formWarnings()[0].toStdString();
        EXPECT_EQ(log.lines().size(), 1);
        EXPECT_EQ(menu->menusMax(), 1) << "the new instance stays";
    }
}

TEST_F(QuickSource, TheFormTextCarriesTheWholeContentAndABrokenOneIsRefused)
{
    // The copy stands at x 170, clear of the 160 wide menu, and both name the same theme so that
    // their surfaces can be compared.
    show(QStringLiteral("StackletMenu { objectName: \"menu\"; source: \"%1\"; colorTheme: \"classic\" }\n"
                        "StackletMenu { objectName: \"copy\"; x: 170; colorTheme: \"classic\" }")
             .arg(QUrl::fromLocalFile(exampleForm("organizer.json")).toString()));
    auto* copy = view->rootObject()->findChild<StackletMenu*>(QStringLiteral("copy"));
    ASSERT_NE(copy, nullptr);
    QSignalSpy changed(menu, &StackletMenu::formChanged);
    // The caption goes to the current group, the second in this form, which is why the text below
    // has it under MenuCaption2.
    menu->setMenuCaption(QStringLiteral("Agenda"));
    EXPECT_GE(changed.count(), 1);
    const QString text = menu->form();
    EXPECT_TRUE(text.contains(QStringLiteral("\"MenuCaption2\": \"Agenda\""))) << text.toStdString();
    copy->setForm(text);
    settle();
    EXPECT_TRUE(copy->formWarnings().isEmpty()) << copy->formWarnings().join('\n').toStdString();
    // Reading the text and writing it again must give the same characters, so nothing is lost or
    // reordered on the way.
    EXPECT_EQ(copy->form(), text);
    EXPECT_EQ(imagesDiffer(copy->surfaceImage(), menu->surfaceImage()), "");

    WarningLog log;
    // Text set directly has no file to name, so the warning starts with the item's name and the
    // property instead of a path.
    copy->setForm(QStringLiteral("{\n  \"format\": \"stacklet-form\",\n  \"version\": 1,\n  \"controls\": [ }\n"));
    ASSERT_EQ(copy->formWarnings().size(), 1);
    EXPECT_TRUE(copy->formWarnings()[0].startsWith(QStringLiteral("copy.form:4:"))) << copy->formWarnings()[0].toStdString();
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_EQ(copy->form(), text) << "the control stays as it was";
}

} // namespace

} // namespace stacklet::quicktest
