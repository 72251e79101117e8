// The widget's `form` property and its Qt resources: the text read is what
// saveForm writes, setting it gives another widget the same control pixel
// for pixel, a text that cannot be read keeps the hosted control and says
// where the fault is, and forms, pictures and picture addresses may be Qt
// resources.

#include "QtTesting.h"

#include "host/common/MenuContent.h"
#include "host/common/qt/QtResources.h"
#include "support/PictureBuilders.h"

#include <QFile>

#include <fstream>
#include <sstream>

namespace stacklet::qttest {
namespace {

// The macro and the path are adjacent literals, so the folder is joined to the file name at
// compile time. The tests below that load this form rely on what it holds: a stored size of 160 by
// 420 and four groups, the first captioned "Mail".
const QString Organizer = QStringLiteral(STACKLET_EXAMPLES_DIR "/forms/organizer.json");

// A file that cannot be opened gives an empty string rather than an error, so a comparison with
// the expected text fails instead of the read itself.
std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The messages qWarning gets while it lives.
class WarningLog {
public:
    // s_current is set before the handler goes in, and the destructor takes the handler out before
    // clearing it, so record finds a log for as long as it is installed. There is one s_current
    // for the whole program and the destructor leaves it null, so logs must not be nested.
    WarningLog() { s_current = this, m_before = qInstallMessageHandler(record); }
    ~WarningLog() { qInstallMessageHandler(m_before), s_current = nullptr; }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;
    QStringList messages;

private:
    // Static because qInstallMessageHandler takes a plain function pointer, which is why the log
    // is reached through s_current. Nothing is passed on to m_before: while a log lives, messages
    // of other types are dropped.
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg && s_current)
            s_current->messages.append(message);
    }
    static inline WarningLog* s_current = nullptr;
    QtMessageHandler m_before{nullptr};
};

// The round trip runs file to control, control to text, text to a second control. Comparing the
// texts catches properties lost on the way, and comparing the surfaces catches a difference in
// drawing that the text would not show.
TEST(WidgetFormProperty, ReadsAsSaveFormWritesAndGivesAnotherWidgetTheSameControl)
{
    StackletWidget first;
    first.setColorTheme("classic");
    QString error;
    ASSERT_TRUE(first.loadForm(Organizer, &error)) << error.toStdString();
    const std::string saved = picturetest::makeTempDir() + "/saved.json";
    ASSERT_TRUE(first.saveForm(QString::fromStdString(saved), &error)) << error.toStdString();
    // The property is held against the bytes of the saved file, so the two writers may not differ
    // even in white space.
    EXPECT_EQ(first.form().toStdString(), fileText(saved));

    // Never sized: the stored size is taken.
    StackletWidget second;
    second.setColorTheme("classic");
    second.setForm(first.form());
    EXPECT_TRUE(second.formWarnings().isEmpty()) << second.formWarnings().join('\n').toStdString();
    // The size and the group count are those stored in the organizer form.
    EXPECT_EQ(second.size(), QSize(160, 420));
    EXPECT_EQ(second.menusMax(), 4);
    EXPECT_EQ(second.form().toStdString(), first.form().toStdString());
    // imagesDiffer describes the first difference it meets as text, so an empty string means equal
    // images.
    EXPECT_EQ(imagesDiffer(second.surfaceImage(), first.surfaceImage()), "");
}

// The size 140 by 380 is chosen unlike the form's own 160 by 420, so a widget that took the stored
// size would fail here.
TEST(WidgetFormProperty, AWidgetGivenASizeKeepsItAndTheControlFillsIt)
{
    StackletWidget source;
    QString error;
    ASSERT_TRUE(source.loadForm(Organizer, &error)) << error.toStdString();
    StackletWidget widget;
    // The size has to be given before the form is set: a widget never sized takes the stored one,
    // as the test above shows.
    widget.setGeometry(10, 10, 140, 380);
    widget.setForm(source.form());
    EXPECT_EQ(widget.size(), QSize(140, 380));
    ASSERT_NE(widget.control(), nullptr);
    EXPECT_EQ(widget.surfaceImage().size(), QSize(140, 380));
    EXPECT_EQ(widget.groupText(0), QStringLiteral("Mail"));
}

