// Thousands of random sequences of what a container and its user do (puts,
// sizes, exposes, visibility, scale, mouse, keys), with reads of the model
// and both surfaces at random places between the steps, run with the
// shortcuts off and on: every read, and the end, must find the same model,
// pixels and container lines. A read changes what the shortcuts may skip,
// so the random places are what puts them to the test.

#include "control/ControlFixture.h"
#include "control/ModelText.h"
#include "control/TestIcon.h"
#include "render/Deferral.h"

#include <random>
#include <sstream>

namespace stacklet::testing {
namespace {

constexpr int Scenarios = 3000;
// A read follows a third of the steps on average, so a scenario has about 32 actions, and each
// scenario is performed twice.
constexpr int StepsEach = 24;

enum class Kind { Put, Call, Size, Expose, Paint, Visible, Scale, Mouse, Click, Key, Read };

// One step of a scenario. Which fields count depends on the kind: x and y hold a size or a point,
// while x alone holds the scale or the visible flag. A default Action is a Read, which the
// generator relies on when it puts reads between steps.
struct Action {
    Kind kind{Kind::Read};
    std::string name; // the property or method
    // A put's value: the text when `isText`, else the number (an icon's index).
    int32_t number{0};
    std::string text;
    bool isText{false};
    int32_t x{0};
    int32_t y{0};
    MouseAction event{MouseAction::Move};
    NavigationKey key{NavigationKey::Up};
};

// Gives the line that stands for a step in a failure's script. Keys appear as their enum number,
// and the 1 after a move is the button state that perform() passes with it. A change to what
// perform() does with a step belongs here too.
std::string describe(const Action& a)
{
    switch (a.kind) {
    case Kind::Put:
        return "set " + a.name + " " + (a.isText ? "\"" + a.text + "\"" : std::to_string(a.number));
    case Kind::Call:
        return "call " + a.name;
    case Kind::Size:
        return "size " + std::to_string(a.x) + " " + std::to_string(a.y);
    case Kind::Expose:
        return "expose";
    case Kind::Paint:
        return "paint";
    case Kind::Visible:
        return a.x ? "visible true" : "visible false";
    case Kind::Scale:
        return "scale " + std::to_string(a.x);
    case Kind::Mouse:
        return std::string(a.event == MouseAction::Press ? "down " : a.event == MouseAction::Release ? "up " : "move ") +
               std::to_string(a.x) + " " + std::to_string(a.y) + (a.event == MouseAction::Move ? " 1" : "");
    case Kind::Click:
        return "click " + std::to_string(a.x) + " " + std::to_string(a.y);
    case Kind::Key:
        return "key " + std::to_string(int(a.key));
    case Kind::Read:
        return "dump";
    }
    return "";
}

// Sequences that reach the shortcuts' edges: captions of several lines, puts
// of every property, points on headers and arrows, small and tall sizes.
class Generator {
public:
    // The seed fixes the engine's numbers, so a scenario can be repeated from its index alone. The
    // standard leaves the distribution's algorithm to the library, so another standard library may
    // draw other steps.
    explicit Generator(uint32_t seed) : m_random(seed) {}

    std::vector<Action> scenario()
    {
        std::vector<Action> out;
        for (int i = 0; i < StepsEach; ++i) {
            out.push_back(step());
            if (pick(3) == 0)
                out.push_back(Action{});
        }
        return out;
    }

private:
    // Gives 0 to n - 1. n must be at least 1, since the distribution needs its low bound not to
    // exceed its high one.
    int32_t pick(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(m_random); }
    // Both ends are included: between(-1, 7) draws from nine values.
    int32_t between(int32_t low, int32_t high) { return low + pick(high - low + 1); }

    std::string text()
    {
        static const char* const texts[] = {"", "one", "two\nlines", "a\nb\nc", "Wide caption text", "t9", "Éé"};
        // The 7 is the number of entries in texts and has to change with it.
        return texts[pick(7)];
    }

