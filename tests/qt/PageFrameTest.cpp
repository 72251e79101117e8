// The property page frame: the three pages as tabs laid out as designed,
// loading on open, Apply enabled by typing and applying the changed pages in
// tab order, reloading a page another page's Apply made stale, OK and
// Cancel, and the file-open service answering the Browse button.

#include "QtTesting.h"

#include "host/qt/PageView.h"
#include "host/qt/PropertyPageFrame.h"
#include "pages/RecordingControl.h"
#include "support/PictureBuilders.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace stacklet::qttest {
namespace {

using pagetest::RecordingControl;

// Finds a widget on a page by type and object name. A missing one is recorded as a failure and
// returned as null, so a caller that uses the result directly relies on the name being there.
template <typename T>
T* child(const PropertyPageFrame& frame, int page, const char* name)
{
    T* found = frame.pageView(page)->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "page " << page << " has no " << name;
    return found;
}

QLineEdit* edit(const PropertyPageFrame& frame, int page, const char* name)
{
    return child<QLineEdit>(frame, page, name);
}

// Replaces the text as a user does: select all, type.
void retype(QLineEdit* box, const QString& text)
{
    // With everything selected, the first key replaces the old text.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The names of `count` widgets that Tab visits, from `start` on.
std::vector<std::string> tabChain(QWidget* start, int count)
{
    std::vector<std::string> names;
    // Qt's focus chain is a ring that also holds widgets Tab passes over, so those are skipped by
    // their focus policy. The start counts as the first name, and asking for more names than there
    // are stops would repeat them.
    for (QWidget* at = start; at && int(names.size()) < count; at = at->nextInFocusChain())
        if (at->focusPolicy() & Qt::TabFocus)
            names.push_back(at->objectName().toStdString());
    return names;
}

// The calls that put a value.
std::vector<std::string> puts(const RecordingControl& control)
{
    std::vector<std::string> out;
    // Tests the start of the call's text, so "putref" calls are included along with "put".
    for (const std::string& call : control.calls())
        if (call.rfind("put", 0) == 0)
            out.push_back(call);
    return out;
}

TEST(PageFrame, ThePagesAreTabsLaidOutAsDesigned)
{
    PropertyPageFrame frame(RecordingControl::withPageProperties());
    ASSERT_EQ(frame.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Tabs and page views share one index, in the order of PageNames.
        EXPECT_EQ(frame.tabs()->tabText(i).toStdString(), std::string(PageNames[size_t(i)]));
        EXPECT_EQ(frame.pageView(i)->size(), QSize(395, 233)) << "page " << i;
    }

    struct Placed {
        int page;
        const char* name;
        QRect geometry;
    };
    for (const Placed& p : {
             Placed{0, "txtMenuCur", QRect(12, 30, 46, 22)},
             Placed{1, "txtMenuCaption", QRect(12, 30, 106, 22)},
             Placed{2, "txtMenuItemCaption", QRect(6, 25, 122, 22)},
             Placed{2, "imgPicture", QRect(12, 90, 32, 32)},
             Placed{2, "cmdBrowse", QRect(66, 93, 91, 25)},
             Placed{2, "txtMenuItemTag", QRect(216, 77, 122, 22)},
         }) {
        // Looked up as plain QWidget, since the list mixes text boxes, an image and a button.
        const QWidget* widget = child<QWidget>(frame, p.page, p.name);
        if (widget) {
            EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
        }
    }
    // A label keeps its place and height and is at least as wide as designed.
    const QLabel* label = child<QLabel>(frame, 0, "lblMenuStartup");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry().topLeft(), QPoint(12, 108));
    EXPECT_EQ(label->height(), 13);
    // The width is a lower bound because the font in use may need more room than the design gave
    // the caption.
    EXPECT_GE(label->width(), 64);
    EXPECT_GE(label->width(), label->sizeHint().width()) << "the whole caption shows";

    // Searched directly, because child() would report the expected absence as a failure.
    EXPECT_EQ(frame.pageView(2)->findChild<QWidget*>(QStringLiteral("CommonDialog1")), nullptr)
        << "the common dialog shows nothing";
    EXPECT_EQ(child<QPushButton>(frame, 2, "cmdBrowse")->text().toStdString(), "Browse...");
    EXPECT_EQ(child<QLabel>(frame, 1, "lblMenuItemsMax")->text().toStdString(), "MenuItemsMax:");

    EXPECT_EQ(tabChain(edit(frame, 2, "txtMenuItemCaption"), 4),
              (std::vector<std::string>{"txtMenuItemCaption", "cmdBrowse", "txtMenuItemKey", "txtMenuItemTag"}));
}

TEST(PageView, TabOrderFollowsTheTabIndexesNotTheCreationOrder)
{
    // Created in the order last, (a label), first, third, second.
    PropertyPage page("Order", 1500, 1500);
    // The number after the rectangle is the tab index. Here the creation order gives 4, 0, 1, 3,
    // 2, so a view that kept that order would fail.
    PageTextBox last("last", {0, 0, 300, 300}, 4);
    PageLabel label("label", {0, 300, 300, 300}, 0, "Label");
    PageTextBox first("first", {0, 600, 300, 300}, 1);
    PageTextBox third("third", {0, 900, 300, 300}, 3);
    PageCommandButton second("second", {0, 1200, 300, 300}, 2, "Button");
    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced. The controls are locals declared before the view, so they outlive it.
    for (PageControl* control : std::initializer_list<PageControl*>{&last, &label, &first, &third, &second})
        page.addControl(*control);

    QWidget view;
    populatePageView(page, {}, view);
    // The label has the lowest index but takes no focus from Tab, so the chain begins at index 1.
    EXPECT_EQ(tabChain(view.findChild<QWidget*>(QStringLiteral("first")), 4),
              (std::vector<std::string>{"first", "second", "third", "last"}));
}

TEST(PageFrame, OpeningLoadsEveryPageWithNothingToApply)
{
    const auto control = RecordingControl::withPageProperties();
    PropertyPageFrame frame(control);
    EXPECT_EQ(edit(frame, 0, "txtMenusMax")->text().toStdString(), "4");
    EXPECT_EQ(edit(frame, 0, "txtMenuCur")->text().toStdString(), "3");
    EXPECT_EQ(edit(frame, 1, "txtMenuCaption")->text().toStdString(), "Mail");
    EXPECT_EQ(edit(frame, 2, "txtMenuItemKey")->text().toStdString(), "in");
    // Loading fills the boxes through the same text changes as typing, yet it must not mark a page
    // as changed.
    for (int i = 0; i < frame.pageCount(); ++i)
        EXPECT_FALSE(frame.page(i).page().Changed()) << "page " << i;
    EXPECT_FALSE(frame.applyButton()->isEnabled());
    // Opening may read the control but must not write to it.
    EXPECT_TRUE(puts(*control).empty());
}

TEST(PageFrame, TypingKeepsTheCursorAndMarksThePageChanged)
{
    PropertyPageFrame frame(RecordingControl::withPageProperties());
    QLineEdit* box = edit(frame, 1, "txtMenuCaption");
    // Typing at the front exposes a moved cursor. QLineEdit puts the cursor at the end when its
    // text is set, so echoing the E back would let the dash land last and give "EMail-".
    box->setCursorPosition(0);
    QTest::keyClicks(box, QStringLiteral("E-"));
    EXPECT_EQ(box->text().toStdString(), "E-Mail");
    EXPECT_EQ(box->cursorPosition(), 2) << "the echo of what was typed must not move the cursor";
    EXPECT_EQ(frame.page(1).page().textBox("txtMenuCaption")->Text(), "E-Mail");
    EXPECT_TRUE(frame.page(1).page().Changed());
    EXPECT_TRUE(frame.applyButton()->isEnabled());

    // What the page's code sets is shown.
    frame.page(0).page().textBox("txtMenuStartup")->setText("6");
    // Text set on the page object reaches its box without any tab having been switched.
    EXPECT_EQ(edit(frame, 0, "txtMenuStartup")->text().toStdString(), "6");
}

TEST(PageFrame, ApplyWritesTheChangedPagesInTabOrder)
{
    const auto control = RecordingControl::withPageProperties();
    PropertyPageFrame frame(control);
    // Typed in the last page first: the order of typing does not matter.
    retype(edit(frame, 2, "txtMenuItemTag"), QStringLiteral("t9"));
    retype(edit(frame, 0, "txtMenusMax"), QStringLiteral("5"));
    // Drops the reads made while loading, leaving the calls that Apply makes.
    control->clearCalls();

    frame.applyButton()->click();
    // A changed page writes all its properties and not just the edited one: MenuStartup and
    // MenuCur go out though only MenusMax was typed. The middle page was not touched and writes
    // nothing, and the first page comes before the last although it was typed in later.
    EXPECT_EQ(puts(*control), (std::vector<std::string>{
                                  "put MenuStartup 2", "put MenusMax 5", "put MenuCur 3",
                                  "put MenuItemCaption Inbox", "putref MenuItemIcon", "put MenuItemKey in",
                                  "put MenuItemTag t9"}));
    EXPECT_EQ(control->text("MenusMax"), "5");
    EXPECT_EQ(control->text("MenuItemTag"), "t9");
    for (int i = 0; i < frame.pageCount(); ++i)
        EXPECT_FALSE(frame.page(i).page().Changed()) << "page " << i;
    EXPECT_FALSE(frame.applyButton()->isEnabled());
}

TEST(PageFrame, APageIsReloadedWhenShownAfterAnotherPageApplied)
{
    // A real control is needed here, because its MenuCaption depends on which menu is current.
    StackletWidget widget;
    (void)widget.newControl(QSize(60, 200));
    PropertyPageFrame frame(widget.sharedControl());
    ASSERT_EQ(edit(frame, 1, "txtMenuCaption")->text().toStdString(), "Menu1");

    // One Apply covers both boxes. The page puts MenusMax before MenuCur, so the count is raised
    // to 3 before menu 3 is made current.
    retype(edit(frame, 0, "txtMenusMax"), QStringLiteral("3"));
    retype(edit(frame, 0, "txtMenuCur"), QStringLiteral("3"));
    ASSERT_TRUE(frame.applyButton()->isEnabled());
    frame.applyButton()->click();
    EXPECT_EQ(widget.control()->MenusMax(), 3);
    EXPECT_EQ(widget.control()->MenuCur(), 3);

    EXPECT_EQ(edit(frame, 1, "txtMenuCaption")->text().toStdString(), "Menu1") << "not reloaded while hidden";
    // Showing the tab triggers the reload: the caption now belongs to menu 3 and no longer to menu
    // 1.
    frame.tabs()->setCurrentIndex(1);
    EXPECT_EQ(edit(frame, 1, "txtMenuCaption")->text().toStdString(), "Menu3");
    EXPECT_FALSE(frame.applyButton()->isEnabled()) << "a reload is no edit";
}

TEST(PageFrame, OkAppliesAndClosesCancelClosesWithoutApplying)
{
    for (const bool ok : {true, false}) {
        // A fresh control for each pass, so what OK wrote cannot be mistaken for the outcome of
        // Cancel.
        const auto control = RecordingControl::withPageProperties();
        PropertyPageFrame frame(control);
        frame.show();
        retype(edit(frame, 1, "txtMenuItemsMax"), QStringLiteral("9"));
        const auto buttons = frame.findChildren<QPushButton*>();
        // Found by caption with the mnemonic mark removed, as a button's text may contain an
        // ampersand.
        const auto button = std::find_if(buttons.begin(), buttons.end(), [&](QPushButton* b) {
            return b->text().remove(QLatin1Char('&')) == (ok ? QStringLiteral("OK") : QStringLiteral("Cancel"));
        });
        ASSERT_NE(button, buttons.end());
        (*button)->click();
        EXPECT_FALSE(frame.isVisible());
        EXPECT_EQ(frame.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        // The recording control starts with 7, which Cancel must leave alone although 9 was typed.
        EXPECT_EQ(control->text("MenuItemsMax"), ok ? "9" : "7") << (ok ? "OK" : "Cancel");
    }
}

TEST(PageFrame, TheFileOpenAnswerPutsThePictureIntoTheImageAtItsOwnSize)
{
    using namespace picturetest;
    const std::string path = makeTempDir() + "/chosen.png";
    // Sides of 20 and 12 differ from each other and from the 32 by 32 of the designed image, so
    // swapped sides or a scaled picture would show.
    writeFile(path, pngRgba(gradientImage(20, 12)));

    StackletWidget widget;
    (void)widget.newControl(QSize(60, 200));
    PropertyPageFrame frame(widget.sharedControl());
    std::vector<FileOpenRequest> asked;
    // Stands in for the file dialog, so no modal window opens and no answerer is needed. It has to
    // be set before the Browse click and keeps each request for the checks below.
    frame.setFileOpenService([&](const FileOpenRequest& request) -> std::optional<std::string> {
        asked.push_back(request);
        return path;
    });
    frame.tabs()->setCurrentIndex(2);
    child<QPushButton>(frame, 2, "cmdBrowse")->click();

    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Open Picture (bmp)");
    EXPECT_EQ(asked[0].filter, "IconFiles(*.ico)|*.ico");
    EXPECT_EQ(asked[0].fileName, "*.ico");
    EXPECT_EQ(asked[0].defaultExt, "bmp");
    const QLabel* image = child<QLabel>(frame, 2, "imgPicture");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixmap().size(), QSize(20, 12)) << "shown at its own size";
    // A picture loaded by the page's own code counts as an edit just as typing does.
    EXPECT_TRUE(frame.applyButton()->isEnabled());

    // Until here the picture is on the page; Apply hands it to the control, whose icon must keep
    // the size of the file.
    frame.applyButton()->click();
    EXPECT_EQ(widget.control()->MenuItemIcon().width(), 20);
    EXPECT_EQ(widget.control()->MenuItemIcon().height(), 12);
}

} // namespace
} // namespace stacklet::qttest
