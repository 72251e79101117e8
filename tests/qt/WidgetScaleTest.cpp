// The widget on a screen of two device pixels per pixel (ctest runs this
// suite again with QT_SCALE_FACTOR=2): it draws its control at device scale
// 2, shows the headless container's scale-2 picture, and maps the pointer.
// On a 1x screen the application's chosen scale does the same.

#include "QtTesting.h"

#include "host/headless/HeadlessContainer.h"
#include "stacklet/platform/ScaledDraw.h"
#include "support/CaptionRows.h"

#include <QCursor>

#include <set>
#include <utility>
#include <vector>

namespace stacklet::qttest {
namespace {

void configureMenu(Stacklet& control)
{
    control.setMenusMax(3);
    for (int g = 1; g <= 3; ++g) {
        control.setMenuCur(g);
        control.setMenuItemsMax(2);
    }
    control.setMenuCur(1);
    control.Refresh();
}

// `shown` (device pixels) against the headless container's picture of the
// same menu at `scale`, outside the caption rows of `control`.
void expectHeadlessPicture(const QImage& shown, Stacklet& control, TextRendering rendering, int scale)
{
    HeadlessContainer headless;
    headless.setDeviceScale(scale);
    headless.setTextRendering(rendering);
    headless.newControl();
    // The widget smooths pictures the device scale enlarges, as Qt does.
    headless.control()->setDeviceEnlargement(Enlargement::Smooth);
    headless.size(control.clientWidth(), control.clientHeight());
    configureMenu(*headless.control());

    const Surface& expected = headless.control()->picMenu().surface();
    ASSERT_EQ(shown.size(), QSize(expected.width(), expected.height()));
    // Caption rows a row wider on each side: smooth edges reach out of the line.
    const std::set<int> skipped = testsupport::captionRows(control, 1);
    int compared = 0;
    int differences = 0;
    std::string listed;
    for (int y = 0; y < shown.height(); ++y) {
        if (skipped.contains(y / scale))
            continue;
        for (int x = 0; x < shown.width(); ++x) {
            ++compared;
            const QRgb got = shown.pixel(x, y) & 0xFFFFFFu;
            const QRgb want = expected.pixel(x, y) & 0xFFFFFFu;
            if (got != want && ++differences <= 8)
                listed += " (" + std::to_string(x) + ", " + std::to_string(y) + ") " + hex(got) + " not " + hex(want);
        }
    }
    EXPECT_EQ(differences, 0) << listed;
    EXPECT_GT(compared, shown.width() * shown.height() / 3) << "most rows hold no caption";
}

class WidgetScale : public HostedWidget {
protected:
    void SetUp() override
    {
        HostedWidget::SetUp();
        if (widget.devicePixelRatioF() < 2.0)
            GTEST_SKIP() << "needs a 2x screen: QT_SCALE_FACTOR=2 (the ctest test qt_widget_at_scale_2)";
    }
};

TEST_F(WidgetScale, TheWidgetShowsTheHeadlessPictureAtScaleTwo)
{
    configureMenu(control());
    settle();
    const QImage shown = widget.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(2 * Width, 2 * Height));
    EXPECT_EQ(widget.surfaceImage().devicePixelRatio(), 2.0);
    expectHeadlessPicture(shown, control(), widget.textRendering(), 2);
}

TEST_F(WidgetScale, PointerPositionsReachTheControlAsLogicalPixels)
{
    configureMenu(control());
    settle();
    const QPoint item = itemCentre(1);
    QTest::mouseMove(&widget, item);
    const MenuItem& first = *menus().Item(1)->MenuItemItem(1);
    EXPECT_EQ(first.State(), 1) << "raised under the pointer";
    // The double-click notification carries no position: the control reads
    // the pointer and the widget's place on the screen, both in device pixels.
    QCursor::setPos(widget.mapToGlobal(headerCentre(3)));
    ASSERT_EQ(QCursor::pos(), widget.mapToGlobal(headerCentre(3))) << "the platform must place the pointer";
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, headerCentre(1));
    EXPECT_EQ(control().MenuCur(), 3);
}

