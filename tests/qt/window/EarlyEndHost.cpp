// A program on the widget library that ends at once, as a program asked for
// its usage or failing to start does, while the library may still be
// looking the control's default face up on its helper thread:
//
//   stacklet_early_end_host none   returns from main without an application
//   stacklet_early_end_host app    makes its application and ends it at once
//
// Either way it must end with 0: the lookup never reads fontconfig while the
// application takes Qt's font database (and fontconfig's configuration with
// it) down, nor while the process ends.

#include <stacklet/qt/StackletWidget.h>

#include <QApplication>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    if (std::strcmp(argv[1], "none") == 0)
        return 0;
    if (std::strcmp(argv[1], "app") != 0)
        return 2;
    QApplication app(argc, argv);
    return 0;
}
