/*
 * Supplies the scenario commands that record the screen, set the animation pace, let time pass and
 * press keys. The session finds an entry through the table returned at the end, checks the
 * argument count and the need for a control against it, and then calls its function, which can
 * therefore read argument 0 without testing that it exists. A refused argument comes back as an
 * error before the container is changed.
 */
#include "MotionCommands.h"

#include "PlayCommands.h"

#include "platform/text/Utf8.h"

#include <array>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

namespace stacklet {

namespace {

// The longest pause or animation a scenario asks for: a minute.
constexpr int32_t MaxMilliseconds = 60'000;

// Both ends of the range are allowed: 0 and 60000 pass, 60001 is refused. The caller's word for
// the command opens the error message.
Result<std::chrono::milliseconds> milliseconds(const PlayArguments& args, std::string_view what)
{
    Result<int32_t> ms = args.integer(0, what);
    if (!ms)
        return Error{ms.error()};
    if (ms.value() < 0 || ms.value() > MaxMilliseconds)
        return Error{std::string(what) + " takes 0 to " + std::to_string(MaxMilliseconds) + " milliseconds"};
    return std::chrono::milliseconds{ms.value()};
}

Status runRecord(PlaySession& session, const PlayArguments& args)
{
    // Compared by content alone, whatever the token's kind. This comes before the control test, so
    // a recording can be ended even when no control is hosted.
    if (args.name(0) == "end")
        return session.recording().finish(session.container());
    // Tested here because the table entry does not ask for a control. Starting reads the control's
    // surface at once, so it must not go ahead without one.
    if (!session.container().control())
        return Error{"record needs a control: run new first"};
    Result<std::string> file = args.file(0);
    if (!file)
        return Error{file.error()};
    return session.recording().start(session.container(), std::move(file).value());
}

Status runPace(PlaySession& session, const PlayArguments& args)
{
    Result<std::chrono::milliseconds> duration = milliseconds(args, "pace");
    if (!duration)
        return Error{duration.error()};
    session.container().setAnimationDuration(duration.value());
    return {};
}

Status runWait(PlaySession& session, const PlayArguments& args)
{
    Result<std::chrono::milliseconds> time = milliseconds(args, "wait");
    if (!time)
        return Error{time.error()};
    session.container().wait(time.value());
    return {};
}

// Names are matched exactly, in lower case. The error message in runKey spells them out again, so
// a change here needs one there.
constexpr std::array<std::pair<std::string_view, NavigationKey>, 10> KeyNames{{
    {"up", NavigationKey::Up},
    {"down", NavigationKey::Down},
    {"home", NavigationKey::Home},
    {"end", NavigationKey::End},
    {"enter", NavigationKey::Activate},
    {"space", NavigationKey::Activate},
    {"ctrl+pagedown", NavigationKey::NextGroup},
    {"ctrl+pageup", NavigationKey::PreviousGroup},
    {"ctrl+down", NavigationKey::NextGroup},
    {"ctrl+up", NavigationKey::PreviousGroup},
}};

Status runKey(PlaySession& session, const PlayArguments& args)
{
    const std::string& name = args.name(0);
    std::optional<NavigationKey> key;
    char32_t letter = 0;
    for (const auto& [known, value] : KeyNames)
        if (name == known)
            key = value;
    // One character, in UTF-8: not a control character, not broken.
    size_t end = 0;
    // The call moves end past the character it read, so end equal to the size means there was
    // exactly one: for "ab" it stops at 1 of 2 and the name is refused. An empty name gives 0,
    // which fails the comparison with a space.
    const char32_t first = name.empty() ? 0 : nextCodePoint(name, end);
    // 0x7F is the delete character and 0x80 to 0x9F are the C1 controls. A literal space is
    // refused as well; that key is pressed by its name. For a named key, letter stays 0.
    if (!key && end == name.size() && first > ' ' && first != 0x7F && !(first >= 0x80 && first < 0xA0) &&
        first != ReplacementCharacter) {
        key = NavigationKey::Letter;
        letter = first;
    }
    if (!key)
        return Error{"key takes up, down, home, end, enter, space, ctrl+pageup, ctrl+pagedown, ctrl+up, "
                     "ctrl+down or one character, not " + name};
    session.container().key(*key, letter);
    return {};
}

constexpr std::array<Command, 4> Commands{{
    {"record", "record FILE|end", 1, 1, false, runRecord},
    {"pace", "pace MS", 1, 1, true, runPace},
    {"wait", "wait MS", 1, 1, false, runWait},
    {"key", "key NAME", 1, 1, true, runKey},
}};

} // namespace

// The span views a table with static storage, so pointers to its entries stay valid for the whole
// run.
std::span<const Command> motionCommands()
{
    return Commands;
}

} // namespace stacklet
