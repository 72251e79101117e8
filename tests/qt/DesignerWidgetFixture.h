#pragma once
// A shown canvas holding one selected control at (16, 16), as the tests of
// the canvas drive it, with the places of its resize handles.

#include "QtTesting.h"

#include "DesignModel.h"
#include "FormCanvas.h"
#include "SelectionHandles.h"

namespace stacklet::qttest {

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest()
    {
        canvas.setModel(&model);
        canvas.resize(640, 480);
        canvas.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&canvas));
        id = model.addControl(Start.topLeft());
        canvas.select(id);
    }

    SelectionHandles& handles() { return *canvas.findChild<SelectionHandles*>(); }
    // The centre of the handle at `grip` (-1, 0, 1 per axis), in the handles' pixels.
    QPoint grip(int x, int y)
    {
        const QRect inner = handles().rect().adjusted(SelectionHandles::Size, SelectionHandles::Size,
                                                      -SelectionHandles::Size - 1, -SelectionHandles::Size - 1);
        return {x < 0 ? inner.left() : x > 0 ? inner.right() : inner.center().x(),
                y < 0 ? inner.top() : y > 0 ? inner.bottom() : inner.center().y()};
    }
    // The handles follow the edges while dragged: each position is taken from where they are then.
    void dragHandle(QPoint from, QPoint by)
    {
        const QPoint start = handles().mapToParent(from);
        const auto local = [this](QPoint onCanvas) { return handles().mapFromParent(onCanvas); };
        QTest::mousePress(&handles(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&handles(), local(start + by / 2));
        QTest::mouseMove(&handles(), local(start + by));
        QTest::mouseRelease(&handles(), Qt::LeftButton, {}, local(start + by));
    }

    static constexpr QRect Start{QPoint(16, 16), DesignModel::NewControlSize};
    FormCanvas canvas;
    DesignModel model{&canvas};
    int id{-1};
};

} // namespace stacklet::qttest
