#pragma once
// The widget as the container of its hosted control: repaints through Qt's
// update(), its size and screen, the desktop's and the style's say on
// motion, its font's smoothing, its tool tip from the control's, and the
// current group it reports once a control is hosted.

#include "host/common/qt/HostedControl.h"

namespace stacklet {

class StackletWidget;

class WidgetView final : public HostingView {
public:
    explicit WidgetView(StackletWidget& widget) : m_widget(widget) {}

    void update(const QRegion& region) override;
    [[nodiscard]] const QScreen* screen() const override;
    [[nodiscard]] bool motionAllowed() const override;
    void takeSize(QSize size) override;
    [[nodiscard]] QSize containerSize() const override;
    [[nodiscard]] QPoint toGlobal(QPoint logical) const override;
    [[nodiscard]] int32_t screenScale() const override;
    [[nodiscard]] bool smoothsText() const override;
    void hostedChanged(const Stacklet* control) override;
    void initialising(bool begins) override;
    void hostingDone() override;

private:
    StackletWidget& m_widget;
};

} // namespace stacklet
