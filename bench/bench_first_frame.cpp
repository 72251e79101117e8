// A whole program to its first frame, against the same program with Qt's
// QToolBox, in the same run:
//
//   FirstFrame/form:6x10/200x700/vs:QToolBox   from the exec of a program that
//       shows a StackletWidget loaded from a form of 6 groups of 10 items
//       (captions and 32 × 32 PNG icons) to its first frame flushed, against
//       a program showing a QToolBox of the same pages, icons (decoded from
//       the same PNG files) and captions; ours_rss_kib and baseline_rss_kib:
//       each one's resident memory at that frame
//
// Each sample is a fresh process of each (the first in a process pays for
// loading and relocating its libraries, opening fonts, faulting in memory),
// on the platform of the run: an X server under scripts/bench when Xvfb is
// there, else offscreen.
//
//   bench_first_frame --inputs FOLDER   writes the form (FOLDER/menu.json)
//       and the PNG files there and exits, to run or profile the two
//       programs by hand

#include "BenchMenus.h"
#include "ChildProcess.h"
#include "PairedRun.h"

#include "host/common/ControlForms.h"
#include "host/headless/HeadlessContainer.h"
#include "persist/FormFile.h"
#include "stacklet/platform/PngWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace stacklet {
namespace {

constexpr int Width = 200;
constexpr int Height = 700;

// The form and the PNG files both programs show, in a folder of their own.
class Inputs {
public:
    // In a new temporary folder, removed with the inputs.
    Inputs() : Inputs(temporaryFolder(), true) {}
    // In `folder`, which stays.
    Inputs(std::string folder, bool removed) : m_folder(std::move(folder)), m_removed(removed)
    {
        HeadlessContainer host;
        host.newControl();
        host.size(Width, Height);
        bench::fillMenus(*host.control(), [&](Stacklet& control, int g, int i) {
            Image32 image;
            image.width = image.height = 32;
            for (int p = 0; p < 32 * 32; ++p)
                image.pixels.push_back(0xFF000000u | uint32_t((p * 7 + (g * 10 + i) * 31) & 0xFFFFFF));
            const std::vector<uint8_t> png = encodePng(image).value();
            const std::string file = m_folder + "/" + std::to_string(g) + "-" + std::to_string(i) + ".png";
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                        std::streamsize(png.size()));
            control.setMenuItemCaption("Item " + std::to_string(i));
            control.setMenuItemIcon(loadPictureFromBytes(png, file).value());
        });
        Form form;
        form.controls.push_back(recordOf(*host.control(), "Stacklet1"));
        std::ofstream(formFile(), std::ios::binary) << formatForm(form);
    }
    ~Inputs()
    {
        std::error_code ignored;
        if (m_removed)
            std::filesystem::remove_all(m_folder, ignored);
    }
    Inputs(const Inputs&) = delete;
    Inputs& operator=(const Inputs&) = delete;

    [[nodiscard]] const std::string& folder() const { return m_folder; }
    [[nodiscard]] std::string formFile() const { return m_folder + "/menu.json"; }

private:
    static std::string temporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "stacklet-first-frame-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        return pattern;
    }

    std::string m_folder;
    bool m_removed;
};

void firstFrameVsToolBox(benchmark::State& state)
{
    const std::string ours = (bench::programFolder() / "stacklet_first_frame").string();
    const std::string baseline = (bench::programFolder() / "toolbox_first_frame").string();
    double oursSeconds = 0;
    double baselineSeconds = 0;
    double oursKib = 0;
    double baselineKib = 0;
    try {
        const Inputs inputs;
        const std::vector<std::string> toolBoxArguments{inputs.folder(), std::to_string(Width),
                                                        std::to_string(Height), std::to_string(bench::Groups),
                                                        std::to_string(bench::Items)};
        auto secondsToFrame = [](const bench::ChildRun& run) {
            return (bench::reported(run, "first_frame_ns") - double(run.startedNs)) * 1e-9;
        };
        for (auto _ : state) {
            const bench::ChildRun our = bench::runChild(ours, {inputs.formFile()});
            const bench::ChildRun their = bench::runChild(baseline, toolBoxArguments);
            oursSeconds += secondsToFrame(our);
            baselineSeconds += secondsToFrame(their);
            oursKib += bench::reported(our, "rss_kib");
            baselineKib += bench::reported(their, "rss_kib");
            state.SetIterationTime(secondsToFrame(our));
        }
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    bench::reportPaired(state, 1, oursSeconds, baselineSeconds);
    state.counters["ours_rss_kib"] = oursKib / double(state.iterations());
    state.counters["baseline_rss_kib"] = baselineKib / double(state.iterations());
}

// Each sample is two processes of a few tens of milliseconds.
BENCHMARK(firstFrameVsToolBox)
    ->Name("FirstFrame/form:6x10/200x700/vs:QToolBox")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace stacklet

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--inputs") {
        std::filesystem::create_directories(argv[2]);
        const stacklet::Inputs inputs(argv[2], false);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
