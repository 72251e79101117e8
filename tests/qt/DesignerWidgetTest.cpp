// The designer's widgets as a person uses them: the canvas's handles, drags
// and arrow keys (snapped to the grid, at any zoom), the property grid's
// edits and refusals with their undo, and the property pages opened beside
// the control, showing what the control kept after a range message.

#include "DesignerWidgetFixture.h"

#include "FormCanvas.h"
#include "MainWindow.h"
#include "PropertyGrid.h"
#include "SelectionHandles.h"

#include "host/qt/PropertyPageFrame.h"
#include "support/PictureBuilders.h"

#include <QFileDialog>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

namespace stacklet::qttest {
namespace {

// The canvas is at its starting zoom here, so a drag in canvas pixels is the same distance in form
// pixels. Each case checks the model, the control and the handles, because a resize has to reach
// all three.
TEST_F(CanvasTest, EachHandleMovesItsEdgesOntoTheGridAsOneUndoableChange)
{
    // x and y name the grip as -1, 0 or 1 per axis, and by is the mouse's travel before snapping.
    // A 0 on an axis means that the drag must leave that axis alone, however far the mouse strays
    // along it.
    struct Case {
        int x, y;
        QPoint by;
        QRect expected;
    };
    const QRect s = Start;
    // Start covers 16 to 136 across and 16 to 316 down, counting the far edges as exclusive. In
    // the third case 16 - 40 = -24 is held at 0, so the width grows to 136. In the fourth the
    // bottom goes from 319 to 320, giving a height of 304. In the last the right edge stays at 136
    // and the left one stops at 120, 16 pixels short of it.
    const Case cases[] = {
        {1, 1, {37, 45}, QRect(s.left(), s.top(), 160, 344)},              // right edge 136+37 → 176, bottom 316+45 → 360
        {-1, -1, {-5, -11}, QRect(s.left() - 8, s.top() - 8, 128, 308)},   // 11 → 8, 5 → 8
        {-1, -1, {-40, -40}, QRect(0, 0, 136, 316)},                       // never beyond the form's corner
        {0, 1, {3, 3}, QRect(s.left(), s.top(), 120, 304)},                // only the bottom moves
        {-1, 0, {500, 0}, QRect(s.right() + 1 - 16, s.top(), 16, 300)},    // never smaller than the smallest side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grip " << c.x << "," << c.y);
        // The grip is worked out anew for each case from where the handles are now. That works
        // because the undo closing the previous case has put them back around Start.
        dragHandle(grip(c.x, c.y), c.by);
        EXPECT_EQ(model.geometry(id), c.expected);
        EXPECT_EQ(model.widget(id)->control()->clientWidth(), c.expected.width()) << "the control is resized";
        EXPECT_EQ(handles().geometry(), c.expected.adjusted(-SelectionHandles::Size, -SelectionHandles::Size,
                                                            SelectionHandles::Size, SelectionHandles::Size));
        // dragHandle moves the mouse twice before the release. If each move were a command of its
        // own, a single undo would stop halfway and the next line would fail.
        model.undoStack().undo();
        EXPECT_EQ(model.geometry(id), Start) << "one undo takes the whole drag back";
    }
}

TEST_F(CanvasTest, APressOnAControlIsTheDesignersAndADragMovesItOnTheGrid)
{
    const QPoint inside = Start.center();
    // The fixture has left the control selected, so its handles are shown around it too. A null
    // child means that neither the control's widget nor the handles claim the centre, and the
    // press reaches the canvas.
    EXPECT_EQ(canvas.childAt(inside), nullptr) << "the control must not take the mouse while designing";
    // Clearing the selection first makes the one press do two jobs: it must select the control and
    // also begin the drag that the move continues.
    canvas.select(-1);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, inside);
    EXPECT_EQ(canvas.selected(), id);
    QTest::mouseMove(&canvas, inside + QPoint(13, 21));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, inside + QPoint(13, 21));
    EXPECT_EQ(model.geometry(id).topLeft(), QPoint(32, 40)) << "29, 37 snapped to the 8 px grid";
    // Selecting leaves no trace on the undo stack, so the count is the fixture's add plus this
    // drag.
    EXPECT_EQ(model.undoStack().count(), 2) << "the add and one move";

    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(600, 400));
    EXPECT_EQ(canvas.selected(), -1) << "a press beside every control selects none";
}

TEST_F(CanvasTest, ArrowKeysNudgeByAPixelOrWithShiftByAGridStepAsOneChange)
{
    canvas.setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&canvas, Qt::Key_Right);
    // Nudges are not snapped to the grid: three steps right give x + 3, and a grid step of 8 down
    // followed by one pixel up gives y + 7.
    QTest::keyClick(&canvas, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&canvas, Qt::Key_Up);
    EXPECT_EQ(model.geometry(id).topLeft(), Start.topLeft() + QPoint(3, 7));
    // One undo takes back five key presses in three directions, yet the control is still there
    // afterwards: the nudges merge with one another but not with the add before them.
    model.undoStack().undo();
    EXPECT_EQ(model.geometry(id), Start);
}

