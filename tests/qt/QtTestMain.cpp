// The Qt tests' main: one QApplication for every test, as a Qt program has.

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // ctest sets the offscreen platform; listing the tests at build time runs
    // this program too, where there may be no display at all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // What the designer keeps (recent forms) goes to a folder of this run's
    // own, never into the user's settings.
    const QTemporaryDir settings;
    if (!settings.isValid())
        return 2;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName(QStringLiteral("StackletLibTests"));
    QApplication::setApplicationName(QStringLiteral("test_qt"));
    return RUN_ALL_TESTS();
}
