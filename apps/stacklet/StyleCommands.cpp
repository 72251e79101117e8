#include "StyleCommands.h"

#include "PlayCommands.h"
#include "StyleChoices.h"

#include <array>

namespace stacklet {

namespace {

Status runTheme(PlaySession& session, const PlayArguments& args)
{
    return chooseTheme(session.container(), args.name(0));
}

Status runText(PlaySession& session, const PlayArguments& args)
{
    const Token& mode = args[0];
    if (mode.kind == Token::Kind::Word && (mode.text == "smooth" || mode.text == "plain")) {
        session.container().setTextRendering(mode.text == "smooth" ? TextRendering::Smooth
                                                                   : TextRendering::Monochrome);
        return {};
    }
    return Error{"text takes smooth or plain, not " + tokenSource(mode)};
}

constexpr std::array<Command, 2> Commands{{
    {"theme", "theme NAME", 1, 1, false, runTheme},
    {"text", "text smooth|plain", 1, 1, false, runText},
}};

} // namespace

std::span<const Command> styleCommands()
{
    return Commands;
}

} // namespace stacklet
