/*
 * Turns keys and requests from assistive technology into clicks at surface points, and keeps the
 * focus indicator in step with the focused item. The navigation decides which clicks are needed,
 * and runClicks sends them one at a time through the container's callback, then refreshes the
 * indicator and reports the move. The control is asked for again at each use rather than stored,
 * since a click may replace it.
 */
#include "host/common/qt/KeyboardFocus.h"

#include "host/common/qt/QtText.h"

#include <QKeyEvent>
#include <QPainter>

#include <optional>

namespace stacklet {

namespace {

std::optional<NavigationKey> navigationKey(const QKeyEvent& event)
{
    // Keypad keys carry this modifier, and the exact comparisons below would otherwise turn them
    // away.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_PageDown:
        case Qt::Key_Down:
            return NavigationKey::NextGroup;
        case Qt::Key_PageUp:
        case Qt::Key_Up:
            return NavigationKey::PreviousGroup;
        default:
            return std::nullopt;
        }
    }
    // Shift passes so that capital letters still count; Shift+Down therefore acts as plain Down.
    // Alt and Meta combinations are left to others.
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Up:
        return NavigationKey::Up;
    case Qt::Key_Down:
        return NavigationKey::Down;
    case Qt::Key_Home:
        return NavigationKey::Home;
    case Qt::Key_End:
        return NavigationKey::End;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return NavigationKey::Activate;
    default:
        break;
    }
    // One UTF-16 unit only, so a character made of a surrogate pair is not taken as a letter.
    const QString text = event.text();
    if (text.size() == 1 && text[0].isLetterOrNumber())
        return NavigationKey::Letter;
    return std::nullopt;
}

} // namespace

KeyboardFocus::KeyboardFocus(std::function<void(const QRect&)> repaint, std::function<Stacklet*()> hosted,
                             std::function<void(Point)> click)
    : m_repaint(std::move(repaint)), m_hosted(std::move(hosted)), m_click(std::move(click))
{
}

bool KeyboardFocus::keyPress(const QKeyEvent& event)
{
    Stacklet* control = m_hosted();
    const std::optional<NavigationKey> key = navigationKey(event);
    if (!control || !key)
        return false;
    const char32_t letter = *key == NavigationKey::Letter ? char32_t(event.text()[0].unicode()) : 0;
    // The indicator appears even if the key leads to no click, and the key counts as taken either
    // way.
    showIndicator(true);
    if (m_navigation.press(*control, *key, letter))
        runClicks();
    return true;
}

void KeyboardFocus::runClicks()
{
    // The navigation ends each key after a bounded number of clicks.
    for (;;) {
        // Fetched anew each round: the click before may have run handlers that released or
        // replaced the control, and a null one ends the loop.
        Stacklet* control = m_hosted();
        const std::optional<Point> at = control ? m_navigation.nextClick(*control) : std::nullopt;
        if (!at)
            break;
        m_click(*at);
    }
    // The flag stays as it is; the call is for the rectangle, which the clicks may have moved.
    showIndicator(m_shown);
    if (m_moved)
        m_moved();
}

void KeyboardFocus::focusIn(Qt::FocusReason reason)
{
    showIndicator(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                  reason == Qt::ShortcutFocusReason);
    if (m_moved)
        m_moved();
}

void KeyboardFocus::focusOut()
{
    showIndicator(false);
}

void KeyboardFocus::mousePressed()
{
    showIndicator(false);
}

int32_t KeyboardFocus::focusedItem()
{
    Stacklet* control = m_hosted();
    return control ? m_navigation.focusedItem(*control) : 0;
}

void KeyboardFocus::focusItem(int32_t item)
{
    if (Stacklet* control = m_hosted()) {
        m_navigation.focusItem(*control, item);
        runClicks();
    }
}

void KeyboardFocus::clickItem(int32_t item)
{
    if (Stacklet* control = m_hosted()) {
        m_navigation.focusItem(*control, item);
        m_navigation.activate(*control);
        runClicks();
    }
}

void KeyboardFocus::clickHeader(int32_t group)
{
    if (Stacklet* control = m_hosted()) {
        m_navigation.pressHeader(*control, group);
        runClicks();
    }
}

void KeyboardFocus::clickArrow(view::ArrowKind kind)
{
    Stacklet* control = m_hosted();
    if (!control)
        return;
    const view::ArrowView arrow = view::arrow(*control, kind);
    if (!arrow.displayed)
        return;
    // This click bypasses the navigation and runClicks, so the move is reported here. The point is
    // the arrow's middle: edges at 100 and 116 give 108.
    m_click(Point{(arrow.rect.left + arrow.rect.right) / 2, (arrow.rect.top + arrow.rect.bottom) / 2});
    if (m_moved)
        m_moved();
}

QRect KeyboardFocus::indicatorRect()
{
    Stacklet* control = m_hosted();
    if (!control || !m_shown)
        return {};
    const int32_t focused = m_navigation.focusedItem(*control);
    const std::optional<view::ItemView> item = view::item(*control, focused);
    if (!item || !item->painted)
        return {};
    return toQRect(item->hitRect);
}

// Compares with what was last painted, not last requested, and repaints both places so the old
// frame goes as the new one appears. m_painted is left for paintIndicator to update.
void KeyboardFocus::showIndicator(bool shown)
{
    m_shown = shown;
    const QRect now = indicatorRect();
    if (now != m_painted) {
        m_repaint(m_painted);
        m_repaint(now);
    }
}

void KeyboardFocus::paintIndicator(QPainter& painter, const QColor& color)
{
    // Recorded even when empty, so that a hidden indicator is known to need no removal.
    m_painted = indicatorRect();
    if (m_painted.isEmpty())
        return;
    painter.save();
    QPen pen(color, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height. Shrunk by one, a 32
    // by 32 area is framed within its own 32 pixels, inside what showIndicator repaints.
    painter.drawRect(m_painted.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace stacklet
