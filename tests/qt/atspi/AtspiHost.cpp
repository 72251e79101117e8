// A window with one StackletWidget for the AT-SPI test: groups Mail and
// Notes with named items, the second item of Mail tagged. Prints "ready"
// once shown and "click MENU ITEM" for every MenuItemClick; quits after the
// seconds given as its argument (default 30), so a lost test ends.

#include "stacklet/qt/StackletWidget.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("stacklet-atspi-host");
    stacklet::StackletWidget widget;
    if (!widget.newControl(QSize(200, 400)).ok())
        return 1;
    stacklet::Stacklet& control = *widget.control();
    control.setMenusMax(2);
    const char* groups[] = {"Mail", "Notes"};
    const char* items[2][3] = {{"Inbox", "Sent", "Drafts"}, {"Ideas", "Lists", ""}};
    for (int g = 0; g < 2; ++g) {
        control.setMenuCur(g + 1);
        control.setMenuCaption(groups[g]);
        control.setMenuItemsMax(g == 0 ? 3 : 2);
        for (int i = 0; i < (g == 0 ? 3 : 2); ++i) {
            control.setMenuItemCur(i + 1);
            control.setMenuItemCaption(items[g][i]);
        }
    }
    control.setMenuCur(1);
    control.setMenuItemCur(2);
    control.setMenuItemTag("messages sent");
    control.Refresh();
    QObject::connect(&widget, &stacklet::StackletWidget::menuItemClicked, [](int menu, int item) {
        std::printf("click %d %d\n", menu, item);
        std::fflush(stdout);
    });
    widget.setWindowTitle("Stacklet");
    widget.show();
    QTimer::singleShot(0, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    QTimer::singleShot((argc > 1 ? std::stoi(argv[1]) : 30) * 1000, &app, &QApplication::quit);
    return app.exec();
}
