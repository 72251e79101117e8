#include "Play.h"

#include "PlayCommands.h"
#include "ScriptParser.h"

#include <string>

namespace stacklet {

int runPlay(std::istream& script, std::string_view name, std::ostream& out, std::ostream& diagnostics)
{
    PlaySession session(out);
    bool failed = false;
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        // Scripts written on Windows end their lines with CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line that runs but fails points at its command word.
        size_t column = 1;
        Result<std::vector<Token>> tokens = tokenizeLine(line, &column);
        Status status = tokens ? Status() : Status(Error{tokens.error()});
        if (tokens && !tokens.value().empty()) {
            column = tokens.value().front().column;
            status = session.run(tokens.value());
        }
        if (!status) {
            failed = true;
            session.print("error " + std::to_string(number) + ": " + status.error());
            diagnostics << name << ':' << number << ':' << column << ": error: " << status.error() << '\n';
        }
        out.flush();
    }
    return failed ? 1 : 0;
}

} // namespace stacklet
