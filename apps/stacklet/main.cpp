// The stacklet command. `play` runs a scenario script against a headless
// container; the other tools join it as subcommands.

#include "FormTools.h"
#include "Play.h"
#include "ServerCommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

constexpr int UsageExit = 2;

constexpr std::string_view Usage =
    "usage: stacklet play FILE|-\n"
    "       stacklet render FORM -o FILE.png [--size W H] [--theme NAME] [--smooth-text]\n"
    "                                       [--scale N]\n"
    "       stacklet new FILE\n"
    "       stacklet typelib | register | unregister\n"
    "  play    runs a scenario script (- reads it from standard input)\n"
    "  render  writes the first paint of a form's control as PNG\n"
    "  new     writes the form of a new instance\n"
    "  typelib     prints the type library: classes, interfaces, members\n"
    "  register    writes the library's classes into the class registry\n"
    "  unregister  removes them from it\n";

int play(std::string_view file)
{
    if (file == "-") {
        stacklet::ScriptReader script(STDIN_FILENO, "standard input");
        return stacklet::runPlay(script, std::cout);
    }
    const int fd = ::open(std::string(file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::cerr << "stacklet play: cannot open " << file << ": " << std::strerror(errno) << '\n';
        return UsageExit;
    }
    stacklet::ScriptReader script(fd, std::string(file));
    const int status = stacklet::runPlay(script, std::cout);
    ::close(fd);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "play" && argc == 3)
        return play(argv[2]);
    const std::vector<std::string_view> rest(argv + std::min(argc, 2), argv + argc);
    if (command == "render")
        return stacklet::renderCommand(rest);
    if (command == "new")
        return stacklet::newCommand(rest);
    if (command == "typelib")
        return stacklet::typelibCommand(rest);
    if (command == "register")
        return stacklet::registerCommand(rest);
    if (command == "unregister")
        return stacklet::unregisterCommand(rest);
    if (command == "play")
        std::cerr << "stacklet play: expected one script (a file, or - for standard input)\n";
    else if (!command.empty() && command != "help" && command != "--help")
        std::cerr << "stacklet: unknown command '" << command << "'\n";
    std::cerr << Usage;
    return command == "help" || command == "--help" ? 0 : UsageExit;
}
