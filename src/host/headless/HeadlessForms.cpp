/*
 * Carries a control between a form file and a headless container, and writes a surface as PNG.
 * Each function stops at its first error and returns it as text, in places with the path put in
 * front.
 */
#include "host/headless/HeadlessForms.h"

#include "host/common/ControlForms.h"

#include "platform/files/AtomicFile.h"
#include "stacklet/platform/PngWriter.h"
#include "stacklet/platform/Surface.h"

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
    // A path that cannot be made absolute gives an empty base. Otherwise the folder ends in a
    // slash, so that a relative name can follow it directly.
    container.setBaseAddress(error ? std::string() : folder.string() + "/");
    if (Status fits = checkScaledSize(record.value()->width, record.value()->height, container.deviceScale()); !fits)
        return Error{path + ": " + fits.error()};
    // The checks above come first because loadControl releases the hosted control before it
    // creates the new one.
    if (Status loaded = container.loadControl(*record.value()); !loaded)
        return Error{loaded.error()};
    return std::move(form.value().warnings);
}

Status checkControlSize(int32_t width, int32_t height, int32_t scale)
{
    if (width < 1 || width > MaxControlSide || height < 1 || height > MaxControlSide)
        return Error{"the size " + std::to_string(width) + " x " + std::to_string(height) + " is out of range (1 to " +
                     std::to_string(MaxControlSide) + " pixels a side)"};
    return checkScaledSize(width, height, scale);
}

Status checkScaledSize(int32_t width, int32_t height, int32_t scale)
{
    // Widened before multiplying: 2,000,000,000 at scale 2 is 4,000,000,000, too large for int32.
    // There is no lower bound here, so 0 passes; checkControlSize tests for that itself.
    const int64_t deviceWidth = int64_t(width) * scale;
    const int64_t deviceHeight = int64_t(height) * scale;
    if (deviceWidth <= Surface::MaxSide && deviceHeight <= Surface::MaxSide)
        return {};
    return Error{"the size " + std::to_string(width) + " x " + std::to_string(height) + " at scale " +
                 std::to_string(scale) + " is " + std::to_string(deviceWidth) + " x " + std::to_string(deviceHeight) +
                 " device pixels, over the " + std::to_string(Surface::MaxSide) + " a surface takes a side"};
}

Status savePng(const Surface& surface, const std::string& path)
{
    // Encoded in memory first, so a failed encoding leaves the file at `path` untouched.
    Result<std::vector<uint8_t>> png = encodePng(surface);
    if (!png)
        return Error{path + ": " + png.error()};
    const std::vector<uint8_t>& bytes = png.value();
    // The length is passed along because PNG data contains zero bytes.
    return replaceFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Status saveForm(HeadlessContainer& container, const std::string& path)
{
    Form form;
    // Needs a hosted control, as the pointer is dereferenced untested.
    form.controls.push_back(recordOf(*container.control(), container.controlName()));
    return writeForm(form, path);
}

} // namespace stacklet
