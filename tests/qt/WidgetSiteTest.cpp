// StackletWidget as the control's container: the range message box, the
// about box as a modal form, the answer to the control's probe, and
// downloads delivered through the event loop.

#include "QtTesting.h"

#include "host/qt/ModalForm.h"
#include "support/PictureBuilders.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace stacklet::qttest {
namespace {

// The tests on this fixture call no configure step: they start from the control as the base
// fixture leaves it, so a single menu item and a 32 pixel wide icon are the starting values they
// expect.
class WidgetSite : public HostedWidget {};

TEST_F(WidgetSite, ARangeErrorShowsAMessageBoxWithOnlyOk)
{
    QString title;
    QString text;
    int buttons = -1;
    bool okOnly = false;
    // Must exist before the setter below runs, because the message box is modal and its Ok has to
    // be clicked from inside that call. A failed ASSERT in here leaves only the lambda, not the
    // test, so the results go into locals that are checked afterwards.
    ModalAnswerer answerer([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr) << "the modal widget is a " << modal.metaObject()->className();
        title = box->windowTitle();
        text = box->text();
        buttons = int(box->buttons().size());
        okOnly = box->button(QMessageBox::Ok) != nullptr;
        box->button(QMessageBox::Ok)->click();
    });
    // 11 is the first value above the upper bound of 10 that the message names.
    control().setMenuItemsMax(11);

    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(title.toStdString(), "StackletLib");
    EXPECT_EQ(text.toStdString(), "MenuItemsMax must be between 0 and 10");
    // One button in total and a non-null Ok button together prove that Ok is the only choice.
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(okOnly);
    EXPECT_EQ(control().MenuItemsMax(), 1) << "the value out of range is refused";
}

TEST_F(WidgetSite, TheAboutBoxIsShownAsDesignedAndItsOkButtonClosesIt)
{
    // Copies of what the form showed while it was open, so the expectations need no widget once
    // ShowAboutBox has returned.
    struct Seen {
        QString caption;
        QSize size;
        bool hasIcon{false};
        QRect titleGeometry;
        QColor titleColour;
        QFont titleFont;
        QFont noticeFont;
        QRect okGeometry;
        QString okText;
    } seen;
    ModalAnswerer answerer([&](QWidget& modal) {
        seen.caption = modal.windowTitle();
        seen.size = modal.size();
        seen.hasIcon = !modal.windowIcon().isNull();
        // A missing label leaves the defaults in `seen`, and the expectations below fail instead
        // of a null pointer being read. The button gets an ASSERT because it has to be clicked.
        if (auto* title = modal.findChild<QLabel*>(QStringLiteral("Label1"))) {
            seen.titleGeometry = title->geometry();
            seen.titleColour = title->palette().color(QPalette::WindowText);
            seen.titleFont = title->font();
        }
        if (auto* notice = modal.findChild<QLabel*>(QStringLiteral("Label2")))
            seen.noticeFont = notice->font();
        auto* ok = modal.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr) << "no cmdOK";
        seen.okGeometry = ok->geometry();
        seen.okText = ok->text();
        ok->click();
    });
    control().ShowAboutBox();

    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen.caption.toStdString(), "About StackletLib ActiveX Control");
    EXPECT_EQ(seen.size, QSize(359, 185)) << seen.size.width() << "x" << seen.size.height();
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.titleGeometry, QRect(39, 12, 283, 85));
    EXPECT_EQ(seen.titleColour, QColor(0, 0, 0xC0)) << seen.titleColour.name().toStdString();
    EXPECT_EQ(seen.titleFont.pointSizeF(), 24.0);
    EXPECT_FALSE(seen.titleFont.bold());
    // Read with pointSizeF because the integer pointSize cannot hold 9.75.
    EXPECT_EQ(seen.noticeFont.pointSizeF(), 9.75);
    EXPECT_TRUE(seen.noticeFont.bold());
    EXPECT_EQ(seen.okGeometry, QRect(144, 144, 82, 31));
    EXPECT_EQ(seen.okText.toStdString(), "&OK") << "the access key stays";
}