    Point point()
    {
        // Headers, arrows and item centres, or anywhere.
        const int32_t x = pick(3) == 0 ? m_width - 14 : pick(2) == 0 ? m_width / 2 : between(-2, m_width + 2);
        // 9 + 18 * k is the middle of the k-th 18-pixel header from the top, giving 9, 27 and so
        // on to 99. The second form counts from the bottom edge in the same way: 191, 173 and so
        // on at a height of 200. The rest fall anywhere, up to two pixels outside the control.
        const int32_t y = pick(3) == 0 ? 9 + 18 * pick(6) : pick(2) == 0 ? m_height - 9 - 18 * pick(6)
                                                                          : between(-2, m_height + 2);
        return {x, y};
    }

    static Action put(std::string name, int32_t number)
    {
        Action a;
        a.kind = Kind::Put;
        a.name = std::move(name);
        a.number = number;
        return a;
    }
    static Action put(std::string name, std::string text)
    {
        Action a = put(std::move(name), 0);
        a.text = std::move(text);
        a.isText = true;
        return a;
    }

    Action step()
    {
        Action a;
        // Sixteen equal chances. MenuCur and the mouse have two cases each, and the default takes
        // 14 and 15, so these three come up twice as often as the others.
        switch (pick(16)) {
        case 0:
            // A negative count is drawn as well, so whatever the control does with one has to
            // agree between the two runs.
            a = put("MenusMax", between(-1, 7));
            break;
        case 1:
        case 2:
            a = put("MenuCur", between(-1, 8));
            break;
        case 3:
            a = put("MenuCaption", text());
            break;
        case 4:
            a = put("MenuItemsMax", between(0, 11));
            break;
        case 5:
            a = put("MenuItemCur", between(0, 10));
            break;
        case 6:
            a = put("MenuItemCaption", text());
            break;
        case 7:
            // An index into icons(), so the upper bound has to stay below the size of that list.
            a = put("MenuItemIcon", between(0, 2));
            break;
        case 8:
            a.kind = Kind::Call;
            a.name = pick(2) ? "Refresh" : "SetupCache";
            break;
        case 9:
            // Recorded in the generator as well as in the step, so that later points are aimed at
            // the new edges.
            m_width = between(20, 140);
            m_height = between(20, 260);
            a.kind = Kind::Size;
            a.x = m_width;
            a.y = m_height;
            break;
        case 10:
            a.kind = pick(2) ? Kind::Expose : Kind::Paint;
            break;
        case 11:
            a.kind = pick(4) == 0 ? Kind::Scale : Kind::Visible;
            // A scale of 1 or 2, or else a flag that is true two times in three, so that the
            // control is shown more often than hidden.
            a.x = a.kind == Kind::Scale ? between(1, 2) : pick(3) != 0;
            break;
        case 12:
        case 13: {
            const Point at = point();
            a.kind = pick(2) ? Kind::Click : Kind::Mouse;
            // Draws from the values 0 to 2. Presses and releases are drawn independently, so a
            // release without a press occurs too. A click carries this field but perform() ignores
            // it.
            a.event = MouseAction(pick(3));
            a.x = at.x;
            a.y = at.y;
            break;
        }
        default:
            a.kind = Kind::Key;
            a.key = NavigationKey(pick(7));
            break;
        }
        return a;
    }

