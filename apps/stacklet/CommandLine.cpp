/*
 * Words the answers to a bad command line: badArgument picks the message, usageError prints it
 * through printError and adds the usage, which is written unescaped because it may span several
 * lines.
 */
#include "CommandLine.h"

#include "platform/runtime/ShownText.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace stacklet::cli {

bool wantsHelp(std::span<const std::string_view> args)
{
    return std::ranges::any_of(args, [](std::string_view arg) { return arg == "--help" || arg == "-h"; });
}

void printError(std::string_view who, std::string_view message)
{
    std::cerr << who << ": " << printableLine(message) << '\n';
}

int usageError(std::string_view command, std::string_view message, std::string_view usage)
{
    printError("stacklet " + std::string(command), message);
    std::cerr << usage;
    return BadUsage;
}

int badArgument(std::string_view command, std::string_view arg, std::string_view usage,
                std::initializer_list<std::string_view> needValue)
{
    // A lone "-" names standard input, an argument like any other.
    if (!arg.starts_with('-') || arg == "-")
        return usageError(command, "unexpected argument " + std::string(arg), usage);
    // Commands pass a listed option here when too few arguments follow it: "render -o" at the end
    // of the line is told that -o requires a value, not that it is unknown.
    if (std::ranges::find(needValue, arg) != needValue.end())
        return usageError(command, "option requires a value: " + std::string(arg), usage);
    return usageError(command, "unknown option " + std::string(arg), usage);
}

} // namespace stacklet::cli
