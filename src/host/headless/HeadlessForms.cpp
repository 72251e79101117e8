#include "host/headless/HeadlessForms.h"

#include "host/common/ControlForms.h"

#include "platform/files/AtomicFile.h"
#include "stacklet/platform/PngWriter.h"

#include <filesystem>
#include <system_error>

namespace stacklet {

Result<std::vector<std::string>> loadForm(HeadlessContainer& container, const std::string& path)
{
    Result<Form> form = readForm(path);
    if (!form)
        return Error{form.error()};
    Result<const FormControlRecord*> record = requireControlRecord(form.value(), path);
    if (!record)
        return Error{record.error()};
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
    container.setBaseAddress(error ? std::string() : folder.string() + "/");
    if (Status loaded = container.loadControl(*record.value()); !loaded)
        return Error{loaded.error()};
    return std::move(form.value().warnings);
}

Status checkControlSize(int32_t width, int32_t height)
{
    if (width >= 1 && width <= MaxControlSide && height >= 1 && height <= MaxControlSide)
        return {};
    return Error{"the size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range (1 to " +
                 std::to_string(MaxControlSide) + " pixels a side)"};
}

Status savePng(const Surface& surface, const std::string& path)
{
    Result<std::vector<uint8_t>> png = encodePng(surface);
    if (!png)
        return Error{path + ": " + png.error()};
    const std::vector<uint8_t>& bytes = png.value();
    return replaceFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Status saveForm(HeadlessContainer& container, const std::string& path)
{
    Form form;
    form.controls.push_back(recordOf(*container.control(), container.controlName()));
    return writeForm(form, path);
}

} // namespace stacklet
