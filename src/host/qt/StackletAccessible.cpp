/*
 * Connects StackletWidget to Qt's accessibility. A factory registered once gives Qt a pane
 * interface for the widget, and that interface answers the shared menu code's questions about
 * control, window, focus and keyboard. The answers are looked up in the widget at each call, so a
 * replaced control needs no new interface. Changes go the other way, through
 * announceAccessibleChanges.
 */
#include "host/qt/StackletAccessible.h"

#include "host/common/qt/MenuAccessible.h"
#include "host/qt/StackletWidget_p.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace stacklet {

namespace {

// The widget's own interface: a pane whose children are the control's parts.
class WidgetAccessible final : public MenuAccessibleRoot<QAccessibleWidget> {
public:
    explicit WidgetAccessible(StackletWidget* widget)
        : MenuAccessibleRoot(widget, QAccessible::Pane), m_widget(widget)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // Only an empty name is replaced, so one set with setAccessibleName wins over the
        // control's.
        if (t == QAccessible::Name && text.isEmpty() && m_widget)
            text = QString::fromStdString(m_widget->controlName());
        return text;
    }

    // AccessibleHost.
    Stacklet* accessibleControl() const override { return m_widget ? m_widget->control() : nullptr; }
    QWindow* accessibleWindow() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QPoint accessibleToGlobal(QPoint logical) const override
    {
        return m_widget ? m_widget->mapToGlobal(logical) : logical;
    }
    bool accessibleHasFocus() const override { return m_widget && m_widget->hasFocus(); }
    KeyboardFocus* accessibleKeyboard() const override
    {
        return m_widget ? &StackletWidgetPrivate::of(*m_widget).m_keyboard : nullptr;
    }

private:
    // Turns null when the widget is destroyed, hence the test in each accessor.
    QPointer<StackletWidget> m_widget;
};

WidgetAccessible* rootOf(StackletWidget* widget)
{
    // Qt caches the interface per object, so repeated calls reach the same parts.
    return widget ? static_cast<WidgetAccessible*>(QAccessible::queryAccessibleInterface(widget)) : nullptr;
}

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Null lets Qt go on to its other factories.
    if (className == QLatin1String(StackletWidget::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new WidgetAccessible(static_cast<StackletWidget*>(object));
    return nullptr;
}

} // namespace

void installStackletAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void announceAccessibleChanges(StackletWidget& widget)
{
    // Tested first, because the query in rootOf would create an interface even with nobody
    // listening.
    if (!QAccessible::isActive() || !widget.control())
        return;
    if (WidgetAccessible* root = rootOf(&widget))
        root->parts().announceChanges();
}

} // namespace stacklet
