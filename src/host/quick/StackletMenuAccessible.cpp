/*
 * Presents the item to assistive tools as a focusable pane. Once the factory is installed, Qt
 * makes an ItemAccessible when the item's interface is first asked for; the shared
 * MenuAccessibleRoot can then reach the control, window, coordinates and keyboard through the
 * AccessibleHost overrides. Change announcements go through that same interface, looked up again
 * from the item.
 */
#include "host/quick/StackletMenuAccessible.h"

#include "host/common/qt/MenuAccessible.h"
#include "host/quick/StackletMenu_p.h"

#include <QAccessibleObject>
#include <QMetaType>
#include <QPointer>
#include <QQuickWindow>
#include <qqml.h>

#include <cmath>

namespace stacklet {

namespace {

class ItemAccessible final : public MenuAccessibleRoot<QAccessibleObject> {
public:
    explicit ItemAccessible(StackletMenu* item) : MenuAccessibleRoot(item), m_item(item) {}

    QAccessibleInterface* parent() const override
    {
        if (!m_item)
            return nullptr;
        if (QQuickItem* above = m_item->parentItem(); above && above != m_item->window()->contentItem())
            return QAccessible::queryAccessibleInterface(above);
        // An item placed directly on the window's content item names the window itself as parent.
        return m_item->window() ? QAccessible::queryAccessibleInterface(m_item->window()) : nullptr;
    }
    QWindow* window() const override { return accessibleWindow(); }
    QRect rect() const override
    {
        if (!m_item)
            return {};
        const QPoint at = m_item->mapToGlobal(QPointF(0, 0)).toPoint();
        // Rounded like ItemView::containerSize: 120.5 by 300.2 becomes 121 by 300.
        return QRect(at, QSize(int(std::lround(m_item->width())), int(std::lround(m_item->height()))));
    }
    QString text(QAccessible::Text t) const override
    {
        // The objectName wins; without one m_controlName serves. Other kinds of text stay empty.
        if (t == QAccessible::Name && m_item)
            return m_item->objectName().isEmpty() ? QString::fromStdString(StackletMenuPrivate::of(*m_item).m_controlName)
                                                  : m_item->objectName();
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Pane; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = accessibleHasFocus();
        state.invisible = !m_item || !m_item->isVisible();
        return state;
    }

    // AccessibleHost.
    Stacklet* accessibleControl() const override { return m_item ? m_item->control() : nullptr; }
    QWindow* accessibleWindow() const override { return m_item ? m_item->window() : nullptr; }
    QPoint accessibleToGlobal(QPoint logical) const override
    {
        return m_item ? m_item->mapToGlobal(QPointF(logical)).toPoint() : logical;
    }
    bool accessibleHasFocus() const override { return m_item && m_item->hasActiveFocus(); }
    KeyboardFocus* accessibleKeyboard() const override
    {
        return m_item ? &StackletMenuPrivate::of(*m_item).m_keyboard : nullptr;
    }

private:
    // Becomes null when the item is destroyed, since a client may still hold the interface; the
    // queries above then fall back instead of touching the item.
    QPointer<StackletMenu> m_item;
};

ItemAccessible* rootOf(StackletMenu* item)
{
    // The cast relies on the factory below being what answers for this class.
    return item ? static_cast<ItemAccessible*>(QAccessible::queryAccessibleInterface(item)) : nullptr;
}

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Qt asks again with each base class name, so a type derived from StackletMenu is matched too.
    if (className == QLatin1String(StackletMenu::staticMetaObject.className()) && object)
        return new ItemAccessible(static_cast<StackletMenu*>(object));
    return nullptr;
}

} // namespace

void installMenuAccessibility()
{
    // A static initialiser runs once, so constructing many items installs a single factory.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void showInAccessibilityTree(StackletMenu& item)
{
    // QtQuick registers the type of its Accessible attached property; making
    // the attached object marks the item (and its ancestors) accessible.
    const QMetaType attached = QMetaType::fromName("QQuickAccessibleAttached*");
    if (const QMetaObject* meta = attached.isValid() ? attached.metaObject() : nullptr)
        (void)qmlAttachedPropertiesObject(&item, qmlAttachedPropertiesFunction(&item, meta), true);
}

void announceMenuChanges(StackletMenu& item)
{
    // Tested first because this runs on every press and release, and rootOf would have Qt create
    // the interface if none exists.
    if (!QAccessible::isActive() || !item.control())
        return;
    if (ItemAccessible* root = rootOf(&item))
        root->parts().announceChanges();
}

} // namespace stacklet
