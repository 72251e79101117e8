/*
 * Passes the scenario's property page commands on to the session's HeadlessPages, which keeps its
 * state from one script line to the next. Errors travel back as a Status for the script runner to
 * report, and only the pageinfo command prints. No entry in the table asks for a control, so a
 * script may use these commands without one.
 */
#include "PageCommands.h"

#include "PlayCommands.h"

#include <array>

namespace stacklet {

namespace {

Status runPage(PlaySession& session, const PlayArguments& args)
{
    // A script without a control opens the page with nothing selected.
    std::shared_ptr<Dispatch> selected;
    // shared_from_this hands over shared ownership rather than a bare pointer, so a page that
    // keeps the control also keeps it alive.
    if (Stacklet* control = session.container().control())
        selected = control->shared_from_this();
    return session.pages().open(args.name(0), std::move(selected));
}

Status runType(PlaySession& session, const PlayArguments& args)
{
    return session.pages().type(args.name(0), args.name(1));
}

Status runBrowse(PlaySession& session, const PlayArguments& args)
{
    // The bare word cancels; a TEXT "cancel" names a file.
    const Token& answer = args[0];
    if (answer.kind == Token::Kind::Word && answer.text == "cancel")
        return session.pages().browse(std::nullopt);
    Result<std::string> file = args.file(0);
    if (!file)
        return Error{file.error()};
    return session.pages().browse(file.value());
}

Status runApply(PlaySession& session, const PlayArguments&)
{
    return session.pages().apply();
}

Status runPageInfo(PlaySession& session, const PlayArguments&)
{
    // The lines are fetched as a whole before the first is printed, so a failure yields the error
    // alone and no partial listing.
    Result<std::vector<std::string>> lines = session.pages().info();
    if (!lines)
        return Error{lines.error()};
    for (const std::string& line : lines.value())
        session.print(line);
    return {};
}

constexpr std::array<Command, 5> PageCommandTable{{
    {"page", "page NAME", 1, 1, false, runPage},
    {"type", "type CONTROL TEXT", 2, 2, false, runType},
    {"browse", "browse FILE|cancel", 1, 1, false, runBrowse},
    {"apply", "apply", 0, 0, false, runApply},
    {"pageinfo", "pageinfo", 0, 0, false, runPageInfo},
}};

} // namespace

std::span<const Command> pageCommands()
{
    return PageCommandTable;
}

} // namespace stacklet