TEST_F(CanvasTest, ZoomedTheCanvasMagnifiesTheDrawingAndHandlesWorkInFormPixels)
{
    (void)model.putProperty(id, "MenusMax", Variant(int32_t(2)));
    canvas.setZoom(200);
    QApplication::processEvents();
    // The surface is read after zooming and is still indexed in form pixels, so the magnifying
    // happens when the canvas paints and not in the control's own drawing.
    const QImage drawing = model.widget(id)->surfaceImage();
    const QImage shown = canvas.grab().toImage();
    for (const QPoint at : {QPoint(3, 3), QPoint(60, 10), QPoint(60, 30), QPoint(100, 280)})
        for (const QPoint sub : {QPoint(0, 0), QPoint(1, 1)}) {
            // At 200 % one form pixel covers a block of 2 by 2. Form pixel (3, 3) of the control
            // lands on canvas pixels (38, 38) to (39, 39); checking two opposite corners of the
            // block shows that nothing is blended or shifted by one.
            const QPoint view = (Start.topLeft() + at) * 2 + sub;
            EXPECT_EQ(hex(shown.pixel(view)), hex(drawing.pixel(at))) << "form pixel " << at.x() << "," << at.y();
        }
    EXPECT_EQ(model.geometry(id), Start) << "zooming never resizes the control";

    // 32 pixels of the canvas are 16 of the form.
    dragHandle(grip(1, 1), QPoint(32, 40));
    // The far edges reach 136 + 16 = 152 and 316 + 20 = 336. Both are multiples of 8 already, so
    // snapping changes nothing and the size shows the plain division by the zoom.
    EXPECT_EQ(model.geometry(id).size(), Start.size() + QSize(16, 20));
    // The frame of the handles is not magnified: 136 by 320 doubles to 272 by 640, and the 14
    // added is the same 7 pixels per side as without zoom.
    EXPECT_EQ(handles().geometry().size(), (Start.size() + QSize(16, 20)) * 2 + QSize(14, 14));
}

