// The file-open service: common dialog filters as Qt's name filters, and the
// QFileDialog it shows with the request's settings.

#include "QtTesting.h"

#include "host/qt/FileOpenDialog.h"
#include "support/PictureBuilders.h"

#include <QFileDialog>

namespace stacklet::qttest {
namespace {

// A common dialog filter is a row of label and pattern pairs separated by bars, with semicolons
// between patterns. Each pair becomes one Qt name filter with the patterns in parentheses,
// separated by spaces.
TEST(FileOpenFilters, CommonDialogFiltersBecomeQtNameFilters)
{
    struct Case {
        const char* filter;
        QStringList expected;
    };
    // Parentheses already in a label stay, so the first case shows the pattern twice. Blank
    // patterns are dropped and the others trimmed: " *.png ; ;*.gif " leaves two. A label without
    // a pattern yields no filter, and an empty pattern drops its own pair without shifting the
    // pair after it.
    for (const Case& c : {
             Case{"IconFiles(*.ico)|*.ico", {"IconFiles(*.ico) (*.ico)"}},
             Case{"Pictures|*.bmp;*.ico|All files|*.*", {"Pictures (*.bmp *.ico)", "All files (*.*)"}},
             Case{"Spaced| *.png ; ;*.gif ", {"Spaced (*.png *.gif)"}},
             Case{"", {}},
             Case{"No pattern", {}},
             Case{"Empty pattern||Icons|*.ico", {"Icons (*.ico)"}},
         })
        EXPECT_EQ(qtNameFilters(c.filter), c.expected)
            << "filter \"" << c.filter << "\" gave \"" << qtNameFilters(c.filter).join("\", \"").toStdString() << "\"";
}

TEST(FileOpenDialog, TheBoxHasTheRequestsSettingsAndAnswersTheChosenFile)
{
    const std::string folder = picturetest::makeTempDir();
    const std::string chosen = folder + "/face.ico";
    // The answer is a path, so a single byte is content enough.
    picturetest::writeFile(chosen, picturetest::Bytes{0});
    const FileOpenRequest request{"Open Picture (bmp)", "IconFiles(*.ico)|*.ico", "*.ico", "bmp"};

    for (const bool accept : {true, false}) {
        QString title;
        QStringList filters;
        QString suffix;
        // Installed before the dialog is shown, because showFileOpenDialog returns only after the
        // box is closed. The settings are copied out here while the dialog still exists and are
        // compared afterwards.
        ModalAnswerer answerer([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr) << "the modal widget is a " << modal.metaObject()->className();
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            if (accept) {
                acceptFileDialog(*dialog, QString::fromStdString(chosen));
            } else {
                dialog->reject();
            }
        });
        const std::optional<std::string> answer = showFileOpenDialog(nullptr, request);

        ASSERT_TRUE(answerer.answered());
        EXPECT_EQ(title.toStdString(), "Open Picture (bmp)");
        EXPECT_EQ(filters, QStringList{"IconFiles(*.ico) (*.ico)"});
        EXPECT_EQ(suffix.toStdString(), "bmp");
        if (accept)
            EXPECT_EQ(answer, chosen);
        else
            EXPECT_EQ(answer, std::nullopt) << "a cancel answers nothing";
    }
}

} // namespace
} // namespace stacklet::qttest
