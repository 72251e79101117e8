#pragma once
// A Qt container's keyboard: Qt's keys mapped onto KeyboardNavigation, whose
// clicks go through the container's mouse path, and the focus indicator.
//
// The indicator is a dotted frame on the focused item's hit area, shown
// only while the focus came from the keyboard (Tab, or a navigation key
// since): a click gives the focus without it, as desktop toolkits do. It is
// painted over the surface by the container (the widget in its paintEvent,
// the Qt Quick item over its texture), never into the surface, so that the
// control's pixels stay its own and the indicator's removal is a repaint of
// the surface under it.

#include "host/common/ControlView.h"
#include "host/common/KeyboardNavigation.h"

#include "stacklet/Stacklet.h"

#include <QColor>
#include <QRect>

#include <functional>

class QKeyEvent;
class QPainter;

namespace stacklet {

class KeyboardFocus {
public:
    // `click` sends a left press and release at a surface point through the
    // container's mouse path; `repaint` schedules a repaint of a logical
    // rectangle of the container.
    KeyboardFocus(std::function<void(const QRect&)> repaint, std::function<Stacklet*()> hosted,
                  std::function<void(Point)> click);

    // True when the key was taken.
    bool keyPress(const QKeyEvent& event);
    void focusIn(Qt::FocusReason reason);
    void focusOut();
    // A mouse press hides the indicator until the keyboard is used again.
    void mousePressed();
    // Paints the indicator, if shown, in `color` (the palette's window text).
    void paintIndicator(QPainter& painter, const QColor& color);
    [[nodiscard]] bool indicatorShown() const { return m_shown; }

    // For assistive technology: the same clicks a key or a person makes.
    [[nodiscard]] int32_t focusedItem();
    void focusItem(int32_t item);
    void clickItem(int32_t item);
    void clickHeader(int32_t group);
    void clickArrow(view::ArrowKind kind);

    // Called after the focused item or the current group may have changed.
    void setFocusMoved(std::function<void()> moved) { m_moved = std::move(moved); }

private:
    void runClicks();
    void showIndicator(bool shown);
    [[nodiscard]] QRect indicatorRect();

    std::function<void(const QRect&)> m_repaint;
    std::function<Stacklet*()> m_hosted;
    std::function<void(Point)> m_click;
    std::function<void()> m_moved;
    KeyboardNavigation m_navigation;
    bool m_shown{false};
    // Where the indicator was last painted, for its removal.
    QRect m_painted;
};

} // namespace stacklet