// The grid for one control, shown.
class GridTest : public ::testing::Test {
protected:
    GridTest()
    {
        canvas.resize(400, 400);
        canvas.show();
        id = model.addControl({0, 0});
        grid.showControl(id);
        grid.show();
    }
    // Finds the row by the exact property name and returns the cell beside it, or null after
    // recording a failure. A refresh replaces these cells, so look the cell up for each use and
    // don't keep the pointer across a change.
    QTableWidgetItem* value(const char* property)
    {
        const auto found = grid.table()->findItems(QString::fromLatin1(property), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << property;
        return found.isEmpty() ? nullptr : grid.table()->item(found.front()->row(), 1);
    }
    std::string shown(const char* property)
    {
        // Pending events run first, so that a refresh still queued by the last edit or undo has
        // happened before the text is read.
        QApplication::processEvents();
        return value(property)->text().toStdString();
    }

    // The order of these members matters: the model is built on the canvas and the grid on the
    // model, and they are destroyed in reverse, so the grid never outlives the model it reads.
    QWidget canvas;
    DesignModel model{&canvas};
    PropertyGrid grid{model};
    int id{-1};
};

TEST_F(GridTest, EveryPropertyHasARowAndAnEditReachesTheControlAndUndoesFromTheGrid)
{
    for (const char* property : {"Enabled", "ToolTipText", "MousePointer", "WhatsThisHelpID", "ClipControls",
                                 "MenuItemPictureURL", "MenuCaption", "(Name)"})
        EXPECT_NE(value(property), nullptr);
    ASSERT_EQ(shown("MenuCaption"), "Menu1");

    // Setting a cell's text makes the table report a changed item, as a finished edit does, so
    // this takes the path of a typed value.
    value("MenuCaption")->setText(QStringLiteral("Mail"));
    EXPECT_EQ(shown("MenuCaption"), "Mail");
    EXPECT_EQ(model.widget(id)->control()->MenuCaption(), "Mail");
    value("ToolTipText")->setText(QStringLiteral("Side"));
    value("(Name)")->setText(QStringLiteral("Outlook"));
    EXPECT_EQ(model.name(id), "Outlook");

    // The undos run backwards through the three edits: the name first, then the tool tip, and the
    // caption further down. Renaming is thus a command on the same stack as the property edits.
    model.undoStack().undo();
    model.undoStack().undo();
    EXPECT_EQ(shown("ToolTipText"), "") << "the grid reads the control again after an undo";
    EXPECT_EQ(shown("(Name)"), "Stacklet1");
    model.undoStack().undo();
    EXPECT_EQ(model.widget(id)->control()->MenuCaption(), "Menu1");
    EXPECT_EQ(shown("MenuCaption"), "Menu1");
}

TEST_F(GridTest, ARefusedValueShowsTheControlsMessageAndTheGridShowsTheKeptValue)
{
    QString message;
    // The message runs modally inside the setText below, so whatever answers it has to be in place
    // beforehand; otherwise setText would not return.
    ModalAnswerer answerer([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        message = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    value("MenusMax")->setText(QStringLiteral("9"));
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(message.toStdString(), "MenusMax must be between 0 and 6");
    EXPECT_EQ(shown("MenusMax"), "1");
    EXPECT_EQ(model.undoStack().count(), 1) << "only the add: the refused put changed nothing";
}

TEST_F(GridTest, APictureIsChosenFromAFileByADoubleClickAndUndoesAsOneChange)
{
    // 24 pixels: unlike the icon a new item has.
    const std::string picture = picturetest::makeTempDir() + "/icon.png";
    picturetest::writeFile(picture, picturetest::pngRgba(picturetest::gradientImage(24, 24)));
    // Read through the widget each time: reading a record back makes the control anew.
    auto iconWidth = [this] { return model.widget(id)->control()->MenuItemIcon().width(); };
    const int32_t startWidth = iconWidth();
    // Were the starting icon also 24 wide, the width could not tell the loaded picture from the
    // old one.
    ASSERT_NE(startWidth, 24);
    const QImage before = model.widget(id)->surfaceImage();
    QTableWidget& table = *grid.table();
    grid.resize(320, 400);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Read again now: a refresh replaces the value cells.
    QTableWidgetItem* cell = value("MenuItemIcon");
    EXPECT_FALSE(cell->flags() & Qt::ItemIsEditable) << "a picture is never typed";
    // The clicks go to a point in the viewport, so the row has to be scrolled into view before its
    // rectangle is taken.
    table.scrollToItem(cell);
    const QPoint at = table.visualItemRect(cell).center();
    ASSERT_TRUE(table.viewport()->rect().contains(at)) << at.x() << "," << at.y();

    // Cancelling comes first, while the control is untouched: it must leave the stack at the add
    // alone, and the accepted run then brings it to 2.
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "chosen" : "cancelled");
        QString title;
        ModalAnswerer chooser([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
            title = dialog->windowTitle();
            if (!accept) {
                dialog->reject();
                return;
            }
            acceptFileDialog(*dialog, QString::fromStdString(picture));
        });
        // A double click as the window system sends one: a click, then the second press.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(chooser.answered());
        EXPECT_EQ(title.toStdString(), "Load Picture for MenuItemIcon");
        EXPECT_EQ(iconWidth(), accept ? 24 : startWidth);
        EXPECT_EQ(imagesDiffer(model.widget(id)->surfaceImage(), before).empty(), !accept) << "the item shows it";
        EXPECT_EQ(model.undoStack().count(), accept ? 2 : 1);
    }
    EXPECT_EQ(shown("MenuItemIcon"), "(Picture)");
    model.undoStack().undo();
    EXPECT_EQ(iconWidth(), startWidth);
    EXPECT_EQ(imagesDiffer(model.widget(id)->surfaceImage(), before), "");
}

TEST(DesignerWindow, ThePagesOpenBesideTheControlAndShowWhatItKeptAfterARangeMessage)
{
    MainWindow window;
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* canvas = window.findChild<FormCanvas*>();
    const int id = window.model().addControl({16, 16});
    QApplication::processEvents();
    StackletWidget* widget = window.model().widget(id);
    // The control's rectangle is taken in screen coordinates because the frame is a window of its
    // own, whose frameGeometry is in those too.
    const QRect control(widget->mapToGlobal(QPoint(0, 0)), widget->size());

    QRect placed;
    std::string afterMessage;
    std::string message;
    ModalAnswerer pages([&](QWidget& modal) {
        auto* frame = qobject_cast<PropertyPageFrame*>(&modal);
        ASSERT_NE(frame, nullptr) << modal.metaObject()->className();
        placed = frame->frameGeometry();
        auto* maxBox = frame->pageView(0)->findChild<QLineEdit*>(QStringLiteral("txtMenusMax"));
        // Selecting the old text makes the typed 9 replace the 1 and not join it as another digit.
        maxBox->selectAll();
        QTest::keyClicks(maxBox, QStringLiteral("9"));
        // This answerer is nested in the outer one: Apply raises the range message while the pages
        // are still open, so it must be waiting before the click.
        ModalAnswerer range([&](QWidget& box) {
            message = qobject_cast<QMessageBox*>(&box)->text().toStdString();
            qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok)->click();
        });
        frame->applyButton()->click();
        QApplication::processEvents();
        afterMessage = maxBox->text().toStdString();
        // The text has been read while the frame was still open; closing it now is what lets the
        // emit below return.
        frame->reject();
    });
    // The pages run modally inside the emit: answered and closed when it returns.
    emit canvas->propertiesRequested(id);

    ASSERT_TRUE(pages.answered());
    EXPECT_FALSE(placed.intersects(control)) << "the pages must not hide the control";
    EXPECT_EQ(message, "MenusMax must be between 0 and 6");
    EXPECT_EQ(afterMessage, "1") << "the page shows the value the control kept";
    EXPECT_EQ(widget->control()->MenusMax(), 1);
    // The add alone may leave the form modified, so being modified is a failure only together with
    // a second command, which the refused value must not have pushed.
    EXPECT_FALSE(window.model().modified() && window.model().undoStack().count() > 1);
}

} // namespace
} // namespace stacklet::qttest
