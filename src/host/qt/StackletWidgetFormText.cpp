// The widget's `form` property: the hosted control's whole content as the
// form file's text of one control, which Qt Designer stores in a .ui file and
// uic's code gives back to the widget.

#include "stacklet/qt/StackletWidget.h"

#include "host/common/ControlFormText.h"
#include "host/qt/QtConversions.h"
#include "host/qt/StackletWidget_p.h"

#include <QDebug>

namespace stacklet {

namespace {

// How messages name the text: the widget's object name and the property.
std::string originOf(const StackletWidget& widget)
{
    const QString name = widget.objectName();
    return toUtf8(name.isEmpty() ? QStringLiteral("form") : name + QStringLiteral(".form"));
}

void warnAll(const std::vector<std::string>& messages)
{
    for (const std::string& message : messages)
        qWarning().noquote() << toQString(message);
}

} // namespace

QString StackletWidget::form() const
{
    const std::shared_ptr<Stacklet> control = d->m_control;
    return control ? toQString(formTextOf(*control, d->m_controlName)) : QString();
}

void StackletWidget::setForm(const QString& text)
{
    std::string given = toUtf8(text);
    // uic's retranslateUi gives a translatable text again at every change of
    // language: the control it made keeps what was done with it since.
    if (d->m_control && d->m_formMade.lock() == d->m_control && given == d->m_formGiven)
        return;
    Result<ControlFormText> parsed = parseControlForm(given, originOf(*this));
    if (!parsed) {
        d->m_formWarnings = {parsed.error()};
        warnAll(d->m_formWarnings);
        return;
    }
    FormControlRecord& record = parsed.value().record;
    // The text is the content; where the widget lies is its geometry's, which
    // uic and Designer set before this property.
    if (testAttribute(Qt::WA_Resized) || record.width <= 0 || record.height <= 0) {
        const QSize kept = size().isEmpty() ? UnsizedControl : size();
        record.width = kept.width();
        record.height = kept.height();
    }
    if (Status loaded = loadControl(record); !loaded) {
        d->m_formWarnings = {originOf(*this) + ": " + loaded.error()};
        warnAll(d->m_formWarnings);
        return;
    }
    d->m_formWarnings = std::move(parsed.value().warnings);
    warnAll(d->m_formWarnings);
    d->m_formGiven = std::move(given);
    d->m_formMade = d->m_control;
}

} // namespace stacklet
