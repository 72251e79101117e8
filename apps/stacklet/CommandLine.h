#pragma once
// The conventions every subcommand of `stacklet` follows: its exit codes, and
// how it answers a command line it cannot use.

#include <initializer_list>
#include <span>
#include <string_view>

namespace stacklet::cli {

// The exit codes of `stacklet` and each subcommand.
enum Exit : int {
    Done = 0,     // the work was done
    Failed = 1,   // the work failed: a script line, a file that would not read or write
    BadUsage = 2, // the command line was wrong; nothing was done
};

// Writes "WHO: MESSAGE" as one line on standard error, the message escaped
// as printableLine does: every error line goes through here, since a
// message may repeat any outside text (a path, an argument, a form's text).
void printError(std::string_view who, std::string_view message);

// Whether the arguments ask for the usage (--help or -h anywhere).
[[nodiscard]] bool wantsHelp(std::span<const std::string_view> args);

// Writes "stacklet COMMAND: MESSAGE" and then `usage` to standard error, and
// returns BadUsage.
int usageError(std::string_view command, std::string_view message, std::string_view usage);

// The answer to an argument the command has no place for: an option among
// `needValue` lacks its value, any other option is unknown (it is named),
// anything else is one argument too many. Returns BadUsage.
int badArgument(std::string_view command, std::string_view arg, std::string_view usage,
                std::initializer_list<std::string_view> needValue = {});

} // namespace stacklet::cli
