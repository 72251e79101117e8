#pragma once
// One command of the scenario language as the session's tables list it.

#include "PlayArguments.h"

#include "stacklet/platform/Result.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace stacklet {

class PlaySession;

using CommandRun = Status (*)(PlaySession& session, const PlayArguments& args);

// Runs only with a hosted control when the command needs one, and with a
// number of arguments the command takes.
struct Command {
    std::string_view name;
    std::string_view usage;
    size_t minArgs;
    size_t maxArgs;
    bool needsControl;
    CommandRun run;
};

} // namespace stacklet
