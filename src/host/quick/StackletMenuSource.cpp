// The item's `source`, a form file whose first control the item hosts, and
// its `form`, the hosted control's content as the text of such a file.

#include "stacklet/quick/StackletMenu.h"

#include "host/common/ControlFormText.h"
#include "host/common/qt/QtResources.h"
#include "host/common/qt/QtText.h"
#include "host/quick/FormSource.h"
#include "host/quick/StackletMenu_p.h"

#include <QQmlContext>
#include <QQmlFile>
#include <QQmlInfo>

namespace stacklet {

QUrl StackletMenu::source() const
{
    return d->m_source;
}

void StackletMenu::setSource(const QUrl& source)
{
    if (source == d->m_source)
        return;
    d->m_source = source;
    emit sourceChanged();
    d->loadSource();
}

QStringList StackletMenu::formWarnings() const
{
    QStringList warnings;
    for (const std::string& warning : d->m_formWarnings)
        warnings.append(toQString(warning));
    return warnings;
}

void StackletMenuPrivate::setFormWarnings(std::vector<std::string> warnings)
{
    for (const std::string& warning : warnings)
        qmlWarning(&q) << toQString(warning);
    m_formWarnings = std::move(warnings);
    emit q.formWarningsChanged();
}

void StackletMenuPrivate::loadSource()
{
    if (m_source.isEmpty())
        return;
    // Relative to the QML file that set it, as QML's own sources are.
    const QQmlContext* context = qmlContext(&q);
    const QUrl resolved = context ? context->resolvedUrl(m_source) : m_source;
    const QString file = QQmlFile::urlToLocalFileOrQrc(resolved);
    if (file.isEmpty()) {
        setFormWarnings({toUtf8(resolved.toString()) + ": only local files and Qt resources are read as forms"});
        return;
    }
    Result<FormSource> form = readFormSource(file);
    if (!form) {
        setFormWarnings({form.error()});
        return;
    }
    // Set before reading: the control starts its downloads while it reads.
    m_sites.setBaseAddress(form.value().base);
    hostRecord(form.value().record, std::move(form.value().warnings), toUtf8(file));
}

void StackletMenuPrivate::hostRecord(const FormControlRecord& record, std::vector<std::string> warnings,
                                     const std::string& origin)
{
    const Status loaded =
        host(record.className, record.name, QSize(record.width, record.height),
             [&record](Stacklet& control) { control.UserControl_ReadProperties(record.properties); });
    if (!loaded) {
        setFormWarnings({origin + ": " + loaded.error()});
        return;
    }
    fitControlToItem();
    setFormWarnings(std::move(warnings));
    emit q.formChanged();
}

QString StackletMenu::form() const
{
    const std::shared_ptr<Stacklet> control = d->m_control;
    return control ? toQString(formTextOf(*control, d->m_controlName)) : QString();
}

void StackletMenu::setForm(const QString& text)
{
    // Messages name the text by the item's object name.
    const std::string origin = toUtf8(objectName().isEmpty() ? QStringLiteral("form") : objectName() + QStringLiteral(".form"));
    Result<ControlFormText> parsed = parseControlForm(toUtf8(text), origin);
    if (!parsed) {
        d->setFormWarnings({parsed.error()});
        return;
    }
    d->hostRecord(parsed.value().record, std::move(parsed.value().warnings), origin);
}

} // namespace stacklet
