// stacklet-designer [FORM] [--run] [--event-log FILE] [--screenshot FILE] [--theme NAME]
//                   [--print-layout]
//
// Opens FORM (or a new form). --run starts in run mode; --event-log appends
// every event line to FILE as well; --screenshot writes the window as PNG to
// FILE after every MenuItemClick; --print-layout prints where each control
// and each property row lies in the window, once shown and after every change
// (MainWindow::layoutLines), and where the keys go when a grid cell's editor,
// a modal dialog or a menu opens (KeyTargetReport). The last three let a script drive the designer through
// a real X server and check what it did. --help and --version need no display.

#include "ErrorLine.h"
#include "MainWindow.h"
#include "QtOptions.h"

#include "stacklet/Version.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char** argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Designs and tries out a form of StackletLib controls."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FORM"), QStringLiteral("The form file to open."), QStringLiteral("[FORM]"));
    const QCommandLineOption run(QStringLiteral("run"), QStringLiteral("Start in run mode."));
    const QCommandLineOption eventLog(QStringLiteral("event-log"), QStringLiteral("Also append event lines to FILE."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write the window as PNG to FILE after every item click."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption printLayout(QStringLiteral("print-layout"),
                                         QStringLiteral("Print where the controls and property rows lie in the window, and where the keys go."));
    const QCommandLineOption theme(QStringLiteral("theme"),
                                   QStringLiteral("Draw the control with the built-in colour table NAME instead of the palette's."),
                                   QStringLiteral("NAME"));
    parser.addOptions({run, eventLog, screenshot, printLayout, theme});
    // --help, --version and a command line the designer cannot use are
    // answered before QApplication, which needs a display; Qt's own options
    // are left for it.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(stacklet::withoutQtOptions(arguments))) {
        stacklet::printError(parser.errorText().toStdString());
        return 2;
    }
    if (parser.isSet(version)) {
        std::printf("stacklet-designer %s\n", stacklet::version());
        return 0;
    }
    if (parser.isSet(help)) {
        // With no application yet, Qt does not know the program's name.
        std::printf("%s", qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                                QStringLiteral("stacklet-designer"))));
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("stacklet-designer"));
    QApplication::setOrganizationName(QStringLiteral("StackletLib"));
    QApplication::setApplicationVersion(QStringLiteral(STACKLET_VERSION));
    // Qt has taken its own options out of the application's arguments now.
    if (!parser.parse(QApplication::arguments())) {
        stacklet::printError(parser.errorText().toStdString());
        return 2;
    }
    if (parser.positionalArguments().size() > 1) {
        stacklet::printError("one form at most");
        return 2;
    }

    stacklet::MainWindow window;
    if (parser.isSet(eventLog)) {
        if (const stacklet::Status opened = window.eventLog().setFile(parser.value(eventLog).toStdString()); !opened) {
            stacklet::printError(opened.error());
            return 2;
        }
    }
    if (parser.isSet(theme) && !window.setColorTheme(parser.value(theme).toStdString())) {
        stacklet::printError("no colour table named '" + parser.value(theme).toStdString() + "'");
        return 2;
    }
    window.setScreenshotFile(parser.value(screenshot));
    if (!parser.positionalArguments().isEmpty() && !window.openForm(parser.positionalArguments().front()))
        return 1;
    if (parser.isSet(run))
        window.setMode(stacklet::DesignerMode::Run);
    window.setPrintLayout(parser.isSet(printLayout));
    window.show();
    return QApplication::exec();
}
