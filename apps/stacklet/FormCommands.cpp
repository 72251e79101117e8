/*
 * Supplies a fixed table of three commands whose handlers act on the play session's headless
 * container. Each handler reads its arguments first and returns their error before touching the
 * container.
 */
#include "FormCommands.h"

#include "FormLoading.h"
#include "PlayCommands.h"

#include <array>
#include <chrono>

namespace stacklet {

namespace {

constexpr int32_t DefaultPumpMs = 5000;

Status runLoad(PlaySession& session, const PlayArguments& args)
{
    Result<std::string> file = args.file(0);
    if (!file)
        return Error{file.error()};
    Result<std::vector<std::string>> warnings = loadForm(session.container(), file.value());
    if (!warnings)
        return Error{warnings.error()};
    reportWarnings(warnings.value());
    return {};
}

Status runSave(PlaySession& session, const PlayArguments& args)
{
    Result<std::string> file = args.file(0);
    if (!file)
        return Error{file.error()};
    return saveForm(session.container(), file.value());
}

// Without an argument it waits up to DefaultPumpMs. A wait that ends with reads outstanding is an
// error, such as "2 reads still pending after 200 ms" for pump 200.
Status runPump(PlaySession& session, const PlayArguments& args)
{
    int32_t ms = DefaultPumpMs;
    if (args.size() == 1) {
        Result<int32_t> given = args.integer(0, "MS");
        if (!given)
            return Error{given.error()};
        ms = given.value();
    }
    HeadlessContainer& container = session.container();
    if (!container.pump(std::chrono::milliseconds(ms)))
        return Error{std::to_string(container.pendingReads()) + " reads still pending after " + std::to_string(ms) +
                     " ms"};
    return {};
}

constexpr std::array<Command, 3> Commands{{
    {"load", "load FILE", 1, 1, false, runLoad},
    {"save", "save FILE", 1, 1, true, runSave},
    {"pump", "pump [MS]", 0, 1, false, runPump},
}};

} // namespace

std::span<const Command> formCommands()
{
    // The span views an array of static storage duration, so callers may keep it.
    return Commands;
}

} // namespace stacklet
