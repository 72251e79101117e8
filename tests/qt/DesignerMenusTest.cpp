// The designer's Edit, View and Help menus and its event log as a person
// uses them: copy and paste through the menu, the log's filter and Clear
// button, the theme and scale previews, and the about box.

#include "DesignerWindowFixture.h"

#include "EventLog.h"
#include "FormCanvas.h"
#include "SelectionHandles.h"

#include "host/common/qt/PaletteColors.h"
#include "model/Menus.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <fstream>

namespace stacklet::qttest {
namespace {

// The index passed to color() for the colour a header's face is expected to have.
constexpr uint32_t ButtonFace = 15;

// Helpers that take a control's position in the model, from 0. Positions shift as controls are
// added and removed while ids name one control, so each helper looks the id up afresh.
class DesignerMenus : public DesignerWindowTest {
protected:
    [[nodiscard]] FormCanvas& canvas() { return *window->findChild<FormCanvas*>(); }
    [[nodiscard]] StackletWidget& widget(int index) { return *model().widget(model().idAt(index)); }
    [[nodiscard]] const Menus& menus(int index) { return privateOf(*widget(index).control()).shownMenus(); }
    // A pixel of the first header's face, as the window shows it.
    [[nodiscard]] std::string headerFace(int index)
    {
        // Item counts from 1, so this is the topmost header. The pixel is taken near its left edge
        // at half height: a header from 0 to 20 is read at 10.
        const Rect header = menus(index).Item(1)->HeaderRect();
        // grab() renders the widget at once, so the colour is current without waiting for a paint
        // event.
        return hex(widget(index).grab().toImage().pixel(3, (header.top + header.bottom) / 2));
    }
    void clickFirstItem(int index)
    {
        // The first item of the group that is current now, looked up at each call because its
        // place depends on the layout shown.
        const MenuItem* item = menus(index).Item(menus(index).MenuCur())->MenuItemItem(1);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(&widget(index), Qt::LeftButton, {}, centreOf(item->HitRect()));
    }
};

TEST_F(DesignerMenus, CopyAndPasteFromTheEditMenuCarryThePropertiesUnderNamesOfTheirOwn)
{
    const int original = model().addControl({16, 16});
    // The properties are set before the copy is made, so that the pasted controls have something
    // to carry over.
    ASSERT_EQ(model().putProperty(original, "MenusMax", Variant(int32_t(3))), DispStatus::Ok);
    ASSERT_EQ(model().putProperty(original, "MenuCaption", Variant(std::string("Mail"))), DispStatus::Ok);
    canvas().select(original);
    // Actions are looked up by their full text, the mnemonic's ampersand included, so a change of
    // a menu's wording has to be made here too.
    action(QStringLiteral("&Copy")).trigger();
    action(QStringLiteral("&Paste")).trigger();
    // The second paste comes from the same copy and still needs a name and a place of its own.
    action(QStringLiteral("&Paste")).trigger();
    QApplication::processEvents();

    ASSERT_EQ(model().count(), 3);
    EXPECT_EQ(canvas().selected(), model().idAt(2)) << "the last pasted control is selected";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model().name(model().idAt(i)), "Stacklet" + std::to_string(i + 1));
        EXPECT_EQ(widget(i).control()->MenusMax(), 3);
        EXPECT_EQ(widget(i).control()->MenuCaption(), "Mail");
        // imagesDiffer describes the first difference it is asked about in words, and an empty
        // text means the pictures are equal.
        EXPECT_EQ(imagesDiffer(widget(i).surfaceImage(), widget(0).surfaceImage()), "") << "drawn as the original";
        // Compares each pair once: the third control with the first and second, the second with
        // the first.
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(model().geometry(model().idAt(i)).intersects(model().geometry(model().idAt(j))));
    }

    model().undoStack().undo();
    EXPECT_EQ(model().count(), 2) << "each paste is one undoable change";

    // Cut frees the name; pasted back, the control has it again.
    canvas().select(model().idAt(1));
    // The cut control was Stacklet2. With only Stacklet1 left that name is free, so the paste
    // takes it and not Stacklet3.
    action(QStringLiteral("Cu&t")).trigger();
    EXPECT_EQ(model().count(), 1);
    action(QStringLiteral("&Paste")).trigger();
    ASSERT_EQ(model().count(), 2);
    EXPECT_EQ(model().name(model().idAt(1)), "Stacklet2");
    EXPECT_EQ(widget(1).control()->MenusMax(), 3);
}

