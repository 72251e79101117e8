#pragma once
// The widget as what its pacer shows frames on: repaints through Qt's
// update(), its screen, and the desktop's and the style's say on motion.

#include "host/common/qt/AnimationPacer.h"

class QWidget;

namespace stacklet {

class WidgetPacedView final : public PacedView {
public:
    explicit WidgetPacedView(QWidget& widget) : m_widget(widget) {}

    void update(const QRegion& region) override;
    [[nodiscard]] const QScreen* screen() const override;
    [[nodiscard]] bool motionAllowed() const override;

private:
    QWidget& m_widget;
};

} // namespace stacklet