    std::mt19937 m_random;
    // Starts at the size run() gives the control, 120 by 200. If the two differed, points drawn
    // before the first Size step would miss the edges they aim at.
    int32_t m_width{120};
    int32_t m_height{200};
};

const std::vector<Picture>& icons()
{
    // Built once and shared, so the run with shortcuts and the one without put the same pictures.
    // Entry 0 is an empty Picture.
    static const std::vector<Picture> pictures{Picture(), icon(32, 1, false), icon(48, 2, true)};
    return pictures;
}

// Applies one step to the container. Statuses are dropped on purpose, since a random value may be
// refused; what the put did or did not change is seen by the reads that follow.
void perform(HeadlessContainer& host, const Action& a)
{
    Stacklet& control = *host.control();
    switch (a.kind) {
    case Kind::Put:
        if (a.name == "MenuItemIcon")
            (void)putPropertyRef(control, a.name, Variant(icons()[size_t(a.number)]));
        else
            (void)putProperty(control, a.name, a.isText ? Variant(a.text) : Variant(a.number));
        break;
    case Kind::Call:
        (void)callMethod(control, a.name);
        break;
    case Kind::Size:
        host.size(a.x, a.y);
        break;
    case Kind::Expose:
        host.expose();
        break;
    case Kind::Paint:
        host.paint();
        break;
    case Kind::Visible:
        control.picMenu().setVisible(a.x != 0);
        break;
    case Kind::Scale:
        host.setDeviceScale(a.x);
        break;
    case Kind::Mouse:
        // Points are drawn in logical pixels, while the container's mouse takes device pixels, so
        // they are converted at the scale in force when the step runs.
        host.mouse(a.event, a.event == MouseAction::Move ? 1 : MouseButtons::LeftButton, 0,
                   host.devicePoint(Point{a.x, a.y}));
        break;
    case Kind::Click:
        host.click(host.devicePoint(Point{a.x, a.y}));
        break;
    case Kind::Key:
        (void)host.key(a.key, U'm');
        break;
    // Nothing happens here: run() records the model and the pixels itself once perform() returns.
    case Kind::Read:
        break;
    }
}

// What each read saw, then the lines and the end.
std::vector<std::string> run(const std::vector<Action>& actions, bool shortcuts)
{
    // The switch is static and not tied to one container, so it is set before the control is
    // created and put back on at the end for the tests that run afterwards.
    Deferral::setShortcutsAllowed(shortcuts);
    HeadlessContainer host;
    host.newControl();
    host.size(120, 200);
    std::vector<std::string> seen;
    for (const Action& action : actions) {
        perform(host, action);
        if (action.kind == Kind::Read)
            seen.push_back(modelOf(*host.control()) + digestOf(*host.control()));
    }
    // Taken even when the last action was a read, so a scenario that drew no reads still compares
    // its final state.
    seen.push_back(modelOf(*host.control()) + digestOf(*host.control()));
    // Lines go after all the states, so when both differ the first mismatch reported is a state,
    // not a line.
    for (const std::string& line : host.lines())
        seen.push_back(line);
    Deferral::setShortcutsAllowed(true);
    return seen;
}

TEST(RandomShortcuts, EveryReadOfEveryRandomSequenceSeesWhatTheFullWorkLeaves)
{
    int failures = 0;
    // Stops at the third failing scenario, which keeps a broad breakage from printing thousands of
    // scripts.
    for (int n = 0; n < Scenarios && failures < 3; ++n) {
        // The seed depends on n alone: scenario 2 uses 2 * 7919 + 17 = 15855. The largest,
        // 23749098, fits in 32 bits, so no two scenarios share a seed.
        const std::vector<Action> actions = Generator(uint32_t(n) * 7919u + 17u).scenario();
        const std::vector<std::string> full = run(actions, false);
        const std::vector<std::string> shortcut = run(actions, true);
        if (full == shortcut)
            continue;
        ++failures;
        std::ostringstream script;
        for (const Action& action : actions)
            script << describe(action) << '\n';
        size_t at = 0;
        // Finds the first entry that differs. If one list is merely the start of the other, this
        // stops at the shorter one's length, and that side prints as (none).
        while (at < full.size() && at < shortcut.size() && full[at] == shortcut[at])
            ++at;
        ADD_FAILURE() << "scenario " << n << " differs at read " << at << ":\n"
                      << script.str() << "--- full:\n"
                      << (at < full.size() ? full[at] : "(none)") << "\n--- shortcuts:\n"
                      << (at < shortcut.size() ? shortcut[at] : "(none)");
    }
}

} // namespace
} // namespace stacklet::testing