TEST_F(DesignerMenus, TheEventLogFiltersByWhatIsTypedAndClearsByItsButton)
{
    const std::string file = folder + "/events.log";
    // The file is set before any event happens, so that it holds every line the test causes.
    ASSERT_TRUE(window->eventLog().setFile(file).ok());
    model().addControl(canvas().nextPlace());
    model().addControl(canvas().nextPlace());
    window->setMode(DesignerMode::Run);
    EventLog& log = window->eventLog();
    // Found by type alone, which works as long as the log has a single line edit and a single
    // button.
    auto* filter = log.findChild<QLineEdit*>();
    auto* clear = log.findChild<QPushButton*>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(clear, nullptr);
    // The lines shown, each without its time.
    auto shown = [&] {
        std::vector<std::string> lines;
        // Matches a time such as 12:34:56.789 and a space, and captures the rest. A line without a
        // time is marked instead of dropped, so it shows up in the comparison.
        const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} (.*)$"));
        for (const QString& line : log.shownText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch match = stamped.match(line);
            lines.push_back(match.hasMatch() ? match.captured(1).toStdString() : "unstamped: " + line.toStdString());
        }
        return lines;
    };
    const std::string first = "Stacklet1 MenuItemClick MenuNumber=1 MenuItem=1";
    const std::string second = "Stacklet2 MenuItemClick MenuNumber=1 MenuItem=1";

    clickFirstItem(0);
    clickFirstItem(1);
    EXPECT_EQ(shown(), (std::vector<std::string>{first, second}));

    // Typed in lower case although the name is Stacklet2: the filter ignores case.
    QTest::keyClicks(filter, QStringLiteral("stacklet2"));
    EXPECT_EQ(shown(), std::vector<std::string>{second});
    clickFirstItem(0);
    EXPECT_EQ(shown(), std::vector<std::string>{second}) << "a new line the filter leaves out";
    // With the filter emptied the line logged meanwhile appears in its place: the filter hides
    // lines and does not discard them.
    filter->clear();
    EXPECT_EQ(shown(), (std::vector<std::string>{first, second, first}));

    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    clickFirstItem(1);
    EXPECT_EQ(shown(), std::vector<std::string>{second}) << "cleared lines do not come back";

    // Read while the log is still in use, so each line must have reached the file by the time its
    // event was handled.
    std::ifstream written(file);
    std::vector<std::string> lines;
    // The time takes 12 characters and the space one, so the text starts at 13. substr throws on a
    // shorter line, so a line without a time would not pass unnoticed.
    for (std::string line; std::getline(written, line);)
        lines.push_back(line.substr(13));
    // Neither the filter nor Clear touches the file: it has the four clicks in order, on the
    // first, second, first and second control.
    EXPECT_EQ(lines, (std::vector<std::string>{first, second, first, second})) << "the file keeps every line";
}

TEST_F(DesignerMenus, ViewThemePreviewsEachTableAndTheDesktopsPaletteOnEveryControl)
{
    QMenu* themes = nullptr;
    // The menu is found by its title, ampersand included, among all the window's menus, since
    // submenus are children too.
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("&Theme"))
            themes = menu;
    ASSERT_NE(themes, nullptr);
    QStringList texts;
    for (const QAction* entry : themes->actions())
        texts << entry->text();
    EXPECT_EQ(texts, (QStringList{"&Desktop", "classic", "dark", "slate"}));
    // Collects all the checked entries and not just the first, so two themes checked at once would
    // fail the comparison.
    auto checked = [&] {
        QStringList on;
        for (const QAction* entry : themes->actions())
            if (entry->isChecked())
                on << entry->text();
        return on;
    };
    EXPECT_EQ(checked(), QStringList{"&Desktop"});

    model().addControl({16, 16});
    // Goes through the tables the library itself lists, so each one must have an entry in the menu
    // whose text is its name.
    for (const std::string_view name : themeNames()) {
        SCOPED_TRACE(name);
        // A string_view need not end in a null character, so its length is passed along.
        const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
        action(text).trigger();
        EXPECT_EQ(checked(), QStringList{text}) << "one theme at a time";
        EXPECT_EQ(headerFace(0), hex(SystemColors::named(name)->color(ButtonFace)));
    }
    // A control added meanwhile is drawn in the chosen table too.
    action(QStringLiteral("dark")).trigger();
    model().addControl(canvas().nextPlace());
    EXPECT_EQ(headerFace(1), hex(SystemColors::named("dark")->color(ButtonFace)));
    // The two controls added account for two undo entries; a third would have come from a preview.
    EXPECT_FALSE(model().modified() && model().undoStack().count() > 2) << "a preview is no change of the form";

    action(QStringLiteral("&Desktop")).trigger();
    EXPECT_EQ(checked(), QStringList{"&Desktop"});
    for (int i = 0; i < 2; ++i) {
        // Leaving the preview has to reach the second control too, which was added while the dark
        // table was chosen.
        EXPECT_TRUE(widget(i).followsPalette());
        EXPECT_EQ(headerFace(i), hex(colorsFromPalette(widget(i).palette()).color(ButtonFace)));
    }
}

