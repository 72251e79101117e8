#include "Play.h"

#include "PlayCommands.h"
#include "ScriptParser.h"

#include "platform/runtime/ShownText.h"

#include <string>

namespace stacklet {

int runPlay(ScriptReader& script, std::string_view name, std::ostream& out, std::ostream& diagnostics)
{
    PlaySession session(out);
    bool failed = false;
    const auto report = [&](int number, size_t column, const Status& status) {
        failed = true;
        // A message may repeat any outside text (a path, a page's answer): it
        // still prints as one short line.
        const std::string message = printableLine(status.error());
        session.print("error " + std::to_string(number) + ": " + message);
        diagnostics << printableLine(name) << ':' << number << ':' << column << ": error: " << message << '\n';
    };
    int number = 1;
    for (;; ++number) {
        Result<std::optional<std::string>> line = script.next();
        if (line && !line.value())
            break;
        Status status;
        // A line that runs but fails points at its command word; one that
        // could not be read, at its start.
        size_t column = 1;
        if (line) {
            Result<std::vector<Token>> tokens = tokenizeLine(*line.value(), &column);
            status = tokens ? Status() : Status(Error{tokens.error()});
            if (tokens && !tokens.value().empty()) {
                column = tokens.value().front().column;
                status = session.run(tokens.value());
            }
        } else {
            status = Error{line.error()};
        }
        if (!status)
            report(number, column, status);
        out.flush();
        if (!line && !script.canGoOn())
            break;
    }
    // What the script left running ends with it, reported at the line after its last.
    if (Status ended = session.endScript(); !ended)
        report(number, 1, ended);
    out.flush();
    return failed ? 1 : 0;
}

} // namespace stacklet
