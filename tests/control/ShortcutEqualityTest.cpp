// Shortcuts to an end state nobody sees the way to (a slide's passes copied
// once, an icon cell redrawn alone, repaints put off until read) must leave
// the very pixels, model and container lines the full work leaves. Each
// sequence runs with shortcuts off and on, in two containers; both surfaces,
// the model as a dump shows it and the recorded lines are compared whole,
// read after every step, only after the last, and also from every
// PropertyChanged handler in the middle of a put.

#include "control/ControlFixture.h"
#include "control/ModelText.h"
#include "control/TestIcon.h"
#include "render/Deferral.h"
#include "render/ImageCache.h"

#include <functional>
#include <ostream>

namespace stacklet::testing {
namespace {

using Step = std::function<void(HeadlessContainer&, Stacklet&)>;

struct Sequence {
    std::string name;
    int32_t width;
    int32_t height;
    std::vector<Step> steps;

    friend void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }
};

struct Shot {
    std::string model;
    std::vector<std::string> lines;
    std::vector<Pixel> menu;
    std::vector<Pixel> cache;
};

Shot shotOf(HeadlessContainer& host, const std::vector<std::string>& lines)
{
    Shot shot;
    // The model first: reading it must run what the pixels would.
    shot.model = modelOf(*host.control());
    shot.lines = lines;
    const ControlPixels pixels = host.control()->pixels();
    shot.menu = rows(pixels.menu, 0, pixels.menu.height());
    shot.cache = rows(pixels.cache, 0, pixels.cache.height());
    return shot;
}

enum class Reads {
    AfterEveryStep,
    AfterTheLastStep,
    // After every step, and in every PropertyChanged handler as well.
    InEveryHandler,
    // After one step only (and the last): what that read runs decides what
    // the shortcuts may still skip afterwards.
    AfterOneStep,
};

std::vector<Shot> run(const Sequence& sequence, bool shortcuts, Reads reads, size_t readAfter = 0)
{
    Deferral::setShortcutsAllowed(shortcuts);
    std::vector<std::string> lines;
    HeadlessContainer* watched = nullptr;
    HeadlessContainer host([&](const std::string& line) {
        lines.push_back(line);
        if (reads == Reads::InEveryHandler && watched && watched->control() && line.starts_with("changed "))
            lines.push_back(digestOf(*watched->control()));
    });
    watched = &host;
    host.newControl();
    host.size(sequence.width, sequence.height);
    std::vector<Shot> shots;
    for (size_t i = 0; i < sequence.steps.size(); ++i) {
        sequence.steps[i](host, *host.control());
        if (reads == Reads::AfterOneStep ? i == readAfter : reads != Reads::AfterTheLastStep)
            shots.push_back(shotOf(host, lines));
    }
    shots.push_back(shotOf(host, lines));
    Deferral::setShortcutsAllowed(true);
    return shots;
}

Step groups(std::vector<int> itemCounts)
{
    return [itemCounts](HeadlessContainer&, Stacklet& control) {
        control.setMenusMax(int32_t(itemCounts.size()));
        for (size_t g = 0; g < itemCounts.size(); ++g) {
            control.setMenuCur(int32_t(g + 1));
            control.setMenuCaption("Group " + std::to_string(g + 1));
            control.setMenuItemsMax(itemCounts[g]);
        }
    };
}

Step current(int32_t group)
{
    return [group](HeadlessContainer&, Stacklet& control) { control.setMenuCur(group); };
}

Step expose()
{
    return [](HeadlessContainer& host, Stacklet&) { host.expose(); };
}

// Clips the menu's drawing to rows [top, bottom) and columns [left, right).
Step clip(Rect area)
{
    return [area](HeadlessContainer&, Stacklet& control) {
        HRGN region = CreateRectRgnIndirect(area);
        SelectClipRgn(control.picMenu().hDC(), region);
        DeleteObject(region);
    };
}

// Clicks the current group's down (or up) arrow when it is shown.
Step scroll(bool down)
{
    return [down](HeadlessContainer& host, Stacklet& control) {
        Shelf* group = privateOf(control).shownMenus().Item(control.MenuCur());
        Arrow& arrow = down ? group->DownArrow() : group->UpArrow();
        if (arrow.IsDisplayed())
            host.click(Point{arrow.ArrowRect().left + 8, arrow.ArrowRect().top + 8});
    };
}

// Paints device rows of the cache's plain band (the rows a scroll fills the
// rows it frees from) in a colour of their own, so that they no longer all
// repeat the band's first row.
Step stripePlainBand(std::vector<int32_t> deviceRows)
{
    return [deviceRows](HeadlessContainer&, Stacklet& control) {
        Surface& cache = privateOf(control).picCache().surface();
        for (const int32_t y : deviceRows)
            for (int32_t x = 0; x < cache.width(); ++x)
                cache.setPixel(x, y, opaque(200, 30, 90));
    };
}

Step putIcon(int32_t group, int32_t item, Picture picture)
{
    return [group, item, picture](HeadlessContainer&, Stacklet& control) {
        control.setMenuCur(group);
        control.setMenuItemCur(item);
        control.setMenuItemIcon(picture);
    };
}

// The application's start: 6 groups of 10 items, each with a caption and an
// icon, all put before anything is shown or read.
Step startByProperties(const std::vector<Picture>& icons)
{
    return [icons](HeadlessContainer&, Stacklet& control) {
        control.setMenusMax(6);
        for (int32_t g = 1; g <= 6; ++g) {
            control.setMenuCur(g);
            control.setMenuCaption("Group " + std::to_string(g));
            control.setMenuItemsMax(10);
            for (int32_t i = 1; i <= 10; ++i) {
                control.setMenuItemCur(i);
                control.setMenuItemCaption("Item" + std::to_string(i));
                control.setMenuItemIcon(icons[size_t((g + i) % icons.size())]);
            }
        }
        control.setMenuCur(1);
    };
}

Step resize(int32_t width, int32_t height)
{
    return [width, height](HeadlessContainer& host, Stacklet&) { host.size(width, height); };
}

Step deviceScale(int32_t scale)
{
    return [scale](HeadlessContainer& host, Stacklet&) { host.setDeviceScale(scale); };
}

// A table changed in place: the container keeps one and copies into it.
Step theme(std::string_view name)
{
    return [name](HeadlessContainer& host, Stacklet&) { host.setColors(*SystemColors::named(name)); };
}

Step itemsMax(int32_t group, int32_t count)
{
    return [group, count](HeadlessContainer&, Stacklet& control) {
        control.setMenuCur(group);
        control.setMenuItemsMax(count);
    };
}

Step caption(int32_t group, int32_t item, std::string text)
{
    return [group, item, text](HeadlessContainer&, Stacklet& control) {
        control.setMenuCur(group);
        control.setMenuItemCur(item);
        control.setMenuItemCaption(text);
    };
}

std::vector<Sequence> sequences()
{
    std::vector<Sequence> out;
    // Caption puts, shown and hidden, with the pen moved between.
    out.push_back(Sequence{"caption_puts",
                           120,
                           400,
                           {groups({3, 4}), caption(1, 2, "Second"), caption(2, 4, "Last one"),
                            [](HeadlessContainer&, Stacklet& control) {
                                control.picMenu().setCurrentX(17);
                                control.picMenu().setVisible(false);
                            },
                            caption(2, 1, "Hidden"),
                            [](HeadlessContainer&, Stacklet& control) { control.picMenu().setVisible(true); },
                            caption(1, 1, "Shown"), expose()}});
    // Captions of several lines, of groups and items: a group caption's
    // second line lies below its header, over the item area.
    out.push_back(Sequence{"multi_line_captions",
                           120,
                           260,
                           {groups({3, 2, 4}), current(1), expose(),
                            [](HeadlessContainer&, Stacklet& control) { control.setMenuCaption("two\nlines"); },
                            [](HeadlessContainer&, Stacklet& control) { control.setMenuCaption("one"); },
                            caption(1, 2, "item\nof three\nlines"), current(3),
                            [](HeadlessContainer&, Stacklet& control) { control.setMenuCaption("a\nb\nc"); },
                            current(2), caption(2, 1, "x\ny"),
                            [](HeadlessContainer&, Stacklet& control) { control.setMenuCaption(""); }, current(3),
                            expose()}});
    // Icon puts: scaled down and up, with alpha, the same picture again, the
    // empty reference, an item that does not exist, a resize between.
    const Picture big = icon(48, 1, true);
    const Picture small = icon(20, 2, false);
    const Picture exact = icon(32, 3, true);
    out.push_back(Sequence{"icon_puts",
                           140,
                           500,
                           {groups({3, 2, 4}), current(1), expose(), putIcon(1, 1, big), putIcon(1, 2, small),
                            putIcon(3, 4, exact), putIcon(1, 1, small), putIcon(1, 1, small), putIcon(2, 2, Picture()),
                            putIcon(2, 7, big), resize(160, 520), putIcon(2, 1, exact), putIcon(3, 1, big),
                            groups({3, 2, 4, 1}), putIcon(4, 1, small), putIcon(1, 3, big), expose()}});
    // The start by properties, then icon and caption puts on the shown menu,
    // one put of each after another.
    out.push_back(Sequence{"start_by_properties",
                           150,
                           600,
                           {startByProperties({big, small, exact, Picture()}), expose(), caption(2, 3, "Third"),
                            putIcon(2, 3, big), putIcon(2, 4, small), caption(2, 4, "Fourth"), current(6),
                            putIcon(6, 10, exact), caption(6, 10, "Last"), scroll(true), putIcon(6, 1, big), expose()}});
    // Cells added and taken away in the middle of the strip, groups taken
    // away, and what redraws the whole strip between: a device scale, a
    // colour table changed in place, a resize.
    out.push_back(Sequence{"cells_added_and_removed",
                           130,
                           420,
                           {groups({2, 3, 1}), putIcon(1, 2, big), putIcon(3, 1, small), itemsMax(1, 6),
                            putIcon(2, 3, exact), itemsMax(2, 1), itemsMax(3, 10), putIcon(3, 9, big), itemsMax(1, 0),
                            expose(), deviceScale(2), itemsMax(1, 4), putIcon(1, 4, small), deviceScale(1),
                            itemsMax(2, 5), theme("dark"), itemsMax(3, 2), putIcon(2, 5, big), resize(100, 300),
                            itemsMax(2, 8), groups({4, 0}), putIcon(1, 4, exact), itemsMax(2, 3), expose()}});
    // Group switches both ways between many pairs, at heights where the item
    // area is tall, short (arrows shown), and smaller than the headers.
    for (const int32_t height : {40, 97, 150, 333, 701}) {
        std::vector<Step> steps{groups({10, 3, 10, 1, 0, 10}), current(1), expose()};
        for (const auto& [from, to] : {std::pair{1, 6}, std::pair{6, 1}, std::pair{2, 5}, std::pair{5, 2},
                                       std::pair{3, 4}, std::pair{4, 3}, std::pair{1, 2}, std::pair{6, 5}}) {
            steps.push_back(current(from));
            steps.push_back(current(to));
        }
        out.push_back(Sequence{"switches_at_height_" + std::to_string(height), 130, height, steps});
        if (height == 333) {
            // The same switches in device pixels, two and three to a pixel.
            for (const int32_t scale : {2, 3}) {
                std::vector<Step> scaled{deviceScale(scale)};
                scaled.insert(scaled.end(), steps.begin(), steps.end());
                out.push_back(Sequence{"switches_at_scale_" + std::to_string(scale), 130, height, scaled});
            }
        }
    }
    // Current groups beyond the groups, on both sides.
    out.push_back(Sequence{"far_groups",
                           120,
                           300,
                           {groups({4, 4, 4}), current(1), expose(), current(9), current(2), current(-3), current(3),
                            current(100000), current(1)}});
    // A clip of whole rows keeps the shortcut; a clip of some columns does not.
    out.push_back(Sequence{"clipped_rows",
                           120,
                           400,
                           {groups({10, 2, 10, 3}), current(1), expose(), clip(Rect{0, 30, 120, 350}), current(4),
                            current(1), current(3), current(2)}});
    out.push_back(Sequence{"clipped_columns",
                           120,
                           400,
                           {groups({10, 2, 10, 3}), current(1), expose(), clip(Rect{10, 30, 90, 350}), current(4),
                            current(1), current(3), current(2)}});
    // Item scrolling down and back, in the first, a middle and the last group.
    for (const int32_t group : {1, 2, 3}) {
        std::vector<Step> steps{groups({10, 10, 10}), current(group), expose()};
        for (const bool down : {true, true, true, false, true, false, false})
            steps.push_back(scroll(down));
        out.push_back(Sequence{"scrolls_in_group_" + std::to_string(group), 110, 330, steps});
        if (group == 2) {
            steps.insert(steps.begin(), deviceScale(2));
            out.push_back(Sequence{"scrolls_at_scale_2", 110, 330, steps});
        }
    }
    // The rows a scroll frees, filled from a plain band whose rows differ:
    // each copy then takes two rows, not one row twice.
    const int32_t plainRow = ImageCache::Strip{}.plainRow();
    out.push_back(Sequence{"scrolls_over_a_striped_band",
                           110,
                           330,
                           {groups({10}), current(1), expose(), stripePlainBand({plainRow + 1}), scroll(true),
                            stripePlainBand({plainRow + 1}), scroll(true), scroll(false)}});
    return out;
}

class ShortcutEquality : public ::testing::TestWithParam<Sequence> {};

void expectSameShots(const Sequence& sequence, Reads reads, size_t readAfter = 0)
{
    const std::vector<Shot> full = run(sequence, false, reads, readAfter);
    const std::vector<Shot> shortcut = run(sequence, true, reads, readAfter);
    ASSERT_EQ(full.size(), shortcut.size());
    for (size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(full[i].model, shortcut[i].model) << "model at read " << i;
        EXPECT_EQ(full[i].lines, shortcut[i].lines) << "lines at read " << i;
        EXPECT_TRUE(full[i].menu == shortcut[i].menu) << "menu at read " << i;
        EXPECT_TRUE(full[i].cache == shortcut[i].cache) << "cache at read " << i;
    }
}

TEST_P(ShortcutEquality, EveryStepLeavesWhatTheFullWorkLeaves)
{
    const Sequence& sequence = GetParam();
    for (const auto& [reads, name] : {std::pair{Reads::AfterEveryStep, "read after every step"},
                                      std::pair{Reads::AfterTheLastStep, "read after the last step"},
                                      std::pair{Reads::InEveryHandler, "read in every PropertyChanged handler"}}) {
        SCOPED_TRACE(name);
        expectSameShots(sequence, reads);
    }
}

TEST_P(ShortcutEquality, OneReadBetweenAnyTwoStepsLeavesWhatTheFullWorkLeaves)
{
    const Sequence& sequence = GetParam();
    for (size_t step = 0; step + 1 < sequence.steps.size(); ++step) {
        SCOPED_TRACE("read after step " + std::to_string(step) + " only");
        expectSameShots(sequence, Reads::AfterOneStep, step);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, ShortcutEquality, ::testing::ValuesIn(sequences()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace stacklet::testing
