// The control's painting and start-up against their baselines, each in the
// same run. Every timed span ends with the surface read as a window reads it
// (bench::present), so a repaint put off until then is paid inside the span
// that caused it; "watched" runs have a damage listener copying each change
// to a screen buffer, as the Qt widget repaints each one (bench::ScreenCopy).
// QToolBox is built and rendered once, offscreen, never shown: shown or not
// it renders the same pixels, and showing paints it once more.
//
//   FullPaint/6x10/200x700/no_erase/vs:memmove   a static Refresh of 6 groups
//                                         of 10 (it writes only what it draws)
//                                         against a memmove of every pixel it wrote
//   FullPaint/6x10/WxH/no_erase/vs:QToolBox  the same Refresh, watched by a
//                                         listener that copies nothing, against
//                                         rendering a QToolBox of 6 pages of 10
//                                         icon buttons at W × H
//   FullPaint/6x10/WxH/erase+paint/vs:QToolBox  the paint that writes every
//                                         pixel: Cls, then the static paint, watched
//   GroupSwitch/AtoB/WxH/watched/vs:memmove  the whole slide from group A to B
//                                         with every pass drawn for the listener,
//                                         and the new group's item paint
//   GroupSwitch/AtoB/WxH/unwatched/vs:memmove  the same with no listener: the
//                                         slide planned as copies of its end
//                                         (what a form reload or a test sees)
//   Startup/properties/6x10/WxH/warm/vs:QToolBox  create, size, 6 × 10 captions
//                                         and icons by properties, first paint,
//                                         against constructing and rendering the
//                                         QToolBox; again and again in one process
//                                         (pixel memory kept, font faces open);
//                                         surface_bytes: the pixel memory it holds
//   Startup/properties/6x10/200x700/cold/vs:QToolBox  the same, each the first
//                                         in a new process (this program run
//                                         again with --cold: only the start-up
//                                         itself is timed, inside the process)
//   Startup/form/6x10/WxH/warm/vs:QToolBox  parse the form, ReadProperties (its
//                                         PNG icons decoded), first paint, against
//                                         the QToolBox decoding the same PNG files,
//                                         constructing and rendering
//   Startup/form/6x10/200x700/cold/vs:QToolBox  the same, first in a new process
//   SetupCache/60x48px/full/vs:memmove    rebuilding the whole cache strip from
//                                         60 48 × 48 icons with alpha (box-filtered),
//                                         as when anything but cells changed
//
// vs:memmove replays every pixel the run wrote, once, as memmoves of rows.

#include "BenchMenus.h"
#include "ChildProcess.h"
#include "DamageReplay.h"
#include "PairedRun.h"
#include "Presented.h"

#include "control/StackletPrivate.h"
#include "host/common/ControlForms.h"
#include "host/headless/HeadlessContainer.h"
#include "persist/FormFile.h"
#include "render/Deferral.h"
#include "stacklet/platform/PngWriter.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace stacklet {
namespace {

using bench::DamageReplay;
using bench::present;
using bench::runPaired;
using bench::ScreenCopy;

using bench::Groups;
using bench::Items;
constexpr int Width = 200;
constexpr int Height = 700;

std::unique_ptr<HeadlessContainer> menuOf6x10(int width = Width, int height = Height)
{
    auto host = std::make_unique<HeadlessContainer>();
    host->newControl();
    host->size(width, height);
    bench::fillMenus(*host->control());
    host->expose();
    return host;
}

void fullPaintVsMemmove(benchmark::State& state)
{
    auto host = menuOf6x10();
    Stacklet& control = *host->control();
    DamageReplay replay;
    replay.record(control.picMenu().surface(), [&] { control.Refresh(); });
    runPaired(
        state, 1,
        [&] {
            control.Refresh();
            present(control);
        },
        [&] { replay.replay(); });
    state.counters["bytes"] = double(replay.bytes());
}

// QToolBox with the same content: 6 pages of 10 buttons with a 32 × 32 icon
// and a caption under it.
QIcon whiteIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::white);
    return QIcon(pixmap);
}

