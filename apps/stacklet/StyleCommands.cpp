/*
 * Supplies the scenario commands theme, text and scale as a constant table that ties each name and
 * synopsis to its handler. The handlers change the session's container and return an error for a
 * value they refuse.
 */
#include "StyleCommands.h"

#include "PlayCommands.h"
#include "StyleChoices.h"
#include "FormLoading.h"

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
    // The mode must be a bare word: a quoted "smooth" is a Text token and is refused.
    if (mode.kind == Token::Kind::Word && (mode.text == "smooth" || mode.text == "plain")) {
        session.container().setTextRendering(mode.text == "smooth" ? TextRendering::Smooth
                                                                   : TextRendering::Monochrome);
        return {};
    }
    return Error{"text takes smooth or plain, not " + tokenSource(mode)};
}

Status runScale(PlaySession& session, const PlayArguments& args)
{
    Result<int32_t> scale = args.integer(0, "N");
    if (!scale)
        return Error{scale.error()};
    if (Status usable = checkDeviceScale(scale.value()); !usable)
        return usable;
    // A hosted control's client size must fit the new scale too. Both checks precede
    // setDeviceScale, so a refused scale leaves the current one in force.
    if (const Stacklet* control = session.container().control())
        if (Status fits = checkScaledSize(control->clientWidth(), control->clientHeight(), scale.value()); !fits)
            return fits;
    session.container().setDeviceScale(scale.value());
    return {};
}

constexpr std::array<Command, 3> Commands{{
    {"theme", "theme NAME", 1, 1, false, runTheme},
    {"text", "text smooth|plain", 1, 1, false, runText},
    {"scale", "scale N", 1, 1, false, runScale},
}};

} // namespace

std::span<const Command> styleCommands()
{
    return Commands;
}

} // namespace stacklet
