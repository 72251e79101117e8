#include "FormTools.h"

#include "FormLoading.h"
#include "StyleChoices.h"

#include "persist/FormFile.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Variant.h"

#include <iostream>
#include <optional>
#include <string>

namespace stacklet {

namespace {

constexpr int Failed = 1;
constexpr int UsageExit = 2;
// The size a new instance is saved with.
constexpr int32_t NewWidth = 120;
constexpr int32_t NewHeight = 300;

std::optional<int32_t> pixels(std::string_view text)
{
    int32_t value = 0;
    if (toLong(Variant(std::string(text)), value) != DispStatus::Ok || value < 1 || value > MaxControlSide)
        return std::nullopt;
    return value;
}

int fail(std::string_view command, const std::string& message)
{
    std::cerr << "stacklet " << command << ": " << message << '\n';
    return Failed;
}

} // namespace

int renderCommand(std::span<const std::string_view> args)
{
    constexpr std::string_view Usage =
        "usage: stacklet render FORM -o FILE.png [--size W H] [--theme NAME] [--smooth-text]\n";
    std::string form;
    std::string output;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    HeadlessContainer container;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (args[i] == "--size" && i + 2 < args.size()) {
            width = pixels(args[++i]);
            height = pixels(args[++i]);
            if (!width || !height) {
                std::cerr << "stacklet render: --size takes two numbers of pixels from 1 to 8192\n" << Usage;
                return UsageExit;
            }
        } else if (args[i] == "--theme" && i + 1 < args.size()) {
            if (Status chosen = chooseTheme(container, args[++i]); !chosen) {
                std::cerr << "stacklet render: " << chosen.error() << '\n' << Usage;
                return UsageExit;
            }
        } else if (args[i] == "--smooth-text") {
            container.setTextRendering(TextRendering::Smooth);
        } else if (form.empty() && !args[i].starts_with("-")) {
            form = args[i];
        } else {
            std::cerr << Usage;
            return UsageExit;
        }
    }
    if (form.empty() || output.empty()) {
        std::cerr << Usage;
        return UsageExit;
    }
    Result<std::vector<std::string>> warnings = loadForm(container, form);
    if (!warnings)
        return fail("render", warnings.error());
    reportWarnings(warnings.value());
    if (width)
        container.size(*width, *height);
    if (Status written = savePng(container.control()->picMenu().surface(), output); !written)
        return fail("render", written.error());
    return 0;
}

int newCommand(std::span<const std::string_view> args)
{
    if (args.size() != 1) {
        std::cerr << "usage: stacklet new FILE\n";
        return UsageExit;
    }
    HeadlessContainer container;
    container.newControl();
    container.size(NewWidth, NewHeight);
    if (Status saved = saveForm(container, std::string(args[0])); !saved)
        return fail("new", saved.error());
    return 0;
}

} // namespace stacklet