class ToolBoxMenu {
public:
    // `icon(g, i)` gives item i of group g its icon. Not shown: render()
    // draws the same pixels either way, and show() would paint it once more.
    template <typename IconOf>
    ToolBoxMenu(IconOf&& iconOf, int width, int height) : m_image(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        for (int g = 1; g <= Groups; ++g) {
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            for (int i = 1; i <= Items; ++i) {
                auto* button = new QToolButton;
                button->setIcon(iconOf(g, i));
                button->setIconSize(QSize(32, 32));
                button->setText(QString("Item%1").arg(i));
                button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                layout->addWidget(button);
            }
            m_toolBox.addItem(page, QString("Group %1").arg(g));
        }
        m_toolBox.resize(width, height);
    }

    void render() { m_toolBox.render(&m_image); }

private:
    QToolBox m_toolBox;
    QImage m_image;
};

void fullPaintVsToolBox(benchmark::State& state, bool erase, int width, int height)
{
    auto host = menuOf6x10(width, height);
    Stacklet& control = *host->control();
    // Watched, so that nothing is put off, but not copied anywhere: the
    // QToolBox renders into its image and presents nothing either.
    control.picMenu().surface().setDamageListener([](const Rect&) {});
    const QIcon icon = whiteIcon();
    ToolBoxMenu toolBox([&](int, int) { return icon; }, width, height);
    runPaired(
        state, 1,
        [&] {
            if (erase)
                control.picMenu().Cls();
            control.Refresh();
            present(control);
        },
        [&] { toolBox.render(); });
}

void groupSwitchVsMemmove(benchmark::State& state, int from, int to, int width, int height, bool watched)
{
    auto host = menuOf6x10(width, height);
    Stacklet& control = *host->control();
    control.setMenuCur(from);
    present(control);
    // Back untimed before each switch: the slide back is its own animation.
    bench::runPresented(
        state, control, watched ? bench::Watch::EveryPass : bench::Watch::None, [&] { control.setMenuCur(to); }, [&] { control.setMenuCur(from); });
}

Picture iconWithAlpha(int side)
{
    Image32 image;
    image.width = side;
    image.height = side;
    image.hasAlpha = true;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const uint32_t alpha = (x + y) % 3 == 0 ? 0 : 255;
            const uint32_t c = uint32_t(x * 255 / side) * alpha / 255;
            image.pixels.push_back(alpha << 24 | c << 16 | (alpha / 2) << 8 | (alpha - c));
        }
    auto bytes = encodePng(image);
    return std::move(loadPictureFromBytes(bytes.value(), "icon").value());
}

void setupCacheVsMemmove(benchmark::State& state)
{
    auto host = menuOf6x10();
    Stacklet& control = *host->control();
    const Picture icon = iconWithAlpha(48);
    for (int g = 1; g <= Groups; ++g) {
        control.setMenuCur(g);
        for (int i = 1; i <= Items; ++i) {
            control.setMenuItemCur(i);
            control.setMenuItemIcon(icon);
        }
    }
    // Without the shortcuts a rebuild draws everything: the case of a change
    // of colours, scale or size, which no cell update covers.
    Deferral::setShortcutsAllowed(false);
    DamageReplay replay;
    replay.record(privateOf(control).picCache().surface(), [&] { control.SetupCache(); });
    runPaired(
        state, 1,
        [&] {
            control.SetupCache();
            benchmark::DoNotOptimize(*privateOf(control).picCache().surface().row(0));
        },
        [&] { replay.replay(); });
    Deferral::setShortcutsAllowed(true);
    state.counters["bytes"] = double(replay.bytes());
}

// 32 × 32 opaque icons that differ per item, as PNG files.
std::vector<std::vector<uint8_t>> pngIcons()
{
    std::vector<std::vector<uint8_t>> files;
    for (int n = 0; n < Groups * Items; ++n) {
        Image32 image;
        image.width = image.height = 32;
        for (int i = 0; i < 32 * 32; ++i)
            image.pixels.push_back(0xFF000000u | uint32_t((i * 7 + n * 31) & 0xFFFFFF));
        files.push_back(encodePng(image).value());
    }
    return files;
}

