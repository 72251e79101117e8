// The widget's forms, its late-bound interface and the hosted control's
// state, as the public header gives them.

#include "stacklet/qt/StackletWidget.h"

#include "host/qt/QtConversions.h"
#include "host/common/qt/QtResources.h"
#include "host/qt/StackletWidget_p.h"

namespace stacklet {

namespace {

// Lets a caller report and return in one statement. The error text is optional, and on success the
// caller's string is left untouched.
bool failed(QString* error, const std::string& message)
{
    if (error)
        *error = toQString(message);
    return false;
}

// What dispatch() gives when the control's class cannot be created: every
// name is unknown.
class NoControl final : public Dispatch {
public:
    [[nodiscard]] std::optional<DispId> idOfName(std::string_view) const override { return std::nullopt; }
    // Answers UnknownName whatever the id, and leaves the result argument unwritten.
    DispStatus invoke(DispId, InvokeKind, std::span<const Variant>, Variant*) override { return DispStatus::UnknownName; }
};

} // namespace

bool StackletWidget::loadForm(const QString& file, QString* error)
{
    const std::string path = file.toStdString();
    // Resource paths exist only inside Qt, so plain file reading cannot open them.
    Result<Form> form = isQtResource(file) ? readResourceForm(file) : readForm(path);
    if (!form)
        return failed(error, form.error());
    // The record comes back as a pointer, so form is kept whole until loadControl has read it; its
    // warnings are moved out only after that.
    Result<const FormControlRecord*> record = requireControlRecord(form.value(), path);
    if (!record)
        return failed(error, record.error());
    // Set before reading: the control starts its downloads while it reads.
    setBaseAddress(toUtf8(folderAddress(file)));
    if (Status loaded = loadControl(*record.value()); !loaded)
        return failed(error, path + ": " + loaded.error());
    d->m_formWarnings = std::move(form.value().warnings);
    return true;
}

bool StackletWidget::saveForm(const QString& file, QString* error)
{
    // This reference keeps the control alive while it is read, even if the widget lets go of it
    // meanwhile.
    const std::shared_ptr<Stacklet> control = d->m_control;
    const std::string path = file.toStdString();
    if (!control)
        return failed(error, path + ": the widget hosts no control to save");
    Form form;
    form.controls.push_back(recordOf(*control, d->m_controlName));
    if (Status written = writeForm(form, path); !written)
        return failed(error, written.error());
    return true;
}

QStringList StackletWidget::formWarnings() const
{
    QStringList warnings;
    for (const std::string& warning : d->m_formWarnings)
        warnings.append(toQString(warning));
    return warnings;
}

// Null without a control. The pointer does not keep the control alive, so hold sharedControl()
// across calls that may run slots or a message box.
Stacklet* StackletWidget::control() const
{
    return d->m_control.get();
}

std::shared_ptr<Stacklet> StackletWidget::sharedControl() const
{
    return d->m_control;
}

// Unlike control(), this creates a control when none is hosted, and it gives a usable reference
// even if that fails. The local pointer ends with the call, so the reference lasts only while the
// control stays hosted or is held through sharedControl().
Dispatch& StackletWidget::dispatch()
{
    if (const std::shared_ptr<Stacklet> control = d->ensureControl())
        return *control;
    // Static because a reference to it is returned; it has no state, so all widgets can share it.
    static NoControl none;
    return none;
}

const std::string& StackletWidget::controlName() const
{
    return d->m_controlName;
}

// The setting lives in the extender object that extender() hands out, so it can be read and set
// with no control hosted.
bool StackletWidget::storesPictures() const
{
    return d->m_site.extenderObject().storesPictures();
}

void StackletWidget::setStoresPictures(bool stores)
{
    d->m_site.extenderObject().setStoresPictures(stores);
}

Dispatch* StackletWidget::extender()
{
    return &d->m_site.extenderObject();
}

// Call this before loadControl when the record has relative picture addresses, as loadForm does.
void StackletWidget::setBaseAddress(std::string base)
{
    d->m_site.sites().setBaseAddress(std::move(base));
}

size_t StackletWidget::pendingReads() const
{
    return d->m_site.sites().pending();
}

const SystemColors& StackletWidget::colors() const
{
    return d->colors();
}

bool StackletWidget::followsPalette() const
{
    return d->followsPalette();
}

} // namespace stacklet
