// The form file of a full menu — 6 groups of 10 items with 32 × 32 PNG
// icons — written and read, each against the JSON library's own work on the
// same text in the same run:
//
//   FormWrite/6x10/vs:json_dump    WriteProperties, then the form's JSON text,
//                                  against dumping the parsed document again
//   FormRead/6x10/vs:json_parse    the whole read of the text into the form
//                                  description (parseForm: every check, the
//                                  pictures' bytes decoded from base64),
//                                  against nlohmann::json::parse of it
//   FormLoad/6x10/vs:json_parse    parseForm, then ReadProperties into a fresh
//                                  control (its PNG icons decoded) and the
//                                  first paint read, against the same parse

#include "BenchMenus.h"
#include "PairedRun.h"
#include "Presented.h"

#include "host/common/ControlForms.h"
#include "host/headless/HeadlessContainer.h"
#include "persist/FormFile.h"
#include "stacklet/platform/PngWriter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace stacklet {
namespace {

using bench::runPaired;

Picture pngIcon(int seed)
{
    Image32 image;
    image.width = image.height = 32;
    for (int i = 0; i < 32 * 32; ++i)
        image.pixels.push_back(0xFF000000u | uint32_t((i * 7 + seed * 31) & 0xFFFFFF));
    return std::move(loadPictureFromBytes(encodePng(image).value(), "icon").value());
}

std::unique_ptr<HeadlessContainer> fullMenu()
{
    auto host = std::make_unique<HeadlessContainer>();
    host->newControl();
    host->size(200, 700);
    bench::fillMenus(*host->control(), [](Stacklet& control, int g, int i) {
        control.setMenuItemCaption("Item " + std::to_string(g) + "." + std::to_string(i));
        control.setMenuItemKey("key" + std::to_string(i));
        control.setMenuItemIcon(pngIcon(g * 10 + i));
    });
    return host;
}

std::string formText(Stacklet& control)
{
    Form form;
    form.controls.push_back(recordOf(control, "Stacklet1"));
    return formatForm(form);
}

void formWrite(benchmark::State& state)
{
    auto host = fullMenu();
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(formText(*host->control()));
    runPaired(
        state, 1, [&] { benchmark::DoNotOptimize(formText(*host->control())); },
        [&] { benchmark::DoNotOptimize(document.dump(2)); });
    state.counters["bytes"] = double(formText(*host->control()).size());
}

void formRead(benchmark::State& state)
{
    auto host = fullMenu();
    const std::string text = formText(*host->control());
    runPaired(
        state, 1, [&] { benchmark::DoNotOptimize(parseForm(text, "bench")); },
        [&] { benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text)); });
    state.counters["bytes"] = double(text.size());
}

void formLoad(benchmark::State& state)
{
    auto host = fullMenu();
    const std::string text = formText(*host->control());
    HeadlessContainer reader;
    runPaired(
        state, 1,
        [&] {
            Result<Form> form = parseForm(text, "bench");
            (void)reader.loadControl(form.value().controls.front());
            reader.expose();
            bench::present(*reader.control());
        },
        [&] { benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text)); });
}

const bool registered = [] {
    benchmark::RegisterBenchmark("FormWrite/6x10/vs:json_dump", formWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FormRead/6x10/vs:json_parse", formRead)->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FormLoad/6x10/vs:json_parse", formLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
} // namespace stacklet
