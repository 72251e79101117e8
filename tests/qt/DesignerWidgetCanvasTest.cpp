// The canvas inside a control and across several: a press selects a header
// or an item with a mark over the control (never in its surface), a double
// click edits a caption in place, Ctrl+click and the rubber band select
// several that move and nudge as one change, and the palette's drag drops a
// control where it lands.

#include "DesignerWidgetFixture.h"

#include "CaptionEditor.h"
#include "ControlParts.h"
#include "FormCanvas.h"
#include "PaletteButton.h"

#include "host/common/ControlView.h"

#include <QDropEvent>
#include <QMimeData>

namespace stacklet::qttest {
namespace {

// The canvas's control with two groups, the first of three items, current, shown at once.
class CanvasParts : public CanvasTest {
protected:
    CanvasParts()
    {
        (void)model.putProperty(id, "MenusMax", Variant(int32_t(2)));
        (void)model.putProperty(id, "MenuItemsMax", Variant(int32_t(3)));
        model.widget(id)->setAnimationDuration(0);
    }
    Stacklet& control() { return *model.widget(id)->control(); }
    // The centre of a header or of an item of the current group, in the canvas's pixels.
    QPoint headerAt(int32_t group) { return Place + headerArea(control(), group)->center(); }
    QPoint itemAt(int32_t item, bool icon)
    {
        const QRect area = *itemArea(control(), item);
        return Place + (icon ? area.topLeft() + QPoint(area.width() / 2, 20) : captionArea(area, 120).center());
    }
    CaptionEditor& editor() { return *canvas.findChild<CaptionEditor*>(); }

    static constexpr QPoint Place = Start.topLeft();
};

TEST_F(CanvasParts, APressSelectsAHeadersGroupOrAnItemMarkedOverTheControlNeverInIt)
{
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, itemAt(2, true));
    EXPECT_EQ(canvas.part(), CanvasPart::Item);
    EXPECT_EQ(model.cursor(id), (MenuCursor{1, 2}));
    const QImage surface = model.widget(id)->surfaceImage();
    const QRect item = itemArea(control(), 2)->translated(Place);
    const QRgb mark = canvas.palette().color(QPalette::Highlight).rgb();
    const QImage shown = canvas.grab().toImage();
    for (const QPoint edge : {item.topLeft(), item.bottomRight(), QPoint(item.center().x(), item.top())}) {
        EXPECT_EQ(hex(shown.pixel(edge)), hex(mark)) << "the mark at " << edge.x() << "," << edge.y();
        EXPECT_NE(hex(surface.pixel(edge - Place)), hex(mark)) << "the surface has its own pixel there";
    }
    EXPECT_EQ(hex(shown.pixel(item.center())), hex(surface.pixel(item.center() - Place))) << "the item itself shows through";
    canvas.select(-1);
    EXPECT_EQ(imagesDiffer(model.widget(id)->surfaceImage(), surface), "") << "selecting never drew into the surface";

    canvas.select(id);
    const int commands = model.undoStack().count();
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, headerAt(2));
    EXPECT_EQ(canvas.part(), CanvasPart::Group);
    EXPECT_EQ(model.cursor(id), (MenuCursor{2, 1}));
    EXPECT_EQ(model.undoStack().count(), commands + 1) << "the form keeps the current group";
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, Place + QPoint(5, 290));
    EXPECT_EQ(canvas.part(), CanvasPart::Control) << "beside the headers and items: the control itself";
    model.undoStack().undo();
    EXPECT_EQ(model.cursor(id).group, 1);

    // Headers clicked one after another are one change, and none once back at the start.
    model.undoStack().redo();
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, headerAt(1));
    EXPECT_EQ(model.cursor(id).group, 1);
    EXPECT_EQ(model.undoStack().count(), commands);
    EXPECT_FALSE(model.modified() && model.undoStack().index() > commands);
}

