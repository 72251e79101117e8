// Paced animations in the item: a group switch is shown in frames over the
// duration, ends with the picture of the unpaced switch, and nothing is drawn
// while nothing moves.

#include "QuickTesting.h"

#include "host/common/ControlView.h"

#include <QSignalSpy>

namespace stacklet::quicktest {

namespace {

using QuickPacing = QuickMenuTest;

QString menuWith(const QString& form, const char* extra)
{
    return QStringLiteral("StackletMenu { objectName: \"menu\"; source: \"%1\"; colorTheme: \"classic\"; %2 }")
        .arg(QUrl::fromLocalFile(form).toString(), QString::fromLatin1(extra));
}

QPoint headerCentre(StackletMenu& menu, int group)
{
    const Rect header = *view::headerRect(*menu.control(), group);
    return menu.mapToScene(QPointF((header.left + header.right) / 2, (header.top + header.bottom) / 2)).toPoint();
}

TEST_F(QuickPacing, ASwitchPlaysItsFramesAndEndsAsTheUnpacedOne)
{
    const QString form = exampleForm("organizer.json");
    show(menuWith(form, "animationsEnabled: false"));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, headerCentre(*menu, 4));
    settle();
    const QImage unpaced = grabMenu();

    show(menuWith(form, "animationDuration: 200"));
    const QImage start = grabMenu();
    QSignalSpy presented(&hosted().m_pacer, &AnimationPacer::framePresented);
    QSignalSpy swapped(view.get(), &QQuickWindow::frameSwapped);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, headerCentre(*menu, 4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return presented.count() >= 3; }, 5000));
    const QImage between = grabMenu();
    EXPECT_NE(imagesDiffer(between, start), "") << "a frame of the slide is shown";
    EXPECT_NE(imagesDiffer(between, unpaced), "") << "the end is not shown early";
    settle();
    EXPECT_EQ(imagesDiffer(grabMenu(), unpaced), "");
    // A frame a refresh at the most: 12 at 60 Hz over 200 ms, the end among them.
    EXPECT_GE(presented.count(), 4);
    EXPECT_LE(presented.count(), hosted().m_pacer.framesPerAnimation());
    EXPECT_LE(swapped.count(), hosted().m_pacer.framesPerAnimation() + 3) << "the release and the hover may add one each";

    // Nothing moves: nothing is drawn or uploaded.
    swapped.clear();
    QTest::qWait(250);
    EXPECT_EQ(swapped.count(), 0);
}

TEST_F(QuickPacing, WithoutMotionTheEndIsShownAtOnce)
{
    show(menuWith(exampleForm("organizer.json"), "animationDuration: 0"));
    QSignalSpy presented(&hosted().m_pacer, &AnimationPacer::framePresented);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, headerCentre(*menu, 1));
    EXPECT_FALSE(hosted().m_pacer.busy());
    EXPECT_EQ(imagesDiffer(grabMenu(), menu->surfaceImage().convertToFormat(QImage::Format_RGB32)), "");
    EXPECT_EQ(presented.count(), 0);
}

} // namespace

} // namespace stacklet::quicktest
