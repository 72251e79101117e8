// A window with the menu control, loaded from a form file; a click on an
// item prints its group and item. With --self-test it clicks the first item
// of examples/forms/organizer.json itself and exits 0 when the click arrives.
//
//   stacklet-qt-app [FORM.json] [--self-test]
#include <stacklet/qt/StackletWidget.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool selfTest = args.removeAll("--self-test") > 0;
    stacklet::StackletWidget menu;
    QString error;
    if (!menu.loadForm(args.value(0, STACKLET_EXAMPLE_FORM), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QObject::connect(&menu, &stacklet::StackletWidget::menuItemClicked, [&](int group, int item) {
        std::printf("clicked group %d item %d\n", group, item);
        if (selfTest)
            app.quit();
    });
    menu.show();
    if (selfTest) { // the icon of the current group's first item; no click in 5 s fails
        QTimer::singleShot(0, [&] { QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(menu.width() / 2, 68)); });
        QTimer::singleShot(5000, [&] { app.exit(1); });
    }
    return app.exec();
}
