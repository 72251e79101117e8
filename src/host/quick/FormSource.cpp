#include "host/quick/FormSource.h"

#include "host/common/qt/QtText.h"

#include <QFile>
#include <QFileInfo>

namespace stacklet {

namespace {

bool isResource(const QString& file)
{
    return file.startsWith(QStringLiteral(":/"));
}

// A resource's text, refused past the size a form may have.
Result<Form> readResourceForm(const QString& file)
{
    const std::string name = toUtf8(file);
    QFile resource(file);
    if (!resource.exists())
        return Error{name + ": no such resource"};
    if (size_t(resource.size()) > MaxFormBytes)
        return Error{name + ": " + std::to_string(resource.size()) + " bytes is over the limit of " +
                     std::to_string(MaxFormBytes)};
    if (!resource.open(QIODevice::ReadOnly))
        return Error{name + ": " + toUtf8(resource.errorString())};
    const QByteArray text = resource.readAll();
    return parseForm(std::string_view(text.constData(), size_t(text.size())), name);
}

} // namespace

Result<FormSource> readFormSource(const QString& file)
{
    const std::string name = toUtf8(file);
    Result<Form> form = isResource(file) ? readResourceForm(file) : readForm(name);
    if (!form)
        return Error{form.error()};
    Result<const FormControlRecord*> record = requireControlRecord(form.value(), name);
    if (!record)
        return Error{record.error()};
    QString folder = isResource(file) ? file.left(file.lastIndexOf(u'/') + 1) : QFileInfo(file).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return FormSource{*record.value(), std::move(form.value().warnings), toUtf8(folder)};
}

} // namespace stacklet
