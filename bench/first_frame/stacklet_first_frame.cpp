// A whole program showing a form with the menu control, to its first frame:
//
//   stacklet_first_frame FORM.json
//
// What a user's program built on the installed widget does: start Qt, load
// the widget library (and the control's), read the form, show the window.

#include "FirstFrame.h"

#include <stacklet/qt/StackletWidget.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    stacklet::StackletWidget menu;
    QString error;
    if (!menu.loadForm(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const stacklet::bench::FirstFrame frame(menu);
    menu.show();
    return app.exec();
}
