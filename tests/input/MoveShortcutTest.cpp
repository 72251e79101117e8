// A move that stays in the item it hovers runs only that item. Random mouse
// sequences, with scrolls, group switches, resizes and puts between, go
// through two controls side by side, one with the shortcut and one visiting
// every item: after every step both show the same pixels, model and
// container lines.

#include "control/ControlFixture.h"
#include "control/ModelText.h"
#include "input/MoveShortcut.h"

#include <random>
#include <sstream>

namespace stacklet::testing {
namespace {

constexpr int Sequences = 400;
constexpr int StepsEach = 60;

// The shortcut on or off for one call, back on afterwards.
template <typename F>
void withShortcut(bool on, F&& f)
{
    MoveShortcut::enabled = on;
    f();
    MoveShortcut::enabled = true;
}

class Pair {
public:
    Pair()
    {
        for (HeadlessContainer* host : {&m_fast, &m_full}) {
            host->newControl();
            host->size(120, 300);
            Stacklet& control = *host->control();
            control.setMenusMax(3);
            for (int32_t g = 1; g <= 3; ++g) {
                control.setMenuCur(g);
                control.setMenuItemsMax(4 * g);
            }
            control.setMenuCur(3);
            host->expose();
        }
    }

    template <typename Step>
    void both(Step&& step)
    {
        withShortcut(true, [&] { step(m_fast); });
        withShortcut(false, [&] { step(m_full); });
    }

    // Where a step may aim: inside a painted item of the current group, on an
    // arrow, on a header, or anywhere around the surface.
    const Menus& menus() { return privateOf(*m_fast.control()).shownMenus(); }

    [[nodiscard]] std::string seen(HeadlessContainer& host)
    {
        std::string out = modelOf(*host.control()) + digestOf(*host.control());
        for (const std::string& line : host.lines())
            out += line + '\n';
        return out;
    }
    [[nodiscard]] std::string fast() { return seen(m_fast); }
    [[nodiscard]] std::string full() { return seen(m_full); }

private:
    HeadlessContainer m_fast;
    HeadlessContainer m_full;
};

class Steps {
public:
    explicit Steps(uint32_t seed) : m_random(seed) {}

    // One random step on both controls; what it did, for a failure's script.
    std::string next(Pair& pair)
    {
        const int32_t kind = pick(20);
        if (kind < 10)
            return mouse(pair, MouseAction::Move, target(pair));
        if (kind < 12)
            return mouse(pair, MouseAction::Press, target(pair));
        if (kind < 14)
            return mouse(pair, MouseAction::Release, target(pair));
        if (kind == 14) {
            const Point at = target(pair);
            pair.both([&](HeadlessContainer& host) { host.click(at); });
            return "click " + text(at);
        }
        if (kind == 15) {
            const int32_t w = between(30, 160), h = between(40, 400);
            pair.both([&](HeadlessContainer& host) { host.size(w, h); });
            return "size " + std::to_string(w) + " " + std::to_string(h);
        }
        if (kind == 16) {
            const int32_t g = between(0, 4);
            pair.both([&](HeadlessContainer& host) { host.control()->setMenuCur(g); });
            return "MenuCur " + std::to_string(g);
        }
        if (kind == 17) {
            // Captions of several lines make neighbouring hit rectangles overlap.
            static const char* const captions[] = {"", "one", "two\nlines", "a\nb\nc\nd"};
            const int32_t item = between(1, 12);
            const char* caption = captions[pick(4)];
            pair.both([&](HeadlessContainer& host) {
                host.control()->setMenuItemCur(item);
                host.control()->setMenuItemCaption(caption);
            });
            return "caption " + std::to_string(item) + " " + caption;
        }
        if (kind == 18) {
            const int32_t count = between(0, 12);
            pair.both([&](HeadlessContainer& host) { host.control()->setMenuItemsMax(count); });
            return "MenuItemsMax " + std::to_string(count);
        }
        // A state written straight into an item of the current group.
        const int32_t item = between(1, 12);
        const int32_t state = between(-1, 1);
        pair.both([&](HeadlessContainer& host) {
            const Menus& menus = privateOf(*host.control()).shownMenus();
            if (const Shelf* group = menus.Item(menus.MenuCur()))
                if (MenuItem* it = group->MenuItemItem(item))
                    it->setState(state);
        });
        return "state " + std::to_string(item) + " " + std::to_string(state);
    }

private:
    int32_t pick(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(m_random); }
    int32_t between(int32_t low, int32_t high) { return low + pick(high - low + 1); }
    static std::string text(Point at) { return std::to_string(at.x) + " " + std::to_string(at.y); }

    std::string mouse(Pair& pair, MouseAction action, Point at)
    {
        // Moves hold no button or the left one; presses and releases are the left's.
        const int16_t button = action == MouseAction::Move ? int16_t(pick(2)) : MouseButtons::LeftButton;
        pair.both([&](HeadlessContainer& host) { host.mouse(action, button, 0, at); });
        const char* name = action == MouseAction::Move ? "move " : action == MouseAction::Press ? "down " : "up ";
        return name + text(at) + " button " + std::to_string(button);
    }

    Point inside(const Rect& r)
    {
        if (r.right <= r.left || r.bottom <= r.top)
            return {r.left, r.top};
        return {between(r.left, r.right - 1), between(r.top, r.bottom - 1)};
    }

    Point target(Pair& pair)
    {
        const Menus& menus = pair.menus();
        const Shelf* group = menus.Item(menus.MenuCur());
        const int32_t where = pick(10);
        if (group && where < 6) {
            // Mostly within the item hovered last, as a pointer resting on it.
            const int32_t count = group->menuItems().Count();
            if (count > 0) {
                if (pick(3) != 0 && m_lastItem >= 1 && m_lastItem <= count)
                    return inside(group->MenuItemItem(m_lastItem)->HitRect());
                m_lastItem = between(1, count);
                return inside(group->MenuItemItem(m_lastItem)->HitRect());
            }
        }
        if (group && where == 6)
            return inside(pick(2) ? group->DownArrow().ArrowRect() : group->UpArrow().ArrowRect());
        if (where == 7)
            return {-1, between(-1, 300)}; // the pointer has left
        if (group && where == 8)
            return inside(menus.Item(between(1, menus.Count()))->HeaderRect());
        return {between(-4, 164), between(-4, 404)};
    }

    std::mt19937 m_random;
    int32_t m_lastItem{0};
};

TEST(MoveShortcut, RandomMouseSequencesLeaveWhatTheVisitOfEveryItemLeavesAfterEveryStep)
{
    int failures = 0;
    for (int n = 0; n < Sequences && failures < 3; ++n) {
        Pair pair;
        Steps steps(uint32_t(n) * 2654435761u + 7u);
        std::ostringstream script;
        for (int i = 0; i < StepsEach; ++i) {
            script << steps.next(pair) << '\n';
            const std::string fast = pair.fast();
            const std::string full = pair.full();
            if (fast == full)
                continue;
            ++failures;
            ADD_FAILURE() << "sequence " << n << " differs after step " << i << ":\n"
                          << script.str() << "--- visiting every item:\n"
                          << full << "\n--- with the shortcut:\n"
                          << fast;
            break;
        }
    }
}

} // namespace
} // namespace stacklet::testing