TEST(WidgetFormProperty, ATextThatCannotBeReadKeepsTheControlAndNamesWhere)
{
    StackletWidget widget;
    widget.setObjectName(QStringLiteral("menu"));
    ASSERT_TRUE(widget.newControl(QSize(60, 120)).ok());
    // Three groups make the hosted control unlike the new one it started as, so a silent reset
    // would show in the form text compared below.
    widget.setMenusMax(3);
    // The pointer proves that the same control is still hosted, while the text in `before` proves
    // that its contents did not change; either check alone would miss half of it.
    const Stacklet* hosted = widget.control();
    const QString before = widget.form();
    struct Case {
        const char* name;
        QString text;
        const char* mentions;
    };
    // The widget's object name, "menu", begins each expected message as "menu.form". The first
    // text opens its array on the third line and breaks off there, hence "menu.form:3:"; the last
    // one parses well but has no place to point at, so its message carries no line number.
    const std::vector<Case> cases{
        {"not JSON", QStringLiteral("{\"format\": \"stacklet-form\",\n  \"version\": 1,\n  \"controls\": [}\n"),
         "menu.form:3:"},
        {"empty", QString(), "menu.form"},
        {"another format", QStringLiteral(R"({"format": "other", "version": 1, "controls": []})"), "menu.form:1:"},
        {"no control", QStringLiteral(R"({"format": "stacklet-form", "version": 1, "controls": []})"),
         "menu.form: the form holds no StackletLib.Stacklet control"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A new log for each case starts empty, which lets its messages be compared whole with the
        // widget's list.
        WarningLog warnings;
        widget.setForm(entry.text);
        EXPECT_EQ(widget.control(), hosted);
        EXPECT_EQ(widget.form().toStdString(), before.toStdString());
        // One warning, not one more than last time: each setForm replaces the warnings of the call
        // before.
        ASSERT_EQ(widget.formWarnings().size(), 1);
        EXPECT_TRUE(widget.formWarnings().front().contains(QLatin1String(entry.mentions)))
            << widget.formWarnings().front().toStdString();
        EXPECT_EQ(warnings.messages, widget.formWarnings());
    }
}

TEST(WidgetFormProperty, APictureEntryThatDoesNotDecodeIsAWarningAndTheRestLoads)
{
    const QString text = QStringLiteral(R"({"format": "stacklet-form", "version": 1, "controls": [
  {"name": "Stacklet1", "class": "StackletLib.Stacklet", "width": 100, "height": 200,
   "properties": {"MenuCaption1": "Mail",
                  "MenuItemIcon11": {"picture": "png", "base64": "AAAA"}}}]})");
    StackletWidget widget;
    widget.setObjectName(QStringLiteral("menu"));
    WarningLog warnings;
    widget.setForm(text);
    EXPECT_EQ(widget.groupText(0), QStringLiteral("Mail"));
    ASSERT_EQ(widget.formWarnings().size(), 1);
    EXPECT_TRUE(widget.formWarnings().front().startsWith(QStringLiteral("menu.form:4:")))
        << widget.formWarnings().front().toStdString();
    EXPECT_EQ(warnings.messages, widget.formWarnings());
}

// uic's retranslateUi sets a translatable text again on a change of
// language: what the application did with the control since stays.
TEST(WidgetFormProperty, TheTextThatMadeTheControlGivenAgainKeepsIt)
{
    StackletWidget source;
    QString error;
    ASSERT_TRUE(source.loadForm(Organizer, &error)) << error.toStdString();
    const QString text = source.form();
    StackletWidget widget;
    widget.setForm(text);
    const Stacklet* made = widget.control();
    // From here widget.form() no longer equals `text`, so the call below can be recognised as a
    // repeat just by comparing with the text last set, not with the control's present state.
    widget.setGroupText(0, QStringLiteral("Changed"));
    widget.setForm(text);
    EXPECT_EQ(widget.control(), made);
    EXPECT_EQ(widget.groupText(0), QStringLiteral("Changed"));
    // Another text, or the same one once another control is hosted, loads.
    StackletWidget other;
    // Changing the second group's caption is enough to make other.form() a different text. Loading
    // it brings "Mail" back over "Changed", which shows that the control was really made anew.
    other.setForm(text);
    other.setGroupText(1, QStringLiteral("Other"));
    widget.setForm(other.form());
    EXPECT_EQ(widget.groupText(0), QStringLiteral("Mail"));
    EXPECT_EQ(widget.groupText(1), QStringLiteral("Other"));
    // This hosts a control that did not come from the `form` property. The text set last is still
    // other.form(), yet giving it again must load, so "Changed" gives way to "Mail".
    ASSERT_TRUE(widget.loadForm(Organizer, &error)) << error.toStdString();
    widget.setGroupText(0, QStringLiteral("Changed"));
    widget.setForm(other.form());
    EXPECT_EQ(widget.groupText(0), QStringLiteral("Mail"));
}

