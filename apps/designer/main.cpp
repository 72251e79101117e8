// stacklet-designer [FORM] [--run] [--event-log FILE] [--screenshot FILE]
//                   [--print-control-rect]
//
// Opens FORM (or a new form). --run starts in run mode; --event-log appends
// every event line to FILE as well; --screenshot writes the window as PNG to
// FILE after every MenuItemClick; --print-control-rect prints
// "control-rect X Y W H", where the control lies in the window, once the
// window is shown. The last three let a script drive the designer through
// a real X server and check what it did. --help and --version need no display.

#include "MainWindow.h"

#include "stacklet/Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Designs and tries out a form with a StackletLib control."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FORM"), QStringLiteral("The form file to open."), QStringLiteral("[FORM]"));
    const QCommandLineOption run(QStringLiteral("run"), QStringLiteral("Start in run mode."));
    const QCommandLineOption eventLog(QStringLiteral("event-log"), QStringLiteral("Also append event lines to FILE."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write the window as PNG to FILE after every item click."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption printRect(QStringLiteral("print-control-rect"),
                                       QStringLiteral("Print where the control lies in the window once shown."));
    parser.addOptions({run, eventLog, screenshot, printRect});
    // --help and --version are answered before QApplication, which needs a
    // display; everything else (and the errors) after it.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    (void)parser.parse(arguments);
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
    QApplication::setApplicationVersion(QString::fromLatin1(stacklet::version()));
    parser.process(app);
    if (parser.positionalArguments().size() > 1) {
        std::fprintf(stderr, "stacklet-designer: one form at most\n");
        return 2;
    }

    stacklet::MainWindow window;
    if (parser.isSet(eventLog)) {
        if (const stacklet::Status opened = window.eventLog().setFile(parser.value(eventLog).toStdString()); !opened) {
            std::fprintf(stderr, "stacklet-designer: %s\n", opened.error().c_str());
            return 2;
        }
    }
    window.setScreenshotFile(parser.value(screenshot));
    if (!parser.positionalArguments().isEmpty() && !window.openForm(parser.positionalArguments().front()))
        return 1;
    if (parser.isSet(run))
        window.setMode(stacklet::DesignerMode::Run);
    window.show();
    if (parser.isSet(printRect)) {
        // After the show has laid the window out.
        QTimer::singleShot(0, &window, [&window] {
            const QRect rect = window.controlRect();
            std::printf("control-rect %d %d %d %d\n", rect.x(), rect.y(), rect.width(), rect.height());
            std::fflush(stdout);
        });
    }
    return QApplication::exec();
}