TEST_F(DesignerMenus, ViewScaleShowsEveryControlsDevicePixelsOneToOneAndKeepsTheFormInItsPixels)
{
    // On a denser screen the control's own pixels and the canvas's relate differently, and the
    // zooms of 100, 200 and 300 would not hold.
    if (window->devicePixelRatioF() != 1.0)
        GTEST_SKIP() << "the zooms asserted are a 1x screen's";
    QMenu* scales = nullptr;
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("S&cale"))
            scales = menu;
    ASSERT_NE(scales, nullptr);
    QStringList texts;
    for (const QAction* entry : scales->actions())
        texts << entry->text();
    EXPECT_EQ(texts, (QStringList{"&Screen", "&1×", "&2×", "&3×"}));
    auto checked = [&] {
        QStringList on;
        for (const QAction* entry : scales->actions())
            if (entry->isChecked())
                on << entry->text();
        return on;
    };
    EXPECT_EQ(checked(), QStringList{"&Screen"});
    // What the canvas shows over the control `index`, in the canvas's pixels,
    // with no handles drawn over it.
    auto shownOnCanvas = [&](int index) {
        // Clears the selection and does not restore it, so a step that needs the handles has to
        // select the control again.
        canvas().select(-1);
        return canvas().grab(canvas().toView(model().geometry(model().idAt(index)))).toImage();
    };

    const int first = model().addControl({16, 16});
    ASSERT_EQ(model().putProperty(first, "MenusMax", Variant(int32_t(3))), DispStatus::Ok);
    // Marks this state as clean, so that the check at the end can tell whether the previews
    // changed anything.
    model().undoStack().setClean();
    const int changes = model().undoStack().count();
    const QRect place = model().geometry(first);
    const QImage atScreen = widget(0).surfaceImage();
    ASSERT_EQ(atScreen.size(), place.size());

    action(QStringLiteral("&2×")).trigger();
    EXPECT_EQ(checked(), QStringList{"&2×"});
    EXPECT_EQ(canvas().zoom(), 200) << "a device pixel for each pixel of the screen";
    const QImage twice = widget(0).surfaceImage();
    ASSERT_EQ(twice.size(), place.size() * 2);
    // Fast scaling just repeats each pixel. If the control's picture were equal to that, it would
    // have been enlarged and not drawn anew at the scale.
    EXPECT_NE(imagesDiffer(twice, atScreen.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)), "")
        << "the captions drawn at twice their size are no magnified 1x picture";
    EXPECT_EQ(imagesDiffer(shownOnCanvas(0), twice), "") << "the device pixels, unsmoothed";

    // The form stays in its own pixels: size, handles, snapped drags.
    EXPECT_EQ(model().geometry(first), place);
    EXPECT_EQ(widget(0).size(), place.size());
    EXPECT_EQ(widget(0).control()->clientWidth(), place.width());
    canvas().select(first);
    auto* handles = window->findChild<SelectionHandles*>();
    ASSERT_NE(handles, nullptr);
    // The handles surround the zoomed control with one handle's size to spare on each side, hence
    // twice Size in each direction. The handles themselves do not grow with the zoom.
    EXPECT_EQ(handles->geometry().size(), place.size() * 2 + QSize(2, 2) * SelectionHandles::Size);
    // Pressed in the middle, away from the handles at the edge, so that the drag moves the control
    // and does not resize it.
    const QPoint inside = canvas().toView(place).center();
    QTest::mousePress(&canvas(), Qt::LeftButton, {}, inside);
    // At a zoom of 200 the 26 and 42 view pixels are 13 and 21 form pixels. From 16, 16 that leads
    // to 29, 37, which snaps to the nearest multiples of 8: 32, 40.
    QTest::mouseMove(&canvas(), inside + QPoint(26, 42));
    QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, inside + QPoint(26, 42));
    EXPECT_EQ(model().geometry(first).topLeft(), QPoint(32, 40)) << "13, 21 form pixels from 16, 16, snapped";
    model().undoStack().undo();
    ASSERT_EQ(model().geometry(first), place);

    // A control added meanwhile draws at the chosen scale too.
    const int second = model().addControl(canvas().nextPlace());
    EXPECT_EQ(widget(1).deviceScale(), 2);
    EXPECT_EQ(imagesDiffer(shownOnCanvas(1), widget(1).surfaceImage()), "");
    model().undoStack().undo();
    ASSERT_EQ(model().indexOf(second), -1);
    // Adding a control dropped the undone move from the stack, and count() still includes an
    // undone command. So exactly one entry, the add, stands above the earlier count.
    EXPECT_EQ(model().undoStack().count() - 1, changes) << "the move and the add, nothing for the scale";

    action(QStringLiteral("&Screen")).trigger();
    EXPECT_EQ(checked(), QStringList{"&Screen"});
    EXPECT_EQ(canvas().zoom(), 100) << "the zoom before the preview";
    EXPECT_EQ(imagesDiffer(widget(0).surfaceImage(), atScreen), "");
    EXPECT_EQ(imagesDiffer(shownOnCanvas(0), atScreen), "");
    // Everything after setClean was undone, so the stack is back at the same index and clean
    // there.
    EXPECT_TRUE(model().undoStack().index() == changes && model().undoStack().isClean())
        << "a preview is no change of the form";

    // The zoom a person chose comes back, whichever scales were previewed on the way.
    action(QStringLiteral("Zoom 150%")).trigger();
    action(QStringLiteral("&3×")).trigger();
    EXPECT_EQ(canvas().zoom(), 300);
    action(QStringLiteral("&1×")).trigger();
    EXPECT_EQ(canvas().zoom(), 100);
    action(QStringLiteral("&Screen")).trigger();
    EXPECT_EQ(canvas().zoom(), 150);
}

