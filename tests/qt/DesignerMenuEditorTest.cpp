// The Designer's "Edit Menu…" dialog as a widget, driven with QTest: the
// tree shows the form's groups and items, the buttons add, remove and move
// them within the limits, the fields edit the caption, key, tag and icon
// (from a file or a Qt resource, keeping its bytes), the preview follows,
// and the form text given back holds the edits and everything else as it was.

#include "QtTesting.h"

#include "host/common/MenuContent.h"
#include "host/common/qt/QtResources.h"
#include "host/qt/designer/MenuEditor.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace stacklet::qttest {
namespace {

// The path is joined at compile time from two adjacent literals, so STACKLET_EXAMPLES_DIR must be
// a macro that expands to a string literal.
const QString Organizer = QStringLiteral(STACKLET_EXAMPLES_DIR "/forms/organizer.json");

// The bytes of the picture item `item` of group `group` (from 0) holds.
std::vector<uint8_t> iconBytes(const StackletWidget& widget, int group, int item)
{
    // groupContentOf counts groups from 1 while the tests count from 0: group 0 here asks for
    // group 1.
    const std::optional<MenuGroupContent> found = groupContentOf(*widget.control(), group + 1);
    // A group that is not there, an index past the last item and an item without a picture object
    // all give no bytes. The cast lets the one comparison catch a negative index too, since -1
    // becomes the largest size_t.
    if (!found || size_t(item) >= found->items.size() || !found->items[size_t(item)].icon.object())
        return {};
    return found->items[size_t(item)].icon.object()->bytes();
}

// Each test gets a fresh dialog over the organizer form. The dialog is given the form's text and
// not the widget, so `source` stays unedited and serves as the reference the results are compared
// with.
class DesignerMenuEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a form
        // that did not load.
        ASSERT_TRUE(source.loadForm(Organizer, &error)) << error.toStdString();
        // Set before the text is taken, so that the dialog receives a property it has no field
        // for; a later test looks for it in the result.
        source.setToolTipText(QStringLiteral("kept"));
        editor.emplace(source.form());
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*editor));
    }

    // Looks a widget up by type and object name, so the names used in the tests are a contract
    // with the dialog: renaming a widget there breaks them here.
    template <typename T>
    [[nodiscard]] T& child(const char* name)
    {
        T* found = editor->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    [[nodiscard]] QTreeWidget& tree() { return child<QTreeWidget>("tree"); }
    // A real mouse click and not a call of click(), so a disabled button ignores it as it would a
    // person's.
    void click(const char* name) { QTest::mouseClick(&child<QPushButton>(name), Qt::LeftButton); }
    // Without an item the group's own row is made current. Both indexes count from 0.
    void choose(int group, int item = -1)
    {
        QTreeWidgetItem* row = tree().topLevelItem(group);
        ASSERT_NE(row, nullptr);
        tree().setCurrentItem(item < 0 ? row : row->child(item));
    }
    // Selecting everything first makes the keys replace the old text instead of adding to it. Key
    // events also make the line edit report the change as a user's edit, which setText would not.
    void type(const char* field, const QString& text)
    {
        auto& edit = child<QLineEdit>(field);
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }
    // The dialog's result hosted by a widget, read by index.
    [[nodiscard]] std::unique_ptr<StackletWidget> result()
    {
        // Each call builds a new widget from the text as it is now, so an earlier result is a
        // snapshot that later edits leave alone. The check on warnings makes sure the dialog's
        // text loads without complaint.
        auto made = std::make_unique<StackletWidget>();
        made->setForm(editor->formText());
        EXPECT_TRUE(made->formWarnings().isEmpty());
        return made;
    }

    StackletWidget source;
    std::optional<MenuEditor> editor;
};

