// A window with the menu control beside a page that shows the last click.
// With --self-test it clicks the first item of the current group itself and
// exits 0 once the page shows the click; --grab FILE then writes the
// window's picture there.
//
//   stacklet-quick-app [FORM.json] [--self-test] [--grab FILE.png]
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool selfTest = args.removeAll("--self-test") > 0;
    QString grab;
    if (const qsizetype at = args.indexOf("--grab"); at >= 0 && at + 1 < args.size()) {
        grab = args.takeAt(at + 1);
        args.removeAt(at);
    }
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(STACKLET_QML_DIR));
    engine.setInitialProperties({{"form", QUrl::fromLocalFile(args.value(0, STACKLET_EXAMPLE_FORM))}});
    engine.load(QUrl(QStringLiteral("qrc:/Main.qml")));
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects()[0]);
    if (!window)
        return 1;
    auto* menu = window->findChild<QQuickItem*>("menu");
    auto* lastClick = window->findChild<QObject*>("lastClick");
    if (!menu || !lastClick || !menu->property("formWarnings").toStringList().isEmpty())
        return 1;
    if (selfTest) { // the icon of the current group's first item; no click in 5 s fails
        QTimer::singleShot(100, [&] { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(int(menu->width()) / 2, 68)); });
        QObject::connect(lastClick, SIGNAL(textChanged(QString)), &app, SLOT(quit()));
        QTimer::singleShot(5000, [&] { app.exit(1); });
    }
    const int exitCode = app.exec();
    if (exitCode == 0 && !grab.isEmpty() && !window->grabWindow().save(grab))
        return 1;
    std::printf("%s\n", qPrintable(lastClick->property("text").toString()));
    return exitCode;
}