TEST(WidgetResources, AFormLoadsFromAResourceAsFromItsFile)
{
    StackletWidget fromFile;
    QString error;
    ASSERT_TRUE(fromFile.loadForm(Organizer, &error)) << error.toStdString();
    // Three spellings of one resource: Qt's own ":/" path and the qrc address with one slash and
    // with three.
    for (const QString& resource : {QStringLiteral(":/tests/organizer.json"), QStringLiteral("qrc:/tests/organizer.json"),
                                    QStringLiteral("qrc:///tests/organizer.json")}) {
        SCOPED_TRACE(resource.toStdString());
        StackletWidget widget;
        ASSERT_TRUE(widget.loadForm(resource, &error)) << error.toStdString();
        EXPECT_EQ(widget.form().toStdString(), fromFile.form().toStdString());
        EXPECT_EQ(imagesDiffer(widget.surfaceImage(), fromFile.surfaceImage()), "");
    }
    StackletWidget widget;
    ASSERT_TRUE(widget.newControl(QSize(60, 120)).ok());
    EXPECT_FALSE(widget.loadForm(QStringLiteral(":/tests/missing.json"), &error));
    EXPECT_EQ(error, QStringLiteral(":/tests/missing.json: no such resource"));
    // This resource exists but is a picture, so the failure comes from reading it as a form and
    // carries a line number, unlike the missing one above.
    EXPECT_FALSE(widget.loadForm(QStringLiteral(":/tests/icons/note.png"), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral(":/tests/icons/note.png:1:"))) << error.toStdString();
}

TEST(WidgetResources, PictureAddressesReadResourcesAndRelativeOnesFromTheFormsFolder)
{
    StackletWidget widget;
    widget.setStoresPictures(false);
    QString error;
    ASSERT_TRUE(widget.loadForm(QStringLiteral(":/tests/forms/addresses.json"), &error)) << error.toStdString();
    // The pictures named by address arrive after loadForm has returned, so the icons may be
    // compared only once no read is pending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.pendingReads() == 0; }, 5000));
    // The expected pictures are loaded straight from the resources. The inbox icon lies in the
    // form's own folder, the other two in /tests/icons outside it.
    const Result<Picture> inbox = loadQtPicture(QStringLiteral(":/tests/forms/icons/inbox.png"));
    const Result<Picture> sent = loadQtPicture(QStringLiteral("qrc:/tests/icons/sent.png"));
    const Result<Picture> note = loadQtPicture(QStringLiteral(":/tests/icons/note.png"));
    ASSERT_TRUE(inbox && sent && note);
    struct Case {
        int item;
        const Picture* expected;
    };
    // The fourth item is expected to show the default icon. It is kept in a local because the
    // cases hold pointers, which must stay valid through the loop.
    const Picture defaultIcon = defaultItemIconOf(*widget.control());
    for (const Case& entry : {Case{0, &inbox.value()}, {1, &sent.value()}, {2, &note.value()}, {3, &defaultIcon}}) {
        SCOPED_TRACE(entry.item);
        // The table counts items from 0 and the control from 1, so case 0 reads item 1.
        widget.setMenuItemCur(entry.item + 1);
        const Picture shown = widget.control()->MenuItemIcon();
        ASSERT_TRUE(shown.hasImage());
        EXPECT_EQ(shown.object()->bytes(), entry.expected->object()->bytes());
    }
    // An address out of the resources' root is refused, not read from disk.
    const std::optional<Result<std::vector<uint8_t>>> outside =
        readResourceTarget("../../../etc/passwd", ":/tests/forms/");
    // The result has two levels: no value means that the address is not one for the resources,
    // while a value holding an error means that it was one and was refused.
    ASSERT_TRUE(outside.has_value());
    EXPECT_FALSE(outside->ok());
    // Neither a resource nor relative to one: the downloader's.
    EXPECT_FALSE(readResourceTarget("icons/inbox.png", "/tmp/").has_value());
    // A full web address is left to the downloader even when the form itself came from a resource.
    EXPECT_FALSE(readResourceTarget("https://example.com/x.png", ":/tests/").has_value());
}

// The bytes must be those of the PNG file itself; a picture decoded and encoded again could look
// the same and still fail here.
TEST(WidgetResources, APictureFromAResourceKeepsItsBytes)
{
    QFile file(QStringLiteral(STACKLET_EXAMPLES_DIR "/icons/sent.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const Result<Picture> picture = loadQtPicture(QStringLiteral(":/tests/icons/sent.png"));
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture.value().object()->format(), PictureFormat::Png);
    // The picture holds unsigned bytes and QByteArray takes char, hence the cast; the size is
    // passed along because the data may contain zero bytes.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(picture.value().object()->bytes().data()),
                         qsizetype(picture.value().object()->bytes().size())),
              bytes);
    const Result<Picture> missing = loadQtPicture(QStringLiteral(":/tests/icons/none.png"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), ":/tests/icons/none.png: no such resource");
}

} // namespace
} // namespace stacklet::qttest
