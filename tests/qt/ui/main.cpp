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

} // namespace

// ContentWindow's check (ContentWindow.cpp, built from a .ui of the build tree).
bool contentWindowFails(const QString& expectedFile);

namespace {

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
