/*
 * Carries out the lines of a scenario script. PlaySession::run finds the first token in the
 * command tables, checks the number of arguments and whether a control is hosted, and calls the
 * command's function with the rest. The functions here convert their arguments, act on the
 * session's container or its control, and print what they read through the session. A failure is
 * returned as a Status, not printed, so the caller decides how to report it. The container and any
 * recording live on from line to line, and endScript must be called after the last one.
 */
#include "PlayCommands.h"

#include "FormCommands.h"
#include "FormLoading.h"
#include "MotionCommands.h"
#include "PageCommands.h"
#include "PlayArguments.h"
#include "PlayCommand.h"
#include "ScriptValue.h"
#include "StyleCommands.h"

#include "host/headless/ValueText.h"

#include "stacklet/StateDump.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/PictureBox.h"
#include "persist/FormFile.h"

#include <array>
#include <cstdio>

namespace stacklet {

namespace {

// Does not check for a control. PlaySession::run does that for commands whose needsControl is
// true, so a command that calls this must have the flag set in its table row.
Stacklet& controlOf(PlaySession& session)
{
    return *session.container().control();
}

Error lateBoundError(std::string_view action, const Token& name, DispStatus status)
{
    return Error{std::string(action) + " " + tokenSource(name) + ": " + std::string(statusText(status))};
}

Status runNew(PlaySession& session, const PlayArguments& args)
{
    if (args.size() == 0) {
        session.container().newControl();
        return {};
    }
    // With a PROGID the container's Status becomes the command's result, so a refused name fails
    // the script line.
    return session.container().newControl(args.name(0));
}

Status runPersist(PlaySession& session, const PlayArguments& args)
{
    const Token& mode = args[0];
    // Only bare words count: a quoted "pictures" is a token of another kind and is refused.
    if (mode.kind == Token::Kind::Word && (mode.text == "pictures" || mode.text == "addresses")) {
        session.container().setStoresPictures(mode.text == "pictures");
        return {};
    }
    return Error{"persist takes pictures or addresses, not " + tokenSource(mode)};
}

Status runSize(PlaySession& session, const PlayArguments& args)
{
    Result<int32_t> width = args.integer(0, "W");
    if (!width)
        return Error{width.error()};
    Result<int32_t> height = args.integer(1, "H");
    if (!height)
        return Error{height.error()};
    // Checked before the container is touched, so a refused size leaves the control as it was. The
    // limit depends on the device scale, not on the two numbers alone.
    if (Status bounded = checkControlSize(width.value(), height.value(), session.container().deviceScale()); !bounded)
        return bounded;
    session.container().size(width.value(), height.value());
    return {};
}

Status runPaint(PlaySession& session, const PlayArguments&)
{
    session.container().paint();
    return {};
}

Status runExpose(PlaySession& session, const PlayArguments&)
{
    session.container().expose();
    return {};
}

Status runSet(PlaySession& session, const PlayArguments& args)
{
    // Takes every token after the name: one for a plain value, two for "picture FILE".
    Result<Variant> value = scriptValue(args.from(1));
    if (!value)
        return Error{value.error()};
    const std::string& name = args.name(0);
    // The value itself decides between a put and a put by reference, so the script needs only one
    // set command. Both report through the same DispStatus.
    const DispStatus status = putsByReference(value.value()) ? putPropertyRef(controlOf(session), name, value.value())
                                                             : putProperty(controlOf(session), name, value.value());
    if (status != DispStatus::Ok)
        return lateBoundError("put", args[0], status);
    return {};
}

Status runGet(PlaySession& session, const PlayArguments& args)
{
    const std::string& name = args.name(0);
    Variant value;
    if (const DispStatus status = getProperty(controlOf(session), name, value); status != DispStatus::Ok)
        return lateBoundError("get", args[0], status);
    // The name is printed as the script spelled it, not as the control's table does.
    session.print(name + " = " + valueText(value));
    return {};
}

Status runCall(PlaySession& session, const PlayArguments& args)
{
    const std::string& name = args.name(0);
    if (const DispStatus status = callMethod(controlOf(session), name); status != DispStatus::Ok)
        return lateBoundError("call", args[0], status);
    return {};
}

Status runVisible(PlaySession& session, const PlayArguments& args)
{
    Result<bool> visible = args.boolean(0, "visible");
    if (!visible)
        return Error{visible.error()};
    // Acts on the control's picMenu directly, not through a late-bound put as set does.
    controlOf(session).picMenu().setVisible(visible.value());
    return {};
}

// One body serves down, move and up. The event is a template argument because the table holds
// plain function pointers, which cannot carry a value of their own.
template <MouseAction Event>
Status runMouse(PlaySession& session, const PlayArguments& args)
{
    Result<Point> at = args.point(0);
    if (!at)
        return Error{at.error()};
    // A move reports no button held unless told; a press or release is the left button's.
    Result<int16_t> button = args.shortInteger(2, "BUTTON", Event == MouseAction::Move ? 0 : 1);
    if (!button)
        return Error{button.error()};
    // Arguments go by position, so a SHIFT can be given only after a BUTTON.
    Result<int16_t> shift = args.shortInteger(3, "SHIFT", 0);
    if (!shift)
        return Error{shift.error()};
    // Scripts write logical points, while the container takes device points; click and dblclick
    // convert theirs the same way.
    session.container().mouse(Event, button.value(), shift.value(), session.container().devicePoint(at.value()));
    return {};
}

Status runClick(PlaySession& session, const PlayArguments& args)
{
    Result<Point> at = args.point(0);
    if (!at)
        return Error{at.error()};
    session.container().click(session.container().devicePoint(at.value()));
    return {};
}

Status runDoubleClick(PlaySession& session, const PlayArguments& args)
{
    Result<Point> at = args.point(0);
    if (!at)
        return Error{at.error()};
    session.container().doubleClick(session.container().devicePoint(at.value()));
    return {};
}

Status snapTo(const Surface& surface, const PlayArguments& args)
{
    Result<std::string> file = args.file(0);
    if (!file)
        return Error{file.error()};
    return savePng(surface, file.value());
}

Status runSnap(PlaySession& session, const PlayArguments& args)
{
    return snapTo(controlOf(session).pixels().menu, args);
}

Status runSnapCache(PlaySession& session, const PlayArguments& args)
{
    return snapTo(controlOf(session).pixels().cache, args);
}

Status runPixel(PlaySession& session, const PlayArguments& args)
{
    Result<Point> at = args.point(0);
    if (!at)
        return Error{at.error()};
    const Surface& surface = controlOf(session).pixels().menu;
    const Point pt = at.value();
    // Logical pixels, read at the top-left device pixel of each.
    const Rect logical = surface.logicalBounds();
    // Tested before the read, so that pixel is not asked for a point off the surface.
    if (!PtInRect(logical, pt))
        return Error{"pixel " + std::to_string(pt.x) + " " + std::to_string(pt.y) + " is outside the " +
                     std::to_string(logical.width()) + " x " + std::to_string(logical.height()) + " surface"};
    // At scale 2 the logical pixel 10 4 is read at device pixel 20 8.
    const Pixel value = surface.pixel(pt.x * surface.scale(), pt.y * surface.scale());
    // Holds "#", six hex digits and the closing NUL. The mask below keeps the value to 24 bits, so
    // it cannot need more: 0x1A2B prints as #001A2B.
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06X", unsigned(value & 0xFFFFFFu));
    session.print("pixel " + std::to_string(pt.x) + " " + std::to_string(pt.y) + " = " + colour);
    return {};
}

Status runDump(PlaySession& session, const PlayArguments&)
{
    Result<std::string> dump = stateDump(controlOf(session));
    if (!dump)
        return Error{dump.error()};
    session.print("dump " + dump.value());
    return {};
}

constexpr size_t Many = 3; // set NAME picture FILE

// The two counts leave out the command word. Only new and persist run without a control. Adding a
// row means raising the array's size as well.
constexpr std::array<Command, 18> Commands{{
    {"new", "new [PROGID]", 0, 1, false, runNew},
    {"persist", "persist pictures|addresses", 1, 1, false, runPersist},
    {"size", "size W H", 2, 2, true, runSize},
    {"paint", "paint", 0, 0, true, runPaint},
    {"expose", "expose", 0, 0, true, runExpose},
    {"set", "set NAME VALUE", 2, Many, true, runSet},
    {"get", "get NAME", 1, 1, true, runGet},
    {"call", "call NAME", 1, 1, true, runCall},
    {"visible", "visible true|false", 1, 1, true, runVisible},
    {"down", "down X Y [BUTTON [SHIFT]]", 2, 4, true, runMouse<MouseAction::Press>},
    {"move", "move X Y [BUTTON [SHIFT]]", 2, 4, true, runMouse<MouseAction::Move>},
    {"up", "up X Y [BUTTON [SHIFT]]", 2, 4, true, runMouse<MouseAction::Release>},
    {"click", "click X Y", 2, 2, true, runClick},
    {"dblclick", "dblclick X Y", 2, 2, true, runDoubleClick},
    {"snap", "snap FILE", 1, 1, true, runSnap},
    {"snapcache", "snapcache FILE", 1, 1, true, runSnapCache},
    {"pixel", "pixel X Y", 2, 2, true, runPixel},
    {"dump", "dump", 0, 0, true, runDump},
}};

// Searches the tables in turn and returns the first match, so a name listed here hides the same
// name in a later table. The result points into a table, which must therefore outlive the call.
const Command* findCommand(const Token& token)
{
    // A quoted text is no command, even if it spells one.
    if (token.kind != Token::Kind::Word)
        return nullptr;
    for (std::span<const Command> table :
         {std::span<const Command>(Commands), formCommands(), pageCommands(), styleCommands(), motionCommands()})
        for (const Command& command : table)
            if (command.name == token.text)
                return &command;
    return nullptr;
}

} // namespace

// The container's callback holds this session's address, so the session must stay where it is for
// as long as the container may print.
PlaySession::PlaySession(std::ostream& out) : m_out(out), m_container([this](const std::string& line) { print(line); })
{
}

void PlaySession::print(const std::string& line)
{
    m_out << line << '\n';
}

Status PlaySession::endScript()
{
    // Without a running recording there is nothing to finish, and the script ends well.
    if (!m_recording.active())
        return {};
    return m_recording.finish(m_container);
}

Status PlaySession::run(std::span<const Token> tokens)
{
    // Needs at least one token; runPlay skips lines that have none.
    const Command* command = findCommand(tokens[0]);
    if (!command)
        return Error{"unknown command " + tokenSource(tokens[0])};
    const PlayArguments args(tokens.subspan(1));
    // The count is checked before the control, so "size 10" gets the usage even when no control is
    // there yet.
    if (args.size() < command->minArgs || args.size() > command->maxArgs)
        return Error{"usage: " + std::string(command->usage)};
    if (command->needsControl && !m_container.control())
        return Error{std::string(command->name) + " needs a control: run new first"};
    return command->run(*this, args);
}

} // namespace stacklet
