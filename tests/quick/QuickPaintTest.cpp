// The item's pixels on the scene graph's software backend, against the
// headless container's picture of the same form (`stacklet render`).

#include "QuickTesting.h"

namespace stacklet::quicktest {

namespace {

using QuickPaint = QuickMenuTest;

TEST_F(QuickPaint, TheFormLooksAsStackletRenderDrawsIt)
{
    const QString form = exampleForm("organizer.json");
    show(QStringLiteral("StackletMenu { objectName: \"menu\"; source: \"%1\"; colorTheme: \"classic\"; smoothText: false }")
             .arg(QUrl::fromLocalFile(form).toString()));
    const int scale = menu->deviceScale();
    const QImage expected = rendered(form, {QStringLiteral("--scale"), QString::number(scale)}, folder.path());
    ASSERT_FALSE(expected.isNull()) << "stacklet render failed";
    EXPECT_EQ(menu->implicitWidth(), 160);
    EXPECT_EQ(menu->implicitHeight(), 420);
    EXPECT_EQ(imagesDiffer(grabMenu(), expected), "");
}

} // namespace

} // namespace stacklet::quicktest
