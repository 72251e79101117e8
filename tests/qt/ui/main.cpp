// Forms made in Qt Designer with the widget on them, built by uic and shown
// offscreen.
//
//   test_qt_ui CONTENT.png
//
// MenuWindow: the widget holds the flat properties the form set, and its
// grabbed picture is the control's drawing (more than the back colour: the
// group's header and the item's caption are on it). ContentWindow: `form`
// restored every group, item, caption and icon; in the classic colours with
// bi-level text the grab is CONTENT.png (`stacklet render` of the same form)
// pixel for pixel.

#include "ui_ContentWindow.h"
#include "ui_MenuWindow.h"

#include <QApplication>
#include <QSet>
#include <QTest>

#include <cstdio>

namespace {

bool fails(const char* what)
{
    std::fprintf(stderr, "ui: %s\n", what);
    return true;
}

bool menuWindowFails()
{
    QWidget window;
    Ui::MenuWindow ui;
    ui.setupUi(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return fails("the window was never shown");
    if (ui.menu->menusMax() != 2 || ui.menu->menuItemCaption() != QStringLiteral("Inbox"))
        return fails("the form's properties did not reach the control");
    const QImage picture = ui.menu->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    if (picture.isNull() || picture.width() < 120 || colours.size() < 3) {
        std::fprintf(stderr, "ui: the grabbed picture is %dx%d with %d colours\n", picture.width(), picture.height(),
                     int(colours.size()));
        return true;
    }
    return false;
}

bool contentWindowFails(const QString& expectedFile)
{
    QWidget window;
    Ui::ContentWindow ui;
    ui.setupUi(&window);
    if (!ui.menu->formWarnings().isEmpty())
        return fails(qPrintable(ui.menu->formWarnings().join('\n')));
    const QStringList captions{ui.menu->groupText(0), ui.menu->groupText(1), ui.menu->groupText(2)};
    if (ui.menu->groupCount() != 3 || captions != QStringList{"Mail", "Calendar", "Tasks"} ||
        ui.menu->itemText(0, 1) != QStringLiteral("Sent") || ui.menu->itemTag(0, 1) != QStringLiteral("outgoing") ||
        ui.menu->itemKey(0, 0) != QStringLiteral("inbox") || ui.menu->currentGroup() != 1)
        return fails("the form's groups and items did not reach the control");
    ui.menu->setColorTheme("classic");
    ui.menu->setTextRendering(stacklet::TextRendering::Monochrome);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return fails("the window was never shown");
    const QImage grabbed = ui.menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(expectedFile).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull())
        return fails("the expected picture cannot be read");
    if (grabbed.size() != expected.size()) {
        std::fprintf(stderr, "ui: the grab is %dx%d, the render %dx%d\n", grabbed.width(), grabbed.height(),
                     expected.width(), expected.height());
        return true;
    }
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return fails("usage: test_qt_ui CONTENT.png") ? 2 : 0;
    const bool menuFailed = menuWindowFails();
    const bool contentFailed = contentWindowFails(QString::fromLocal8Bit(argv[1]));
    return menuFailed || contentFailed ? 1 : 0;
}
