// ContentWindow: the .ui holding its whole content in `form`, generated
// into the build tree (CMakeLists.txt), where AUTOUIC does not look; uic is
// run on it directly.

#include "ui_ContentWindow.h"

#include <QTest>

#include <cstdio>

namespace {

// Builds a window from its generated form class, checks that the form's content reached the menu,
// then compares the shown menu pixel by pixel with a picture read from a file. The steps run in
// that order and the first failure ends the check. True means failure throughout, which lets a
// caller print a reason and return in one statement.
bool fails(const char* what)
{
    std::fprintf(stderr, "ui: %s\n", what);
    return true;
}

} // namespace

// Needs a running QApplication, because it creates and shows widgets.
bool contentWindowFails(const QString& expectedFile)
{
    QWidget window;
    Ui::ContentWindow ui;
    ui.setupUi(&window);
    if (!ui.menu->formWarnings().isEmpty())
        return fails(qPrintable(ui.menu->formWarnings().join('\n')));
    // Groups and items count from 0 here: itemText(0, 1) is the second item of Mail.
    const QStringList captions{ui.menu->groupText(0), ui.menu->groupText(1), ui.menu->groupText(2)};
    if (ui.menu->groupCount() != 3 || captions != QStringList{"Mail", "Calendar", "Tasks"} ||
        ui.menu->itemText(0, 1) != QStringLiteral("Sent") || ui.menu->itemTag(0, 1) != QStringLiteral("outgoing") ||
        ui.menu->itemKey(0, 0) != QStringLiteral("inbox") || ui.menu->currentGroup() != 1)
        return fails("the form's groups and items did not reach the control");
    // Fixes the colours and text rendering before the grab, so the desktop's palette and font
    // smoothing do not decide the result.
    ui.menu->setColorTheme("classic");
    ui.menu->setTextRendering(stacklet::TextRendering::Monochrome);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return fails("the window was never shown");
    // With both images in RGB32, pixel() reports opaque values and the comparison rests on colour
    // alone.
    const QImage grabbed = ui.menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(expectedFile).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull())
        return fails("the expected picture cannot be read");
    // The loop below reads both images at the same coordinates, so their sizes must match first.
    if (grabbed.size() != expected.size()) {
        std::fprintf(stderr, "ui: the grab is %dx%d, the render %dx%d\n", grabbed.width(), grabbed.height(),
                     expected.width(), expected.height());
        return true;
    }
    // Counts every differing pixel but lists only the first eight: 20 differences print eight
    // lines and a total of 20.
    int differ = 0;
    for (int y = 0; y < grabbed.height(); ++y)
        for (int x = 0; x < grabbed.width(); ++x)
            if (grabbed.pixel(x, y) != expected.pixel(x, y) && ++differ <= 8)
                std::fprintf(stderr, "ui: (%d, %d) is #%06X, the render #%06X\n", x, y, grabbed.pixel(x, y) & 0xFFFFFFu,
                             expected.pixel(x, y) & 0xFFFFFFu);
    if (differ > 0) {
        std::fprintf(stderr, "ui: %d pixels differ from the render\n", differ);
        return true;
    }
    return false;
}

