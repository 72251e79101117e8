#include "host/qt/designer/DesignerForms.h"

#include "stacklet/qt/StackletWidget.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>
#include <QMetaProperty>
#include <QPointer>
#include <QUndoStack>

namespace stacklet {

namespace {

constexpr const char* FormProperty = "form";

QDesignerPropertySheetExtension* sheetOf(QDesignerFormEditorInterface* core, StackletWidget& widget)
{
    return core ? qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), &widget) : nullptr;
}

void markForm(QDesignerFormEditorInterface* core, StackletWidget& widget)
{
    QDesignerPropertySheetExtension* sheet = sheetOf(core, widget);
    if (!sheet)
        return;
    const QMetaObject* meta = widget.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const int index = sheet->indexOf(QString::fromLatin1(property.name()));
        if (index >= 0 && !property.isStored())
            sheet->setChanged(index, false);
    }
    const int form = sheet->indexOf(QString::fromLatin1(FormProperty));
    if (form >= 0)
        sheet->setChanged(form, true);
}

// Marks once after a run of changes: Designer sets a mark of its own after
// the property it writes, so the marks wait for the event loop.
class FormMarking final : public QObject {
public:
    FormMarking(QDesignerFormEditorInterface* core, StackletWidget& widget) : QObject(&widget), m_core(core), m_widget(&widget)
    {
        connect(&widget, &StackletWidget::controlPropertyChanged, this, [this] { schedule(); });
        schedule();
    }

private:
    void schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(this, [this] {
            m_pending = false;
            if (m_widget)
                markForm(m_core, *m_widget);
        }, Qt::QueuedConnection);
    }

    QPointer<QDesignerFormEditorInterface> m_core;
    QPointer<StackletWidget> m_widget;
    bool m_pending{false};
};

} // namespace

void storeContentAsForm(QDesignerFormEditorInterface* core, StackletWidget& widget)
{
    new FormMarking(core, widget);
}

void writeFormUndoably(StackletWidget& widget, const QString& text, const QString& description)
{
    QDesignerFormWindowInterface* window = QDesignerFormWindowInterface::findFormWindow(&widget);
    if (!window) {
        widget.setForm(text);
        return;
    }
    const QString before = widget.form();
    if (text == before)
        return;
    QVariant value = text;
    // The sheet's value is of a type of Designer's own that carries the
    // translatable flag; a plain text would reset it. The sheet reads its
    // text from the widget: holding the new text for a moment gives the
    // value to set, the flag kept. Nothing of that moment is shown.
    QDesignerPropertySheetExtension* sheet = sheetOf(window->core(), widget);
    if (const int index = sheet ? sheet->indexOf(QString::fromLatin1(FormProperty)) : -1; index >= 0) {
        widget.setUpdatesEnabled(false);
        widget.setForm(text);
        value = sheet->property(index);
        widget.setForm(before);
        widget.setUpdatesEnabled(true);
    }
    // A command of its own: Designer merges a property's commands that follow
    // one another into one, which would undo two editors' changes at once.
    window->commandHistory()->beginMacro(description);
    window->cursor()->setWidgetProperty(&widget, QString::fromLatin1(FormProperty), value);
    window->commandHistory()->endMacro();
}

} // namespace stacklet