// Create, size, 6 × 10 captions and icons by properties, first paint, shown.
std::unique_ptr<HeadlessContainer> startByProperties(const std::vector<Picture>& icons, int width, int height)
{
    auto host = std::make_unique<HeadlessContainer>();
    host->newControl();
    host->size(width, height);
    bench::fillMenus(*host->control(), [&](Stacklet& control, int g, int i) {
        control.setMenuItemCaption("Item" + std::to_string(i));
        control.setMenuItemIcon(icons[size_t((g - 1) * Items + i - 1)]);
    });
    host->expose();
    present(*host->control());
    return host;
}

// Parse the form, ReadProperties (decoding its PNG icons), first paint, shown.
void startFromForm(const std::string& text)
{
    HeadlessContainer host;
    Result<Form> parsed = parseForm(text, "bench");
    if (!parsed || !host.loadControl(parsed.value().controls.front()).ok())
        std::abort();
    host.expose();
    present(*host.control());
}

// The pixel memory a started control holds: its menu and cache surfaces.
double surfaceBytes(Stacklet& control)
{
    double bytes = 0;
    for (const Surface* surface : {&control.picMenu().surface(), &privateOf(control).picCache().surface()})
        bytes += double(surface->stride()) * surface->height() * sizeof(Pixel);
    return bytes;
}

std::vector<Picture> decodedIcons()
{
    std::vector<Picture> icons;
    for (const std::vector<uint8_t>& file : pngIcons())
        icons.push_back(std::move(loadPictureFromBytes(file, "icon").value()));
    return icons;
}

std::string formText(int width, int height)
{
    Form form;
    form.controls.push_back(recordOf(*startByProperties(decodedIcons(), width, height)->control(), "Stacklet1"));
    return formatForm(form);
}

// The QToolBox with the same icon on every button, constructed and rendered.
void toolBoxOfOneIcon(int width, int height)
{
    const QIcon icon = whiteIcon();
    ToolBoxMenu toolBox([&](int, int) { return icon; }, width, height);
    toolBox.render();
}

// The QToolBox decoding the PNG files, constructed and rendered.
void toolBoxFromPngs(const std::vector<std::vector<uint8_t>>& files, int width, int height)
{
    ToolBoxMenu toolBox(
        [&](int g, int i) {
            const std::vector<uint8_t>& file = files[size_t((g - 1) * Items + i - 1)];
            return QIcon(QPixmap::fromImage(QImage::fromData(file.data(), int(file.size()), "PNG")));
        },
        width, height);
    toolBox.render();
}

void startupByProperties(benchmark::State& state, int width, int height)
{
    const std::vector<Picture> icons = decodedIcons();
    runPaired(
        state, 1, [&] { benchmark::DoNotOptimize(startByProperties(icons, width, height)); },
        [&] { toolBoxOfOneIcon(width, height); });
    state.counters["surface_bytes"] = surfaceBytes(*startByProperties(icons, width, height)->control());
}

void startupFromForm(benchmark::State& state, int width, int height)
{
    const std::vector<std::vector<uint8_t>> files = pngIcons();
    const std::string text = formText(width, height);
    runPaired(
        state, 1, [&] { startFromForm(text); }, [&] { toolBoxFromPngs(files, width, height); });
}

