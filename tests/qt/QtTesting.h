#pragma once
// What the Qt tests share: a shown StackletWidget hosting a configured
// control, where its items and headers are, pixel comparisons between
// images, and an answerer for the modal boxes the code under test shows.

#include "control/StackletPrivate.h"
#include "host/qt/StackletWidget_p.h"
#include "stacklet/qt/StackletWidget.h"
#include "model/Menus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/QtImageCompare.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace stacklet::qttest {

using qtimages::hex;
using qtimages::imagesDiffer;

inline QPoint centreOf(const Rect& rect)
{
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// A shown widget hosting a new control.
class HostedWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        widget.move(30, 40); // away from the screen's origin, so unconverted positions miss
        widget.setColorTheme("classic"); // the headless container's colours
        EXPECT_TRUE(widget.newControl(QSize(Width, Height)).ok());
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }

    [[nodiscard]] Stacklet& control() { return *widget.control(); }
    [[nodiscard]] const Menus& menus() { return privateOf(control()).shownMenus(); }

    // Groups with the given item counts, group `current` current, then a
    // repaint of that state.
    void configure(const std::vector<int>& itemCounts, int current)
    {
        control().setMenusMax(int32_t(itemCounts.size()));
        for (size_t g = 0; g < itemCounts.size(); ++g) {
            control().setMenuCur(int32_t(g + 1));
            control().setMenuItemsMax(itemCounts[g]);
        }
        control().setMenuCur(current);
        control().Refresh();
        settle();
    }

    // Waits until the window shows the surface: the paced switches of a
    // configuration are played to their end.
    void settle()
    {
        QApplication::processEvents();
        const AnimationPacer& pacer = StackletWidgetPrivate::of(widget).m_pacer;
        EXPECT_TRUE(QTest::qWaitFor([&pacer] { return !pacer.busy(); }, 5000)) << "the window catches up";
        QApplication::processEvents();
    }

    // Where item `item` of the current group is: the centre of its hit area.
    [[nodiscard]] QPoint itemCentre(int item)
    {
        const MenuItem* found = menus().Item(menus().MenuCur())->MenuItemItem(item);
        EXPECT_NE(found, nullptr) << "no item " << item;
        return found ? centreOf(found->HitRect()) : QPoint();
    }
    [[nodiscard]] QPoint headerCentre(int group) { return centreOf(menus().Item(group)->HeaderRect()); }

    // 50 pixels: rows of the surface are padded, so its stride is not its width.
    static constexpr int Width = 50;
    static constexpr int Height = 220;
    StackletWidget widget;
};

// Answers the next modal widget from inside its event loop, polling until
// one shows: `answer` must close it.
class ModalAnswerer {
public:
    // Answers the next modal widget to open: one already open when the
    // answerer is made (the box whose answer makes it) is not that one.
    explicit ModalAnswerer(std::function<void(QWidget&)> answer)
        : m_answer(std::move(answer)), m_before(QApplication::activeModalWidget())
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
        m_waiting.start();
    }
    [[nodiscard]] bool answered() const { return m_answered; }

private:
    // Long enough for a loaded machine to open a file dialog; a box that
    // comes later than that is a failure, not something to wait for.
    static constexpr qint64 PatienceMs = 30'000;
    // A file dialog may ignore an accept while its model is still reading
    // the folder; an answer that left the widget open is given again.
    static constexpr qint64 RetryMs = 250;

    void poll()
    {
        const qint64 now = m_waiting.elapsed();
        QWidget* modal = QApplication::activeModalWidget();
        if (m_answered) {
            if (m_answeredWidget.isNull() || modal != m_answeredWidget || !modal->isVisible())
                m_timer.stop();
            else if (now - m_answeredAt >= RetryMs && now < PatienceMs)
                answer(*modal, now);
            return;
        }
        if (now >= PatienceMs) {
            m_timer.stop();
            return;
        }
        if (modal && modal != m_before)
            answer(*modal, now);
    }

    void answer(QWidget& modal, qint64 now)
    {
        m_answered = true;
        m_answeredWidget = &modal;
        m_answeredAt = now;
        m_answer(modal);
    }

    std::function<void(QWidget&)> m_answer;
    QPointer<QWidget> m_before;
    QPointer<QWidget> m_answeredWidget;
    QTimer m_timer;
    QElapsedTimer m_waiting;
    qint64 m_answeredAt{0};
    bool m_answered{false};
};

// Chooses `path` in an open file dialog and accepts it. The name goes into
// the dialog's name box itself: selectFile leaves the box alone once it has
// the keyboard focus, which a loaded machine may give it before the answer.
inline void acceptFileDialog(QFileDialog& dialog, const QString& path)
{
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    else
        dialog.selectFile(path);
    // QFileDialog hides its override; the call reaches it all the same.
    static_cast<QDialog&>(dialog).accept();
}

} // namespace stacklet::qttest
