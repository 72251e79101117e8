#pragma once
// What the Qt Quick tests share: a window showing a QML document with a
// StackletMenu named "menu", its pixels read back from the scene graph, the
// headless picture of a form to hold them against, and waiting for paced
// animations to end.

#include "host/quick/StackletMenu_p.h"
#include "stacklet/quick/StackletMenu.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "support/QtImageCompare.h"

#include <cstdio>
#include <memory>
#include <string>

namespace stacklet::quicktest {

using qtimages::hex;
using qtimages::imagesDiffer;

inline QString exampleForm(const char* name)
{
    return QStringLiteral(STACKLET_EXAMPLES_DIR "/forms/") + QString::fromLatin1(name);
}

// What `stacklet render FORM ARGS` writes, read back; null when it failed.
inline QImage rendered(const QString& form, const QStringList& args, const QString& folder)
{
    const QString png = folder + QStringLiteral("/rendered.png");
    QProcess render;
    render.start(QStringLiteral(STACKLET_COMMAND), QStringList{QStringLiteral("render"), form, QStringLiteral("-o"), png} + args);
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// A window showing a QML document that imports QtQuick and Stacklet; the
// document is written into a folder of the test's own, which relative
// sources are taken from.
class QuickMenuTest : public ::testing::Test {
protected:
    // `body` is the QML inside the window's root item; one StackletMenu in it has the id `menu`.
    void show(const QString& body)
    {
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("Main.qml"));
        QFile qml(file);
        ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
        qml.write("import QtQuick\nimport Stacklet\nItem {\n    id: root\n    width: childrenRect.x + childrenRect.width\n    height: childrenRect.y + childrenRect.height\n" + body.toUtf8() + "\n}\n");
        qml.close();
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral(STACKLET_QML_DIR));
        view->setResizeMode(QQuickView::SizeViewToRootObject);
        view->setSource(QUrl::fromLocalFile(file));
        ASSERT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
        menu = view->rootObject()->findChild<StackletMenu*>(QStringLiteral("menu"));
        ASSERT_NE(menu, nullptr) << "no StackletMenu with objectName \"menu\"";
        view->setPosition(30, 40); // away from the screen's origin, so unconverted positions miss
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        settle();
    }

    // What the window shows now, in device pixels.
    [[nodiscard]] QImage grab() { return view->grabWindow().convertToFormat(QImage::Format_RGB32); }
    // The item's part of it.
    [[nodiscard]] QImage grabMenu()
    {
        const qreal ratio = view->effectiveDevicePixelRatio();
        const QPointF at = menu->mapToScene(QPointF(0, 0));
        return grab().copy(QRect(QPoint(int(at.x() * ratio), int(at.y() * ratio)),
                                 QSize(int(menu->width() * ratio), int(menu->height() * ratio))));
    }

    [[nodiscard]] StackletMenuPrivate& hosted() { return StackletMenuPrivate::of(*menu); }

    // Waits until the window shows the surface: paced animations are played to their end.
    void settle()
    {
        QGuiApplication::processEvents();
        const AnimationPacer& pacer = hosted().m_pacer;
        EXPECT_TRUE(QTest::qWaitFor([&pacer] { return !pacer.busy(); }, 5000)) << "the window catches up";
        QGuiApplication::processEvents();
    }

    // A point of the item in the window's logical pixels.
    [[nodiscard]] QPoint inWindow(QPoint itemPoint) const { return menu->mapToScene(QPointF(itemPoint)).toPoint(); }

    QTemporaryDir folder;
    std::unique_ptr<QQuickView> view;
    StackletMenu* menu{nullptr};
};

} // namespace stacklet::quicktest