TEST_F(CanvasParts, ADoubleClickEditsACaptionInPlaceAndTabGoesOnToTheNext)
{
    QTest::mouseDClick(&canvas, Qt::LeftButton, {}, headerAt(1));
    ASSERT_TRUE(canvas.editingCaption());
    EXPECT_EQ(editor().text().toStdString(), "Menu1");
    EXPECT_TRUE(editor().geometry().contains(headerAt(1))) << "over the header";
    QTest::keyClicks(&editor(), QStringLiteral("Mail"));
    QTest::keyClick(&editor(), Qt::Key_Tab);
    EXPECT_EQ(view::groupCaption(control(), 1), "Mail");
    ASSERT_TRUE(canvas.editingCaption()) << "on to item 1";
    EXPECT_EQ(model.cursor(id), (MenuCursor{1, 1}));
    EXPECT_EQ(editor().text().toStdString(), "Item");
    QTest::keyClicks(&editor(), QStringLiteral("Inbox"));
    QTest::keyClick(&editor(), Qt::Key_Return);
    EXPECT_FALSE(canvas.editingCaption());
    EXPECT_EQ(view::item(control(), 1)->caption, "Inbox");

    // Escape keeps the caption; a double click on an item's icon asks for a picture.
    QTest::mouseDClick(&canvas, Qt::LeftButton, {}, itemAt(2, false));
    ASSERT_TRUE(canvas.editingCaption());
    QTest::keyClicks(&editor(), QStringLiteral("dropped"));
    QTest::keyClick(&editor(), Qt::Key_Escape);
    EXPECT_EQ(view::item(control(), 2)->caption, "Item2");
    int asked = -1;
    QObject::connect(&canvas, &FormCanvas::iconRequested, &canvas, [&](int which) { asked = which; });
    QTest::mouseDClick(&canvas, Qt::LeftButton, {}, itemAt(3, true));
    QApplication::processEvents();
    EXPECT_EQ(asked, id);
    EXPECT_EQ(model.cursor(id), (MenuCursor{1, 3}));

    model.undoStack().undo();
    EXPECT_EQ(view::item(control(), 1)->caption, "Item") << "each caption is one undoable change";
    model.undoStack().undo();
    EXPECT_EQ(view::groupCaption(control(), 1), "Menu1");
}

TEST_F(CanvasParts, SeveralSelectedMoveAndNudgeAsOneChange)
{
    const int second = model.addControl({200, 16});
    const int third = model.addControl({360, 16});
    canvas.select(id);
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ControlModifier, QPoint(210, 100));
    EXPECT_EQ(canvas.selection(), (std::vector<int>{id, second}));
    // A band from beside the controls touching the second and third.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(370, 400));
    QTest::mouseMove(&canvas, QPoint(300, 300));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(canvas.selection(), (std::vector<int>{second, third}));
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ShiftModifier, Place + QPoint(60, 200));
    ASSERT_EQ(canvas.selection().size(), 3u);

    const int commands = model.undoStack().count();
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(210, 100));
    QTest::mouseMove(&canvas, QPoint(230, 140));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(230, 140));
    EXPECT_EQ(model.geometry(id).topLeft(), Place + QPoint(24, 40));
    EXPECT_EQ(model.geometry(third).topLeft(), QPoint(384, 56));
    canvas.setFocus();
    QTest::keyClick(&canvas, Qt::Key_Left);
    QTest::keyClick(&canvas, Qt::Key_Left);
    EXPECT_EQ(model.geometry(second).topLeft(), QPoint(222, 56));
    EXPECT_EQ(model.undoStack().count(), commands + 2) << "one drag, one run of nudges";
    model.undoStack().undo();
    model.undoStack().undo();
    EXPECT_EQ(model.geometry(second).topLeft(), QPoint(200, 16));
    EXPECT_EQ(model.geometry(id).topLeft(), Place);

    // A click on one of them without a drag selects it alone.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(210, 100));
    EXPECT_EQ(canvas.selection(), std::vector<int>{second});
    model.removeControls({id, third});
    EXPECT_EQ(model.count(), 1);
    model.undoStack().undo();
    EXPECT_EQ(model.count(), 3) << "a delete of several is one change";
    EXPECT_EQ(model.indexOf(third), 2) << "each back at its place";
}

TEST_F(CanvasParts, ThePalettesDragDropsAControlOnTheGridWhereItLands)
{
    QMimeData data;
    data.setData(PaletteMime, "StackletLib.Stacklet");
    const QPoint at(203, 61);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &drop);
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.geometry(canvas.selected()).topLeft(), QPoint(200, 64));
    model.undoStack().undo();
    EXPECT_EQ(model.count(), 1);
}

} // namespace
} // namespace stacklet::qttest
