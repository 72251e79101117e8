#include "Play.h"

#include "PlayCommands.h"
#include "ScriptParser.h"

#include "platform/runtime/ShownText.h"

#include <string>

namespace stacklet {

int runPlay(ScriptReader& script, std::ostream& out)
{
    PlaySession session(out);
    bool failed = false;
    for (int number = 1;; ++number) {
        Result<std::optional<std::string>> line = script.next();
        if (line && !line.value())
            break;
        Status status;
        if (line) {
            Result<std::vector<Token>> tokens = tokenizeLine(*line.value());
            status = tokens ? Status() : Status(Error{tokens.error()});
            if (tokens && !tokens.value().empty())
                status = session.run(tokens.value());
        } else {
            status = Error{line.error()};
        }
        if (!status) {
            failed = true;
            // A message may repeat any outside text (a path, a page's answer): it
            // still prints as one short line.
            session.print("error " + std::to_string(number) + ": " + printableLine(status.error()));
        }
        out.flush();
        if (!line && !script.canGoOn())
            break;
    }
    return failed ? 1 : 0;
}

} // namespace stacklet