TEST_F(DesignerMenus, TheAboutBoxNamesTheVersionAndLinksTheReadme)
{
    QString text;
    bool opensLinks = false;
    // Set up before the action is triggered: the box is modal, so trigger() returns only once
    // something has closed it. The text is copied out here because the box is gone afterwards.
    ModalAnswerer about([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        // Inside the lambda a failed assertion leaves just the lambda, not the test.
        ASSERT_NE(box, nullptr) << modal.metaObject()->className();
        text = box->text();
        // The object name Qt itself gives the label that shows a message box's text. If it is not
        // found, opensLinks stays false and the last check fails.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        opensLinks = label && label->openExternalLinks();
        box->button(QMessageBox::Ok)->click();
    });
    action(QStringLiteral("&About Stacklet Designer…")).trigger();
    ASSERT_TRUE(about.answered());

    EXPECT_TRUE(text.contains(QStringLiteral("<b>Stacklet Designer</b> " STACKLET_VERSION))) << text.toStdString();
    // Takes the first link in the text, up to its closing quote.
    const QRegularExpressionMatch link = QRegularExpression(QStringLiteral("href=\"([^\"]+)\"")).match(text);
    ASSERT_TRUE(link.hasMatch()) << text.toStdString();
    // The link has to be a file URL; toLocalFile turns it into a path, so the file can be checked
    // on disk and not just by its name.
    const QUrl readme(link.captured(1));
    EXPECT_TRUE(readme.isLocalFile());
    EXPECT_EQ(QFileInfo(readme.toLocalFile()).fileName(), QStringLiteral("README.md"));
    EXPECT_TRUE(QFileInfo::exists(readme.toLocalFile())) << readme.toString().toStdString();
    EXPECT_TRUE(opensLinks) << "a click on the link opens it";
}

} // namespace
} // namespace stacklet::qttest