TEST(ModalForm, DesignersFaceBecomesSansSerifAndSystemColoursResolve)
{
    FormDescription form;
    form.caption = "Form";
    // Form sizes count 15 units to a pixel: 1500 / 15 = 100 and 750 / 15 = 50, the dialog size
    // expected below.
    form.clientWidth = 1500;
    form.clientHeight = 750;
    FormControl label;
    label.name = "lbl";
    label.caption = "Text";
    label.font = FormFont{"MS Sans Serif", 12, true};
    label.foreColor = 0x80000010; // button shadow
    // A copy of the first label, so it differs only in name, font and colour.
    FormControl named = label;
    named.name = "named";
    named.font = FormFont{"DejaVu Serif", 10, false};
    // Red sits in the lowest byte: 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
    named.foreColor = 0x00332211;
    FormControl stays;
    stays.name = "stays";
    stays.kind = FormControlKind::CommandButton;
    stays.caption = "Stay";
    form.controls = {label, named, stays};

    const std::unique_ptr<QDialog> dialog = buildModalForm(form, nullptr);
    EXPECT_EQ(dialog->size(), QSize(100, 50));
    const auto* sans = dialog->findChild<QLabel*>(QStringLiteral("lbl"));
    ASSERT_NE(sans, nullptr);
    QFont generic(QStringLiteral("sans-serif"));
    generic.setStyleHint(QFont::SansSerif);
    // QFontInfo reports the family actually matched on this machine, so both sides resolve alike
    // whichever sans serif is installed. The named face below is compared through QFont::family,
    // the requested name, and so passes even where that font is absent.
    EXPECT_EQ(QFontInfo(sans->font()).family().toStdString(), QFontInfo(generic).family().toStdString());
    EXPECT_EQ(sans->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    const auto* serif = dialog->findChild<QLabel*>(QStringLiteral("named"));
    ASSERT_NE(serif, nullptr);
    EXPECT_EQ(serif->font().family().toStdString(), "DejaVu Serif");
    EXPECT_EQ(serif->palette().color(QPalette::WindowText), QColor(0x11, 0x22, 0x33));

    // A button that does not close the form leaves the dialog open.
    dialog->show();
    dialog->findChild<QPushButton*>(QStringLiteral("stays"))->click();
    EXPECT_TRUE(dialog->isVisible());
}

TEST(WidgetProbe, TheExtenderAcceptsParentByReferenceOnlyWhenPicturesAreStored)
{
    // Each turn takes a new widget and sets the choice before newControl, so the control is
    // created under it and its PersistPictures can be compared with it.
    for (const bool stores : {true, false}) {
        StackletWidget widget;
        widget.setStoresPictures(stores);
        Dispatch* extender = widget.extender();
        ASSERT_NE(extender, nullptr);
        EXPECT_EQ(putPropertyRef(*extender, "parent", Variant::nothing()), stores ? DispStatus::Ok : DispStatus::Failed);
        // A put by value is refused as NotSupported under both settings; only the put by reference
        // depends on the stored-pictures choice.
        EXPECT_EQ(putProperty(*extender, "Parent", Variant::nothing()), DispStatus::NotSupported);
        (void)widget.newControl(QSize(40, 80));
        EXPECT_EQ(privateOf(*widget.control()).PersistPictures(), stores) << "stores pictures: " << stores;
    }
}

TEST_F(WidgetSite, ADownloadedPictureArrivesThroughTheEventLoop)
{
    using namespace picturetest;
    const std::string folder = makeTempDir();
    // 20 by 12 differs from the default icon's width of 32, so the size alone tells which picture
    // the control holds.
    writeFile(folder + "/icon.png", pngRgba(gradientImage(20, 12)));
    // Set before the URL is assigned, since "icon.png" is relative and needs this folder to be
    // found.
    widget.setBaseAddress(folder + "/");
    ASSERT_EQ(control().MenuItemIcon().width(), 32) << "the default icon first";

    control().setMenuItemPictureURL("icon.png");
    ASSERT_EQ(widget.pendingReads(), 1u);
    EXPECT_EQ(control().MenuItemIcon().width(), 32) << "nothing arrives outside the event loop";

    QElapsedTimer waited;
    waited.start();
    // Each pass handles events for up to 20 ms. The 10 second limit makes a read that never
    // completes fail at the pendingReads check instead of hanging the test.
    while (widget.pendingReads() > 0 && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(widget.pendingReads(), 0u);
    EXPECT_EQ(control().MenuItemIcon().width(), 20);
    EXPECT_EQ(control().MenuItemIcon().height(), 12);
}

} // namespace
} // namespace stacklet::qttest