// --cold KIND [FORM]: one start-up of KIND in this fresh process, after the
// application object and the inputs are made, printed as "startup_ns N".
int coldStartup(const std::string& kind, const std::string& formFile)
{
    const std::vector<std::vector<uint8_t>> files = pngIcons();
    std::vector<Picture> icons;
    std::string text;
    if (kind == "properties")
        icons = decodedIcons();
    if (kind == "form") {
        std::ifstream in(formFile, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    const int64_t start = bench::monotonicNs();
    if (kind == "properties")
        benchmark::DoNotOptimize(startByProperties(icons, Width, Height));
    else if (kind == "form")
        startFromForm(text);
    else if (kind == "toolbox")
        toolBoxOfOneIcon(Width, Height);
    else if (kind == "toolbox-png")
        toolBoxFromPngs(files, Width, Height);
    else
        return 2;
    std::printf("startup_ns %lld\n", static_cast<long long>(bench::monotonicNs() - start));
    return 0;
}

// Each iteration: ours in a new process, then the QToolBox in another.
void coldStartupVsToolBox(benchmark::State& state, const std::string& ours, const std::string& baseline)
{
    const std::string self = (bench::programFolder() / "bench_paint").string();
    const std::string formFile = (std::filesystem::temp_directory_path() / "stacklet-bench-cold-form.json").string();
    std::ofstream(formFile, std::ios::binary) << formText(Width, Height);
    double oursSeconds = 0;
    double baselineSeconds = 0;
    try {
        for (auto _ : state) {
            const double our = bench::reported(bench::runChild(self, {"--cold", ours, formFile}), "startup_ns") * 1e-9;
            baselineSeconds +=
                bench::reported(bench::runChild(self, {"--cold", baseline, formFile}), "startup_ns") * 1e-9;
            oursSeconds += our;
            state.SetIterationTime(our);
        }
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
    std::filesystem::remove(formFile);
    bench::reportPaired(state, 1, oursSeconds, baselineSeconds);
}

} // namespace
} // namespace stacklet

int main(int argc, char** argv)
{
    // Qt draws offscreen: the benchmark needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    using namespace stacklet;
    if (argc >= 3 && std::string(argv[1]) == "--cold")
        return coldStartup(argv[2], argc >= 4 ? argv[3] : "");
    benchmark::RegisterBenchmark("FullPaint/6x10/200x700/no_erase/vs:memmove", fullPaintVsMemmove)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    for (const auto& [width, height] : {std::pair{200, 700}, std::pair{400, 1400}, std::pair{800, 2800}}) {
        for (const bool erase : {false, true}) {
            const std::string name = "FullPaint/6x10/" + std::to_string(width) + "x" + std::to_string(height) + "/" +
                                     (erase ? "erase+paint" : "no_erase") + "/vs:QToolBox";
            benchmark::RegisterBenchmark(name.c_str(), fullPaintVsToolBox, erase, width, height)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    for (const auto& [width, height] : {std::pair{200, 700}, std::pair{400, 1400}, std::pair{800, 2800}}) {
        for (const auto& [from, to] : {std::pair{1, 6}, std::pair{6, 1}}) {
            for (const bool watched : {true, false}) {
                const std::string name = "GroupSwitch/" + std::to_string(from) + "to" + std::to_string(to) + "/" +
                                         std::to_string(width) + "x" + std::to_string(height) + "/" +
                                         (watched ? "watched" : "unwatched") + "/vs:memmove";
                benchmark::RegisterBenchmark(name.c_str(), groupSwitchVsMemmove, from, to, width, height, watched)
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    for (const auto& [width, height] : {std::pair{200, 700}, std::pair{400, 1400}, std::pair{800, 2800}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        benchmark::RegisterBenchmark(("Startup/properties/6x10/" + size + "/warm/vs:QToolBox").c_str(),
                                     startupByProperties, width, height)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Startup/form/6x10/" + size + "/warm/vs:QToolBox").c_str(), startupFromForm,
                                     width, height)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    // Each sample is two processes: a few dozen give a stable median.
    benchmark::RegisterBenchmark("Startup/properties/6x10/200x700/cold/vs:QToolBox", coldStartupVsToolBox,
                                 std::string("properties"), std::string("toolbox"))
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Startup/form/6x10/200x700/cold/vs:QToolBox", coldStartupVsToolBox,
                                 std::string("form"), std::string("toolbox-png"))
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SetupCache/60x48px/full/vs:memmove", setupCacheVsMemmove)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
