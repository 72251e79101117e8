// A form made in Qt Designer with the widget on it, built by uic: shown
// offscreen, the widget holds the properties the form set, and its grabbed
// picture is the control's drawing (more than the back colour: the group's
// header and the item's caption are on it).

#include "ui_MenuWindow.h"

#include <QApplication>
#include <QSet>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    Ui::MenuWindow ui;
    ui.setupUi(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "ui: the window was never shown\n");
        return 1;
    }
    if (ui.menu->menusMax() != 2 || ui.menu->menuItemCaption() != QStringLiteral("Inbox")) {
        std::fprintf(stderr, "ui: the form's properties did not reach the control\n");
        return 1;
    }
    const QImage picture = ui.menu->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    if (picture.isNull() || picture.width() < 120 || colours.size() < 3) {
        std::fprintf(stderr, "ui: the grabbed picture is %dx%d with %d colours\n", picture.width(), picture.height(),
                     int(colours.size()));
        return 1;
    }
    return 0;
}
