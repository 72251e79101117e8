#pragma once
// The widget as the container of its hosted control: repaints through Qt's
// update(), its size and screen, the desktop's and the style's say on
// motion, its font's smoothing, and its tool tip from the control's.

#include "host/common/qt/HostedControl.h"

class QWidget;

namespace stacklet {

class WidgetView final : public HostingView {
public:
    explicit WidgetView(QWidget& widget) : m_widget(widget) {}

    void update(const QRegion& region) override;
    [[nodiscard]] const QScreen* screen() const override;
    [[nodiscard]] bool motionAllowed() const override;
    void takeSize(QSize size) override;
    [[nodiscard]] QSize containerSize() const override;
    [[nodiscard]] QPoint toGlobal(QPoint logical) const override;
    [[nodiscard]] int32_t screenScale() const override;
    [[nodiscard]] bool smoothsText() const override;
    void hostedChanged(const Stacklet* control) override;

private:
    QWidget& m_widget;
};

} // namespace stacklet
