#pragma once
// The Qt Quick item as the container of its hosted control: repaints are
// regions collected for the item's next scene-graph update, the item's
// implicit size is the control's, and its window gives the screen and the
// device pixel ratio.

#include "host/common/qt/HostedControl.h"

#include <QRegion>

class QQuickItem;

namespace stacklet {

class ItemView final : public HostingView {
public:
    // `dirty` collects what the next update of the item's texture takes from the surface.
    ItemView(QQuickItem& item, QRegion& dirty) : m_item(item), m_dirty(dirty) {}

    void update(const QRegion& region) override;
    [[nodiscard]] const QScreen* screen() const override;
    [[nodiscard]] bool motionAllowed() const override;
    void takeSize(QSize size) override;
    [[nodiscard]] QSize containerSize() const override;
    [[nodiscard]] QPoint toGlobal(QPoint logical) const override;
    [[nodiscard]] int32_t screenScale() const override;
    [[nodiscard]] bool smoothsText() const override;
    void hostedChanged(const Stacklet*) override {}

private:
    QQuickItem& m_item;
    QRegion& m_dirty;
};

} // namespace stacklet
