// The stacklet command. `play` runs a scenario script against a headless
// container; the other tools join it as subcommands.

#include "Play.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

namespace {

constexpr int UsageExit = 2;

constexpr std::string_view Usage = "usage: stacklet play FILE|-\n"
                                   "  play   runs a scenario script (- reads it from standard input)\n";

int play(std::string_view file)
{
    if (file == "-")
        return stacklet::runPlay(std::cin, std::cout);
    std::ifstream script{std::string(file)};
    if (!script) {
        std::cerr << "stacklet play: cannot open " << file << ": " << std::strerror(errno) << '\n';
        return UsageExit;
    }
    return stacklet::runPlay(script, std::cout);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "play" && argc == 3)
        return play(argv[2]);
    if (command == "play")
        std::cerr << "stacklet play: expected one script (a file, or - for standard input)\n";
    else if (!command.empty() && command != "help" && command != "--help")
        std::cerr << "stacklet: unknown command '" << command << "'\n";
    std::cerr << Usage;
    return command == "help" || command == "--help" ? 0 : UsageExit;
}
