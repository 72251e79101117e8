// The stacklet command. `play` runs a scenario script against a headless
// container; the other tools join it as subcommands. Every subcommand answers
// --help, and all of them exit as CommandLine.h says.

#include "CommandLine.h"
#include "FormTools.h"
#include "Play.h"
#include "ServerCommands.h"

#include "stacklet/Version.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

namespace {

using Arguments = std::span<const std::string_view>;

constexpr std::string_view PlayUsage = "usage: stacklet play FILE|-\n";

int play(Arguments args)
{
    if (args.empty())
        return stacklet::cli::usageError("play", "expected one script (a file, or - for standard input)", PlayUsage);
    for (std::string_view arg : args) {
        if (arg.starts_with('-') && arg != "-")
            return stacklet::cli::badArgument("play", arg, PlayUsage);
    }
    if (args.size() > 1)
        return stacklet::cli::badArgument("play", args[1], PlayUsage);
    const std::string_view file = args[0];
    if (file == "-") {
        stacklet::ScriptReader script(STDIN_FILENO, "standard input");
        return stacklet::runPlay(script, "<stdin>", std::cout, std::cerr);
    }
    const int fd = ::open(std::string(file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        stacklet::cli::printError("stacklet play", "cannot open " + std::string(file) + ": " + std::strerror(errno));
        return stacklet::cli::Failed;
    }
    stacklet::ScriptReader script(fd, std::string(file));
    const int status = stacklet::runPlay(script, file, std::cout, std::cerr);
    ::close(fd);
    return status;
}

struct Subcommand {
    std::string_view name;
    std::string_view usage;   // the synopsis, as the command's errors show it
    std::string_view summary; // what it does, under the synopsis in --help
    int (*run)(Arguments);
};

constexpr Subcommand Subcommands[] = {
    {"play", PlayUsage, "  runs a scenario script (- reads it from standard input)\n", play},
    {"render", stacklet::RenderUsage,
     "  writes the first paint of a form's control as PNG, or records a paced\n"
     "  switch to GROUP as animated PNG (at N device pixels per pixel with --scale)\n",
     stacklet::renderCommand},
    {"new", stacklet::NewUsage, "  writes the form of a new instance\n", stacklet::newCommand},
    {"typelib", "usage: stacklet typelib\n", "  prints the type library: classes, interfaces, members\n",
     stacklet::typelibCommand},
    {"register", "usage: stacklet register\n", "  writes the library's classes into the class registry\n",
     stacklet::registerCommand},
    {"unregister", "usage: stacklet unregister\n", "  removes the library's classes from the class registry\n",
     stacklet::unregisterCommand},
};

constexpr std::string_view Conventions =
    "Every command takes --help. Exit status: 0 done, 1 the work failed, 2 wrong usage.\n";

// Prints each line of `text` indented by two blanks; the lines after the
// first lose up to `outdent` leading blanks (a synopsis's second line is
// aligned under the "usage: stacklet " it is printed without).
void printIndented(std::ostream& out, std::string_view text, size_t outdent)
{
    for (bool first = true; !text.empty(); first = false) {
        const size_t end = std::min(text.find('\n'), text.size() - 1);
        std::string_view line = text.substr(0, end + 1);
        if (!first)
            line.remove_prefix(std::min(outdent, line.find_first_not_of(' ')));
        out << "  " << line;
        text.remove_prefix(end + 1);
    }
}

void printUsage(std::ostream& out)
{
    out << "usage: stacklet COMMAND [ARGUMENTS]\n"
           "       stacklet help [COMMAND] | --help | -h | --version\n"
           "commands:\n";
    // Each command's usage without "usage: stacklet ", every line indented, so
    // that a synopsis of two lines keeps its description under it.
    constexpr std::string_view Prefix = "usage: stacklet ";
    for (const Subcommand& command : Subcommands) {
        printIndented(out, command.usage.substr(Prefix.size()), Prefix.size());
        printIndented(out, command.summary, 0);
    }
    out << Conventions;
}

const Subcommand* findSubcommand(std::string_view name)
{
    const auto found = std::ranges::find(Subcommands, name, &Subcommand::name);
    return found == std::end(Subcommands) ? nullptr : found;
}

// `stacklet help [COMMAND]`.
int help(Arguments args)
{
    if (args.empty()) {
        printUsage(std::cout);
        return stacklet::cli::Done;
    }
    const Subcommand* command = args.size() == 1 ? findSubcommand(args[0]) : nullptr;
    if (!command) {
        stacklet::cli::printError("stacklet help", "no command " + std::string(args.back()));
        printUsage(std::cerr);
        return stacklet::cli::BadUsage;
    }
    std::cout << command->usage << command->summary;
    return stacklet::cli::Done;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> words(argv + std::min(argc, 1), argv + argc);
    const std::string_view name = words.empty() ? "" : words[0];
    const Arguments rest = Arguments(words).subspan(std::min<size_t>(words.size(), 1));
    if (name == "--help" || name == "-h")
        return help({});
    if (name == "help")
        return help(rest);
    if (name == "--version" && rest.empty()) {
        // The library's version, which is the one that runs.
        std::cout << "stacklet " << stacklet::version() << '\n';
        return stacklet::cli::Done;
    }
    if (const Subcommand* command = findSubcommand(name)) {
        if (stacklet::cli::wantsHelp(rest)) {
            std::cout << command->usage << command->summary;
            return stacklet::cli::Done;
        }
        return command->run(rest);
    }
    if (name.empty())
        stacklet::cli::printError("stacklet", "no command given");
    else if (name.starts_with('-'))
        stacklet::cli::printError("stacklet", "unknown option " + std::string(name));
    else
        stacklet::cli::printError("stacklet", "unknown command " + std::string(name));
    printUsage(std::cerr);
    return stacklet::cli::BadUsage;
}
