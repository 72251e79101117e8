// The item's picture in the scene graph: one image node whose texture is the
// shown picture, uploaded again only when the picture changed.

#include "stacklet/quick/StackletMenu.h"

#include "host/quick/StackletMenu_p.h"
#include "host/quick/QuickPalette.h"

#include "host/common/qt/SurfaceImage.h"

#include "stacklet/platform/PictureBox.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>
#include <cstring>

namespace stacklet {

namespace {

// Copies the logical rectangle `area` of `from` to `at` in `to`, both
// holding device pixels at `from`'s ratio; what lies outside either is left out.
void copyArea(QImage& to, QPoint at, const QImage& from, const QRect& area)
{
    const int scale = int(std::lround(from.devicePixelRatio()));
    const QRect wanted(area.topLeft() * scale, area.size() * scale);
    const QPoint shift = at * scale - wanted.topLeft();
    const QRect source = wanted.intersected(from.rect()).intersected(to.rect().translated(-shift));
    if (source.isEmpty())
        return;
    const size_t bytes = size_t(source.width()) * sizeof(QRgb);
    for (int y = source.top(); y <= source.bottom(); ++y)
        std::memcpy(to.scanLine(y + shift.y()) + size_t(source.left() + shift.x()) * sizeof(QRgb),
                    from.constScanLine(y) + size_t(source.left()) * sizeof(QRgb), bytes);
}

} // namespace

bool StackletMenuPrivate::refreshShown()
{
    const std::shared_ptr<Stacklet> control = m_control;
    if (!control) {
        m_dirty = {};
        const bool had = !m_shown.isNull();
        m_shown = {};
        return had;
    }
    const Surface& surface = control->pixels().menu;
    const QImage view = surfaceView(surface);
    if (view.isNull())
        return false;
    if (m_shown.size() != view.size() || m_shown.devicePixelRatio() != view.devicePixelRatio()) {
        // A new size or scale: the surface was exposed whole, the pacer reset.
        m_shown = view.copy();
        m_dirty = {};
        return true;
    }
    if (m_dirty.isEmpty())
        return false;
    const QRegion dirty = std::exchange(m_dirty, {});
    if (m_pacer.holdsPicture()) {
        // Until a playback ends the picture keeps what it shows, but for the
        // frame the pacer puts on the screen.
        const PacedFrame* frame = m_pacer.shownFrame();
        if (!frame)
            return false;
        for (const QRect& rect : dirty & frame->area)
            copyArea(m_shown, rect.topLeft(), frame->rows, rect.translated(0, -frame->area.top()));
        return true;
    }
    for (const QRect& rect : dirty & logicalRect(surface))
        copyArea(m_shown, rect.topLeft(), view, rect);
    return true;
}

QSGNode* StackletMenu::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/)
{
    auto* node = static_cast<QSGImageNode*>(old);
    bool changed = d->refreshShown();
    if (d->m_shown.isNull()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        changed = true;
    }
    // The indicator is drawn over the picture, never into it.
    const bool indicator = d->m_keyboard.indicatorShown();
    if (indicator || d->m_indicatorShown)
        changed = true;
    d->m_indicatorShown = indicator;
    if (changed) {
        QImage upload = d->m_shown;
        if (indicator) {
            QPainter painter(&upload);
            d->m_keyboard.paintIndicator(painter, quickPaletteOf(*this).color(QPalette::WindowText));
        }
        node->setTexture(window()->createTextureFromImage(upload));
    }
    const qreal scale = d->m_shown.devicePixelRatio();
    // Device pixels one for one where the window's ratio is the drawing's.
    const bool exact = std::abs(window()->effectiveDevicePixelRatio() - scale) < 1e-6;
    node->setFiltering(exact ? QSGTexture::Nearest : QSGTexture::Linear);
    node->setRect(QRectF(0, 0, d->m_shown.width() / scale, d->m_shown.height() / scale));
    return node;
}

} // namespace stacklet
