// The control's painting against its baselines, each in the same run:
//
//   FullPaint/6x10/200x700/no_erase/vs:memmove   a static Menus.Paint of 6 groups
//                                         of 10 (Refresh: it writes only what it draws)
//   FullPaint/6x10/WxH/no_erase/vs:QToolBox  the same against Qt's QToolBox
//                                         with 6 pages of 10 icon buttons
//                                         re-rendering W × H offscreen
//   FullPaint/6x10/WxH/erase+paint/vs:QToolBox  the paint that writes every
//                                         pixel: Cls, then the static paint
//   GroupSwitch/AtoB/WxH/vs:memmove       the whole slide from group A to group B
//                                         and the new group's item paint
//   Startup/properties/6x10/WxH/vs:QToolBox  create, size, 6 × 10 captions and
//                                         icons by properties, first paint, against
//                                         building and rendering the QToolBox;
//                                         surface_bytes: the pixel memory it holds
//   Startup/form/6x10/WxH/vs:QToolBox     parse the form, ReadProperties, first
//                                         paint, against the QToolBox decoding the
//                                         same PNG icons, building and rendering
//   SetupCache/60x48px/full/vs:memmove    rebuilding the whole cache strip from
//                                         60 48 × 48 icons with alpha (box-filtered),
//                                         as when anything but cells changed
//
// vs:memmove replays every pixel the run wrote, once, as memmoves of rows.

#include "BenchMenus.h"
#include "DamageReplay.h"
#include "PairedRun.h"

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

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace stacklet {
namespace {

using bench::DamageReplay;
using bench::runPaired;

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
    runPaired(state, 1, [&] { control.Refresh(); }, [&] { replay.replay(); });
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
    // `icon(g, i)` gives item i of group g its icon.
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
        m_toolBox.ensurePolished();
        m_toolBox.show();
        QApplication::processEvents();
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
    const QIcon icon = whiteIcon();
    ToolBoxMenu toolBox([&](int, int) { return icon; }, width, height);
    runPaired(
        state, 1,
        [&] {
            if (erase)
                control.picMenu().Cls();
            control.Refresh();
        },
        [&] { toolBox.render(); });
}

void groupSwitchVsMemmove(benchmark::State& state, int from, int to, int width, int height)
{
    auto host = menuOf6x10(width, height);
    Stacklet& control = *host->control();
    control.setMenuCur(from);
    DamageReplay replay;
    replay.record(control.picMenu().surface(), [&] { control.setMenuCur(to); });
    // Back untimed before each switch: the slide back is its own animation.
    runPaired(
        state, 1, [&] { control.setMenuCur(to); }, [&] { replay.replay(); }, [&] { control.setMenuCur(from); });
    state.counters["bytes"] = double(replay.bytes());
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
    runPaired(state, 1, [&] { control.SetupCache(); }, [&] { replay.replay(); });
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

// Create, size, 6 × 10 captions and icons by properties, first paint.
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
    return host;
}

// The pixel memory a started control holds: its menu and cache surfaces.
double surfaceBytes(Stacklet& control)
{
    double bytes = 0;
    for (const Surface* surface : {&control.picMenu().surface(), &privateOf(control).picCache().surface()})
        bytes += double(surface->stride()) * surface->height() * sizeof(Pixel);
    return bytes;
}

void startupByProperties(benchmark::State& state, int width, int height)
{
    std::vector<Picture> icons;
    for (const std::vector<uint8_t>& file : pngIcons())
        icons.push_back(std::move(loadPictureFromBytes(file, "icon").value()));
    const QIcon icon = whiteIcon();
    runPaired(
        state, 1, [&] { benchmark::DoNotOptimize(startByProperties(icons, width, height)); },
        [&] {
            ToolBoxMenu toolBox([&](int, int) { return icon; }, width, height);
            toolBox.render();
        });
    state.counters["surface_bytes"] = surfaceBytes(*startByProperties(icons, width, height)->control());
}

// Parse the form, ReadProperties (decoding its PNG icons), first paint;
// QToolBox decodes the same PNG files, builds and renders.
void startupFromForm(benchmark::State& state, int width, int height)
{
    const std::vector<std::vector<uint8_t>> files = pngIcons();
    std::vector<Picture> icons;
    for (const std::vector<uint8_t>& file : files)
        icons.push_back(std::move(loadPictureFromBytes(file, "icon").value()));
    Form form;
    form.controls.push_back(recordOf(*startByProperties(icons, width, height)->control(), "Stacklet1"));
    const std::string text = formatForm(form);
    runPaired(
        state, 1,
        [&] {
            HeadlessContainer host;
            Result<Form> parsed = parseForm(text, "bench");
            (void)host.loadControl(parsed.value().controls.front());
            host.expose();
        },
        [&] {
            ToolBoxMenu toolBox(
                [&](int g, int i) {
                    const std::vector<uint8_t>& file = files[size_t((g - 1) * Items + i - 1)];
                    return QIcon(QPixmap::fromImage(QImage::fromData(file.data(), int(file.size()), "PNG")));
                },
                width, height);
            toolBox.render();
        });
}

} // namespace
} // namespace stacklet

int main(int argc, char** argv)
{
    // Qt draws offscreen: the benchmark needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    using namespace stacklet;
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
            const std::string name = "GroupSwitch/" + std::to_string(from) + "to" + std::to_string(to) + "/" +
                                     std::to_string(width) + "x" + std::to_string(height) + "/vs:memmove";
            benchmark::RegisterBenchmark(name.c_str(), groupSwitchVsMemmove, from, to, width, height)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    for (const auto& [width, height] : {std::pair{200, 700}, std::pair{400, 1400}, std::pair{800, 2800}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        benchmark::RegisterBenchmark(("Startup/properties/6x10/" + size + "/vs:QToolBox").c_str(), startupByProperties,
                                     width, height)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Startup/form/6x10/" + size + "/vs:QToolBox").c_str(), startupFromForm, width,
                                     height)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("SetupCache/60x48px/full/vs:memmove", setupCacheVsMemmove)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
