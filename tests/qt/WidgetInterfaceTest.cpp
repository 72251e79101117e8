// The widget's public interface: its Qt properties against the control's,
// their NOTIFY signals however the control's property changes, the click
// signal, the slots, forms loaded and saved with errors that name the file,
// and the late-bound interface.

#include "QtTesting.h"

#include "stacklet/Properties.h"
#include "support/PictureBuilders.h"

#include <QSignalSpy>
#include <QVariant>

#include <fstream>

namespace stacklet::qttest {
namespace {

// STACKLET_EXAMPLES_DIR must expand to a plain string literal, because the path is joined to it at
// compile time.
const QString Organizer = QStringLiteral(STACKLET_EXAMPLES_DIR "/forms/organizer.json");

// Adds nothing to HostedWidget but the suite's name. Tests that must start without a control, or
// that load their own, use TEST and build a StackletWidget themselves.
class WidgetInterface : public HostedWidget {};

// One row of the table below: a value is written through Qt and read back through the control's
// late-bound interface.
struct PropertyCase {
    const char* qtName;
    QVariant value;
    // The control's property the same value must be read from, late-bound,
    // and that value as text.
    const char* controlName;
    const char* expected;
};

// Each Qt property reaches the control's own property, and the change comes
// back as its NOTIFY signal.
TEST_F(WidgetInterface, EachQtPropertyIsTheControlsAndNotifiesItsChange)
{
    configure({3, 2}, 1);
    // The rows run in order on one widget, so each builds on the state left by those before it.
    // menuCur 2 selects the group with two items, and menuItemsMax 5 has to come before
    // menuItemCur 3, or there would be no item 3 to select.
    const std::vector<PropertyCase> cases{
        {"menusMax", 4, "MenusMax", "4"},
        {"menuCur", 2, "MenuCur", "2"},
        {"menuStartup", 2, "MenuStartup", "2"},
        {"menuCaption", QStringLiteral("Mail ✉"), "MenuCaption", "Mail ✉"},
        {"menuItemsMax", 5, "MenuItemsMax", "5"},
        {"menuItemCur", 3, "MenuItemCur", "3"},
        {"menuItemCaption", QStringLiteral("Inbox"), "MenuItemCaption", "Inbox"},
        {"menuItemKey", QStringLiteral("k3"), "MenuItemKey", "k3"},
        {"menuItemTag", QStringLiteral("t3"), "MenuItemTag", "t3"},
        {"toolTipText", QStringLiteral("tip"), "ToolTipText", "tip"},
        {"whatsThisHelpID", 7, "WhatsThisHelpID", "7"},
        {"mousePointer", 2, "MousePointer", "2"},
        {"clipControls", true, "ClipControls", "True"},
        {"controlEnabled", false, "Enabled", "False"},
    };
    for (const PropertyCase& entry : cases) {
        SCOPED_TRACE(entry.qtName);
        // An unknown name gives index -1 and so an invalid QMetaProperty, which the next assertion
        // reports instead of a later, less clear failure.
        const QMetaProperty property =
            widget.metaObject()->property(widget.metaObject()->indexOfProperty(entry.qtName));
        ASSERT_TRUE(property.isValid());
        ASSERT_TRUE(property.hasNotifySignal());
        // Created anew for each row and before the write, so the count below belongs to this one
        // change.
        QSignalSpy notified(&widget, property.notifySignal());
        // setProperty also returns false when the name is not a declared property, where Qt would
        // just store a dynamic one.
        ASSERT_TRUE(widget.setProperty(entry.qtName, entry.value));
        EXPECT_EQ(widget.property(entry.qtName), entry.value);
        // The second read goes round the Qt getter. Comparing as text lets one column serve
        // numbers, strings and booleans: 7 is expected as "7", true as "True".
        Variant read;
        ASSERT_EQ(getProperty(widget.dispatch(), entry.controlName, read), DispStatus::Ok);
        std::string text;
        ASSERT_EQ(toText(read, text), DispStatus::Ok);
        EXPECT_EQ(text, entry.expected);
        // Exactly one: a missing signal and a doubled one both fail.
        EXPECT_EQ(notified.count(), 1);
    }
}

// A property added to the control's table needs its Qt property with a
// NOTIFY signal: the widget finds the signals through the table.
TEST_F(WidgetInterface, EveryPropertyOfTheControlHasAQtPropertyThatNotifies)
{
    const QMetaObject& meta = *widget.metaObject();
    for (const PropertyInfo& info : properties()) {
        // The length is passed along, so the conversion does not rely on a terminating null.
        const QString name = QString::fromUtf8(info.name.data(), qsizetype(info.name.size()));
        bool found = false;
        // Starting at propertyOffset leaves out inherited properties, so QWidget's own "enabled"
        // cannot be taken for the control's Enabled.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QString qtName = QString::fromLatin1(meta.property(i).name());
            // MenuCur matches menuCur by ignoring case; Enabled matches controlEnabled through the
            // prefix. A match without a NOTIFY signal leaves found false, just like no match.
            if (qtName.compare(name, Qt::CaseInsensitive) == 0 ||
                qtName.compare("control" + name, Qt::CaseInsensitive) == 0)
                found = meta.property(i).hasNotifySignal();
        }
        EXPECT_TRUE(found) << info.name;
    }
}

TEST_F(WidgetInterface, ALateBoundPutNotifiesTheQtProperty)
{
    configure({3, 2}, 1);
    QSignalSpy notified(&widget, &StackletWidget::menuCurChanged);
    // The write bypasses the widget's setter, so the signal has to come from the control's own
    // change.
    ASSERT_EQ(putProperty(widget.dispatch(), "MenuCur", Variant(int32_t(2))), DispStatus::Ok);
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(widget.menuCur(), 2);
}

TEST_F(WidgetInterface, AnIconPixmapIsTheItemsPictureAndIsDrawn)
{
    configure({3}, 1);
    widget.setMenuItemCur(1);
    QPixmap red(32, 32);
    red.fill(Qt::red);
    QSignalSpy notified(&widget, &StackletWidget::menuItemIconChanged);
    widget.setMenuItemIcon(red);
    EXPECT_EQ(notified.count(), 1);
    const QImage icon = widget.menuItemIcon().toImage();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(hex(icon.pixel(16, 16)), "#FF0000");
    // Somewhere on the item the red square is painted.
    const QImage surface = widget.surfaceImage();
    const QPoint centre = itemCentre(1);
    bool drawn = false;
    // Scans up to 49 rows of the item's centre column and stops at the first red pixel. The bounds
    // are tested before pixel() is called, since a position outside the image is invalid there;
    // the mask drops alpha.
    for (int y = centre.y() - 24; y <= centre.y() + 24 && !drawn; ++y)
        drawn = y >= 0 && y < surface.height() && (surface.pixel(centre.x(), y) & 0xFFFFFFu) == 0xFF0000u;
    EXPECT_TRUE(drawn) << "no red on the item's column";
    // A null pixmap takes the picture away again.
    widget.setMenuItemIcon(QPixmap());
    EXPECT_TRUE(widget.menuItemIcon().isNull());
}

TEST_F(WidgetInterface, AClickOnAnItemIsMenuItemClicked)
{
    configure({3, 2}, 2);
    QSignalSpy clicked(&widget, &StackletWidget::menuItemClicked);
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, itemCentre(2));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 2);
}

