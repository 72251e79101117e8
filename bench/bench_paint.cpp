// The control's painting against its baselines, each in the same run:
//
//   FullPaint/6x10/200x700/no_erase/vs:memmove   a static Menus.Paint of 6 groups
//                                         of 10 (Refresh: it writes only what it draws)
//   FullPaint/6x10/200x700/no_erase/vs:QToolBox  the same against Qt's QToolBox
//                                         with 6 pages of 10 icon buttons
//                                         re-rendering 200 × 700 offscreen
//   FullPaint/6x10/200x700/erase+paint/vs:QToolBox  the paint that writes every
//                                         pixel: Cls, then the static paint
//   GroupSwitch/AtoB/WxH/vs:memmove       the whole slide from group A to group B
//                                         and the new group's item paint
//   SetupCache/60x48px/vs:memmove         rebuilding the cache strip from 60
//                                         48 × 48 icons with alpha (box-filtered)
//
// vs:memmove replays, as one memmove per row, every area the run wrote.

#include "DamageReplay.h"
#include "PairedRun.h"

#include "control/StackletPrivate.h"
#include "host/headless/HeadlessContainer.h"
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

namespace stacklet {
namespace {

using bench::DamageReplay;
using bench::runPaired;

constexpr int Groups = 6;
constexpr int Items = 10;
constexpr int Width = 200;
constexpr int Height = 700;

std::unique_ptr<HeadlessContainer> menuOf6x10(int width = Width, int height = Height)
{
    auto host = std::make_unique<HeadlessContainer>();
    host->newControl();
    host->size(width, height);
    Stacklet& control = *host->control();
    control.setMenusMax(Groups);
    for (int g = 1; g <= Groups; ++g) {
        control.setMenuCur(g);
        control.setMenuCaption("Group " + std::to_string(g));
        control.setMenuItemsMax(Items);
    }
    control.setMenuCur(1);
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
class ToolBoxMenu {
public:
    ToolBoxMenu()
    {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::white);
        const QIcon icon(pixmap);
        for (int g = 1; g <= Groups; ++g) {
            auto* page = new QWidget;
            auto* layout = new QVBoxLayout(page);
            for (int i = 1; i <= Items; ++i) {
                auto* button = new QToolButton;
                button->setIcon(icon);
                button->setIconSize(QSize(32, 32));
                button->setText(QString("Item%1").arg(i));
                button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                layout->addWidget(button);
            }
            m_toolBox.addItem(page, QString("Group %1").arg(g));
        }
        m_toolBox.resize(Width, Height);
        m_toolBox.ensurePolished();
        m_toolBox.show();
        QApplication::processEvents();
    }

    void render() { m_toolBox.render(&m_image); }

private:
    QToolBox m_toolBox;
    QImage m_image{Width, Height, QImage::Format_ARGB32_Premultiplied};
};

void fullPaintVsToolBox(benchmark::State& state, bool erase)
{
    auto host = menuOf6x10();
    Stacklet& control = *host->control();
    ToolBoxMenu toolBox;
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
    DamageReplay replay;
    replay.record(privateOf(control).picCache().surface(), [&] { control.SetupCache(); });
    runPaired(state, 1, [&] { control.SetupCache(); }, [&] { replay.replay(); });
    state.counters["bytes"] = double(replay.bytes());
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
    for (const bool erase : {false, true}) {
        const std::string name = std::string("FullPaint/6x10/200x700/") + (erase ? "erase+paint" : "no_erase") + "/vs:QToolBox";
        benchmark::RegisterBenchmark(name.c_str(), fullPaintVsToolBox, erase)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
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
    benchmark::RegisterBenchmark("SetupCache/60x48px/vs:memmove", setupCacheVsMemmove)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