TEST_F(DesignerMenuEditor, ShowsTheGroupsAndItemsWithTheStartupGroupSelected)
{
    ASSERT_EQ(tree().topLevelItemCount(), source.groupCount());
    for (int g = 0; g < source.groupCount(); ++g) {
        SCOPED_TRACE(g);
        const QTreeWidgetItem* group = tree().topLevelItem(g);
        EXPECT_EQ(group->text(0), source.groupText(g));
        ASSERT_EQ(group->childCount(), source.itemCount(g));
        for (int i = 0; i < source.itemCount(g); ++i)
            EXPECT_EQ(group->child(i)->text(0), source.itemText(g, i));
    }
    // menuStartup counts from 1 and the tree's rows from 0: a startup group of 2 is the row at 1.
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(source.menuStartup() - 1));
    EXPECT_EQ(child<QLineEdit>("caption").text(), source.groupText(source.menuStartup() - 1));
    // A key belongs to an item, so the field is off while a group is selected.
    EXPECT_FALSE(child<QLineEdit>("key").isEnabled());
    EXPECT_FALSE(editor->edited());
    // Untouched, the text gives the same content and properties.
    EXPECT_EQ(result()->form().toStdString(), source.form().toStdString());
}

TEST_F(DesignerMenuEditor, FieldsEditTheSelectionAndThePreviewFollows)
{
    choose(0);
    type("caption", QStringLiteral("Post"));
    EXPECT_EQ(tree().topLevelItem(0)->text(0), QStringLiteral("Post"));
    EXPECT_EQ(editor->preview().groupText(0), QStringLiteral("Post"));
    // Editing a group also opens it in the preview, so the change can be seen.
    EXPECT_EQ(editor->preview().currentGroup(), 0);
    choose(0, 1);
    EXPECT_TRUE(child<QLineEdit>("key").isEnabled());
    type("caption", QStringLiteral("Outbox"));
    type("key", QStringLiteral("out"));
    type("tag", QStringLiteral("t-out"));
    EXPECT_TRUE(editor->edited());
    const auto edited = result();
    EXPECT_EQ(edited->groupText(0), QStringLiteral("Post"));
    EXPECT_EQ(edited->itemText(0, 1), QStringLiteral("Outbox"));
    EXPECT_EQ(edited->itemKey(0, 1), QStringLiteral("out"));
    EXPECT_EQ(edited->itemTag(0, 1), QStringLiteral("t-out"));
    // The rest as it was, the startup group current again.
    EXPECT_EQ(edited->toolTipText(), QStringLiteral("kept"));
    EXPECT_EQ(edited->menuStartup(), source.menuStartup());
    // Which group was chosen while editing steers the preview only; the text given back still
    // opens at the startup group.
    EXPECT_EQ(edited->currentGroup(), source.menuStartup() - 1);
    EXPECT_EQ(edited->itemText(1, 0), source.itemText(1, 0));
}

TEST_F(DesignerMenuEditor, ButtonsAddRemoveAndMoveWithinTheLimits)
{
    const int groups = source.groupCount();
    choose(0);
    click("addGroup");
    EXPECT_EQ(tree().topLevelItemCount(), groups + 1);
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(1)); // after the selected group
    EXPECT_EQ(tree().topLevelItem(1)->childCount(), 0);
    click("addItem");
    ASSERT_EQ(tree().topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(tree().currentItem(), tree().topLevelItem(1)->child(0));
    type("caption", QStringLiteral("Fresh"));
    click("moveUp"); // the only item: nowhere to go
    choose(1);
    // The group moves up as a whole, taking its item along, and stays selected; now first, it can
    // go no higher and the button goes off.
    click("moveUp");
    EXPECT_EQ(tree().topLevelItem(0)->child(0)->text(0), QStringLiteral("Fresh"));
    EXPECT_FALSE(child<QPushButton>("moveUp").isEnabled());
    choose(1, 0); // Mail's first item, Mail now second
    click("moveDown");
    ASSERT_EQ(tree().topLevelItem(1)->childCount(), source.itemCount(0));
    // Moving the first item down swaps it with the second: the old first caption is now at 1, and
    // the preview shows the old second one at 0.
    EXPECT_EQ(tree().topLevelItem(1)->child(1)->text(0), source.itemText(0, 0));
    EXPECT_EQ(editor->preview().itemText(1, 0), source.itemText(0, 1));
    choose(1);
    click("remove");
    EXPECT_EQ(tree().topLevelItemCount(), groups);

    const auto edited = result();
    ASSERT_EQ(edited->groupCount(), groups);
    // The expected number is the new group's place in the count when it was added: with three
    // groups before, it is Menu4. Moving it and removing another leave the caption alone.
    EXPECT_EQ(edited->groupText(0), QStringLiteral("Menu") + QString::number(groups + 1));
    EXPECT_EQ(edited->itemText(0, 0), QStringLiteral("Fresh"));
    // The new group took place 0 and Mail was removed from place 1, so the group that was second
    // is second again.
    EXPECT_EQ(edited->groupText(1), source.groupText(1));
    EXPECT_EQ(iconBytes(*edited, 0, 0), defaultItemIconOf(*edited->control()).object()->bytes());

    // No seventh group, no eleventh item.
    while (tree().topLevelItemCount() < MaxGroups)
        click("addGroup");
    EXPECT_FALSE(child<QPushButton>("addGroup").isEnabled());
    choose(0);
    // Each click leaves the new item selected, so from the second round on addItem is pressed with
    // an item current and has to add to that item's group.
    while (tree().topLevelItem(0)->childCount() < MaxGroupItems)
        click("addItem");
    choose(0);
    EXPECT_FALSE(child<QPushButton>("addItem").isEnabled());
    const auto full = result();
    EXPECT_EQ(full->groupCount(), MaxGroups);
    EXPECT_EQ(full->itemCount(0), MaxGroupItems);
}

