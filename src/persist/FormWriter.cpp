// Writing a form: each bag value as its JSON counterpart, then the text
// through an atomic replace.

#include "platform/files/AtomicFile.h"
#include "persist/Base64.h"
#include "persist/FormFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <exception>

namespace stacklet {

namespace {

using Json = nlohmann::ordered_json;

// Whole values up to 2^53 are exact as integers, and read back as Long when
// they fit in 32 bits.
constexpr double LargestExactWhole = 9007199254740992.0;

Json numberJson(double value)
{
    if (!std::isfinite(value))
        return nullptr;
    if (std::trunc(value) == value && std::fabs(value) <= LargestExactWhole)
        return int64_t(value);
    return value;
}

// A Single as the Double of its shortest decimal text, so that 0.1f is
// written as 0.1 rather than 0.100000001490116; it reads back as the same Single.
double shortestDouble(float value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = value;
    std::from_chars(buffer, written.ptr, widened);
    return widened;
}

Json pictureJson(const Picture& picture)
{
    const PictureObject* object = picture.object();
    if (!object || object->format() == PictureFormat::None)
        return nullptr;
    return Json{{"picture", formatName(object->format())}, {"base64", base64::encode(object->bytes())}};
}

Json valueJson(const Variant& value)
{
    switch (value.type()) {
    case VarType::Boolean:
        return *value.get<bool>();
    case VarType::Integer:
        return *value.get<int16_t>();
    case VarType::Long:
        return *value.get<int32_t>();
    case VarType::Single:
        return numberJson(shortestDouble(*value.get<float>()));
    case VarType::Double:
        return numberJson(*value.get<double>());
    case VarType::String:
        return *value.get<std::string>();
    case VarType::Picture:
        return pictureJson(*value.get<Picture>());
    case VarType::Empty:
    case VarType::Object:
        break;
    }
    return nullptr;
}

Json controlJson(const FormControlRecord& control)
{
    Json properties = Json::object();
    for (const auto& [key, value] : control.properties.entries())
        properties[key] = valueJson(value);
    return Json{{"name", control.name},
                {"class", control.className},
                {"width", control.width},
                {"height", control.height},
                {"properties", std::move(properties)}};
}

} // namespace

std::string formatForm(const Form& form)
{
    try {
        Json controls = Json::array();
        for (const FormControlRecord& control : form.controls)
            controls.push_back(controlJson(control));
        const Json root{{"format", "stacklet-form"}, {"version", 1}, {"controls", std::move(controls)}};
        return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    } catch (const std::exception&) {
        // Only running out of memory gets here (broken UTF-8 is replaced, not thrown).
        return {};
    }
}

Status writeForm(const Form& form, const std::string& path)
{
    const std::string text = formatForm(form);
    if (text.empty())
        return Error{path + ": cannot format the form (out of memory)"};
    return replaceFileAtomically(path, text);
}

} // namespace stacklet
