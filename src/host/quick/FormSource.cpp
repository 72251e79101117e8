/*
 * Loads a form from a Qt resource or from disk and picks out its control record, handing the first
 * failure up unchanged.
 */
#include "host/quick/FormSource.h"

#include "host/common/qt/QtResources.h"
#include "host/common/qt/QtText.h"

namespace stacklet {

Result<FormSource> readFormSource(const QString& file)
{
    const std::string name = toUtf8(file);
    Result<Form> form = isQtResource(file) ? readResourceForm(file) : readForm(name);
    if (!form)
        return Error{form.error()};
    Result<const FormControlRecord*> record = requireControlRecord(form.value(), name);
    if (!record)
        return Error{record.error()};
    // Only the warnings are moved; the record is copied.
    return FormSource{*record.value(), std::move(form.value().warnings), toUtf8(folderAddress(file))};
}

} // namespace stacklet