TEST_F(DesignerMenuEditor, IconsComeFromFilesAndResourcesWithTheirBytes)
{
    choose(0, 0);
    const QString file = QStringLiteral(STACKLET_EXAMPLES_DIR "/icons/clock.png");
    // The chooser stands in for the file dialog, which would otherwise wait for a person. It holds
    // `file` by reference, so `file` must outlive every click that uses it.
    editor->setPictureChooser([&](QWidget&) { return file; });
    click("iconFile");
    choose(0, 1);
    type("iconResource", QStringLiteral("qrc:/tests/icons/sent.png"));
    QTest::keyClick(&child<QLineEdit>("iconResource"), Qt::Key_Return);
    choose(0, 2);
    click("defaultIcon");
    const auto edited = result();
    // Comparing bytes and not pixels shows that the picture is stored as read: encoding it again
    // would fail here even if it looked the same.
    EXPECT_EQ(iconBytes(*edited, 0, 0), loadQtPicture(file).value().object()->bytes());
    // Typed as qrc:/ and read here as :/, the two spellings name the same resource.
    EXPECT_EQ(iconBytes(*edited, 0, 1), loadQtPicture(QStringLiteral(":/tests/icons/sent.png")).value().object()->bytes());
    EXPECT_EQ(iconBytes(*edited, 0, 2), defaultItemIconOf(*edited->control()).object()->bytes());

    // What cannot be read is said, and the item keeps its icon.
    choose(0, 1);
    type("iconResource", QStringLiteral(":/tests/icons/none.png"));
    QTest::keyClick(&child<QLineEdit>("iconResource"), Qt::Key_Return);
    EXPECT_EQ(child<QLabel>("iconError").text(), QStringLiteral(":/tests/icons/none.png: no such resource"));
    // An ordinary path is turned down by the resource field, with a message different from that
    // for a missing resource.
    type("iconResource", QStringLiteral("/etc/passwd"));
    QTest::keyClick(&child<QLineEdit>("iconResource"), Qt::Key_Return);
    EXPECT_TRUE(child<QLabel>("iconError").text().contains(QLatin1String("not a Qt resource")));
    // A file that exists but holds JSON and no picture.
    editor->setPictureChooser([](QWidget&) { return QStringLiteral(STACKLET_EXAMPLES_DIR "/forms/organizer.json"); });
    click("iconFile");
    EXPECT_FALSE(child<QLabel>("iconError").text().isEmpty());
    // All the failed attempts were made with this item selected, so its icon must equal the one in
    // the earlier snapshot.
    EXPECT_EQ(iconBytes(*result(), 0, 1), iconBytes(*edited, 0, 1));
}

} // namespace
} // namespace stacklet::qttest
