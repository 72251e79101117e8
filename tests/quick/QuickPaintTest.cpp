// The item's pixels on the scene graph's software backend, against the
// headless container's picture of the same form: at scale 1 what `stacklet
// render` writes; at another scale (ctest runs this suite again on a 2x
// screen) the headless picture at that scale with pictures the scale
// enlarges smoothed, as Qt smooths them.

#include "QuickTesting.h"

#include "host/common/qt/SurfaceImage.h"
#include "host/headless/HeadlessContainer.h"

#include "stacklet/Form.h"
#include "stacklet/platform/ScaledDraw.h"

namespace stacklet::quicktest {

namespace {

using QuickPaint = QuickMenuTest;

QImage headlessPicture(const QString& form, int scale)
{
    Result<Form> read = readForm(form.toStdString());
    if (!read)
        return {};
    HeadlessContainer headless;
    headless.setDeviceScale(scale);
    headless.setTextRendering(TextRendering::Monochrome);
    if (!headless.loadControl(read.value().controls[0]))
        return {};
    headless.control()->setDeviceEnlargement(Enlargement::Smooth);
    headless.control()->SetupCache();
    headless.expose();
    return surfaceView(headless.control()->pixels().menu).copy();
}

TEST_F(QuickPaint, TheFormLooksAsTheHeadlessContainerDrawsIt)
{
    const QString form = exampleForm("organizer.json");
    show(QStringLiteral("StackletMenu { objectName: \"menu\"; source: \"%1\"; colorTheme: \"classic\"; smoothText: false }")
             .arg(QUrl::fromLocalFile(form).toString()));
    const int scale = menu->deviceScale();
    EXPECT_EQ(scale, int(std::ceil(view->effectiveDevicePixelRatio())));
    const QImage expected =
        scale == 1 ? rendered(form, {}, folder.path()) : headlessPicture(form, scale).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "the headless picture could not be made";
    EXPECT_EQ(menu->implicitWidth(), 160);
    EXPECT_EQ(menu->implicitHeight(), 420);
    EXPECT_EQ(imagesDiffer(grabMenu(), expected), "");
}

TEST_F(QuickPaint, AnItemSizedOtherwiseSizesItsControl)
{
    show(QStringLiteral("StackletMenu { objectName: \"menu\"; width: 100; height: 250; source: \"%1\" }")
             .arg(QUrl::fromLocalFile(exampleForm("organizer.json")).toString()));
    EXPECT_EQ(menu->control()->clientWidth(), 100);
    EXPECT_EQ(menu->control()->clientHeight(), 250);
    menu->setWidth(130);
    settle();
    EXPECT_EQ(menu->control()->clientWidth(), 130);
    EXPECT_EQ(imagesDiffer(grabMenu(), menu->surfaceImage().convertToFormat(QImage::Format_RGB32)), "");
}

} // namespace

} // namespace stacklet::quicktest