TEST(WidgetWithoutControl, APropertySetCreatesTheControlAtTheWidgetsSize)
{
    StackletWidget widget;
    // Resized before the first property is set, because the control created then takes its size
    // from the widget.
    widget.resize(90, 200);
    EXPECT_EQ(widget.control(), nullptr);
    // With no control to ask, the getter gives 0 and creates none.
    EXPECT_EQ(widget.menusMax(), 0);
    widget.setMenusMax(2);
    ASSERT_NE(widget.control(), nullptr);
    EXPECT_EQ(widget.menusMax(), 2);
    EXPECT_EQ(widget.surfaceImage().size(), QSize(90, 200));
}

TEST(WidgetForms, ASavedFormLoadsIntoAnotherWidgetWithTheSamePicture)
{
    StackletWidget first;
    QString error;
    ASSERT_TRUE(first.loadForm(Organizer, &error)) << error.toStdString();
    EXPECT_TRUE(first.formWarnings().isEmpty());
    EXPECT_EQ(first.menusMax(), 4);
    EXPECT_EQ(first.size(), QSize(160, 420));
    const QString saved = QString::fromStdString(picturetest::makeTempDir()) + "/saved.json";
    ASSERT_TRUE(first.saveForm(saved, &error)) << error.toStdString();

    // Starts without a control, so what it shows can come from the saved file alone.
    StackletWidget second;
    ASSERT_TRUE(second.loadForm(saved, &error)) << error.toStdString();
    EXPECT_EQ(second.menusMax(), 4);
    // imagesDiffer gives an empty text when the pictures match.
    EXPECT_EQ(imagesDiffer(second.surfaceImage(), first.surfaceImage()), "");
}

TEST(WidgetForms, ErrorsNameTheFileAndThePositionAndKeepTheHostedControl)
{
    const std::string folder = picturetest::makeTempDir();
    const std::string broken = folder + "/broken.json";
    // The stray brace stands on the third line, hence ":3:" in the expected message. The temporary
    // stream closes at the end of the statement, so the file is complete before it is loaded.
    std::ofstream(broken) << "{\"format\": \"stacklet-form\",\n  \"version\": 1,\n  \"controls\": [}\n";
    const std::string empty = folder + "/empty.json";
    // Well-formed JSON, but with no control to host, so loading must still fail.
    std::ofstream(empty) << R"({"format": "stacklet-form", "version": 1, "controls": []})";
    struct Case {
        std::string file;
        std::string mentions;
    };
    const std::vector<Case> cases{
        {broken, broken + ":3:"},
        {folder + "/missing.json", folder + "/missing.json"},
        {empty, empty},
    };
    StackletWidget widget;
    ASSERT_TRUE(widget.newControl(QSize(60, 120)).ok());
    // Kept to compare identity: a failed load must leave this same object hosted, not an equal
    // replacement.
    const Stacklet* hosted = widget.control();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.file);
        QString error;
        EXPECT_FALSE(widget.loadForm(QString::fromStdString(entry.file), &error));
        EXPECT_NE(error.toStdString().find(entry.mentions), std::string::npos) << error.toStdString();
        EXPECT_EQ(widget.control(), hosted);
    }
    QString error;
    // The parent folder does not exist, so the file cannot be created.
    const std::string unwritable = folder + "/no-such-folder/form.json";
    EXPECT_FALSE(widget.saveForm(QString::fromStdString(unwritable), &error));
    EXPECT_NE(error.toStdString().find(unwritable), std::string::npos) << error.toStdString();
}

} // namespace
} // namespace stacklet::qttest