TEST_F(WidgetScale, KeysClickWhereTheMouseWouldAtTheDeviceScale)
{
    configureMenu(control());
    settle();
    widget.setAnimationDuration(0);
    std::vector<std::pair<int, int>> clicks;
    QObject::connect(&widget, &StackletWidget::menuItemClicked,
                     [&clicks](int menu, int item) { clicks.emplace_back(menu, item); });
    widget.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&widget, Qt::Key_End);
    QTest::keyClick(&widget, Qt::Key_Return);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST_F(WidgetScale, ComingToAScreenOfAnotherDensityDrawsTheControlAgainAtItsScale)
{
    configureMenu(control());
    settle();
    const QImage before = widget.grab().toImage();
    // As if the control had been drawn for a 1x screen before the window moved here.
    control().setDeviceScale(1);
    control().SetupCache();
    control().picMenu().matchDeviceScale();
    ASSERT_EQ(control().picMenu().surface().scale(), 1);
    QEvent screenChange(QEvent::ScreenChangeInternal);
    QApplication::sendEvent(&widget, &screenChange);
    EXPECT_EQ(control().picMenu().surface().scale(), 2);
    EXPECT_EQ(imagesDiffer(widget.grab().toImage(), before), "");
}

// A 1x screen where the application chooses the scale the control draws at.
class WidgetScaleOverride : public HostedWidget {
protected:
    void SetUp() override
    {
        HostedWidget::SetUp();
        if (widget.devicePixelRatioF() != 1.0)
            GTEST_SKIP() << "needs a 1x screen";
        configureMenu(control());
        widget.setAnimationDuration(0);
    }
};

TEST_F(WidgetScaleOverride, TheChosenScaleDrawsItsDevicePixelsAndTheScreensScaleComesBack)
{
    const QImage atScreen = widget.surfaceImage();
    ASSERT_EQ(atScreen.size(), QSize(Width, Height));

    widget.setDeviceScaleOverride(2);
    EXPECT_EQ(widget.deviceScaleOverride(), 2);
    EXPECT_EQ(widget.deviceScale(), 2);
    EXPECT_EQ(widget.textRendering(), TextRendering::Smooth) << "as on a 2x screen";
    const QImage twice = widget.surfaceImage();
    EXPECT_EQ(twice.devicePixelRatio(), 2.0);
    expectHeadlessPicture(twice, control(), widget.textRendering(), 2);
    EXPECT_EQ(widget.size(), QSize(Width, Height)) << "the widget keeps its logical size";
    EXPECT_EQ(widget.grab().toImage().size(), QSize(Width, Height));

    widget.setDeviceScaleOverride(0);
    EXPECT_EQ(widget.deviceScale(), 1);
    EXPECT_EQ(imagesDiffer(widget.surfaceImage(), atScreen), "");
    EXPECT_EQ(imagesDiffer(widget.grab().toImage(), atScreen), "");
}

TEST_F(WidgetScaleOverride, ValuesBeyondTheScalesAreClamped)
{
    widget.setDeviceScaleOverride(9);
    EXPECT_EQ(widget.deviceScale(), int(Surface::MaxScale));
    EXPECT_EQ(widget.surfaceImage().size(), QSize(Width, Height) * int(Surface::MaxScale));
    widget.setDeviceScaleOverride(-1);
    EXPECT_EQ(widget.deviceScaleOverride(), 0);
    EXPECT_EQ(widget.surfaceImage().size(), QSize(Width, Height));
}

TEST_F(WidgetScaleOverride, ClicksAndTheDoubleClickReachTheItemsUnderThePointer)
{
    std::vector<std::pair<int, int>> clicks;
    QObject::connect(&widget, &StackletWidget::menuItemClicked,
                     [&clicks](int menu, int item) { clicks.emplace_back(menu, item); });
    widget.setDeviceScaleOverride(2);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, itemCentre(2));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{1, 2}}));
    // The double click's target comes from the pointer and the widget's place
    // on the screen, both taken at the chosen scale.
    QCursor::setPos(widget.mapToGlobal(headerCentre(3)));
    ASSERT_EQ(QCursor::pos(), widget.mapToGlobal(headerCentre(3))) << "the platform must place the pointer";
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, headerCentre(1));
    EXPECT_EQ(control().MenuCur(), 3);
}

} // namespace
} // namespace stacklet::qttest
