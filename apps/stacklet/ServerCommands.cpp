/*
 * Carries out the typelib, register and unregister subcommands. Each first turns away stray
 * arguments with the usage exit code, then prints the type library or changes the class registry.
 * Results go to standard output with exit code 0; a failed change goes to cli::printError and
 * gives the failure code.
 */
#include "ServerCommands.h"

#include "CommandLine.h"

#include "stacklet/Server.h"
#include "stacklet/TypeLibrary.h"
#include "stacklet/platform/ClassRegistry.h"

#include <iostream>
#include <string>

namespace stacklet {

namespace {

constexpr int FailureExit = cli::Failed;
constexpr int UsageExit = cli::BadUsage;

bool noArguments(std::string_view command, std::span<const std::string_view> args)
{
    if (args.empty())
        return true;
    // Just the first extra argument is passed on: for `register x y` that is x.
    cli::badArgument(command, args[0], "usage: stacklet " + std::string(command) + "\n");
    return false;
}

// Where the registry is, for the messages.
std::string registryFile()
{
    Result<ClassRegistry> registry = ClassRegistry::fromEnvironment();
    // A registry that cannot be opened puts its error text where the path would stand, so the
    // message is still printed.
    return registry ? registry.value().file().string() : registry.error();
}

} // namespace

int typelibCommand(std::span<const std::string_view> args)
{
    if (!noArguments("typelib", args))
        return UsageExit;
    std::cout << typelib::describe();
    return 0;
}

int registerCommand(std::span<const std::string_view> args)
{
    if (!noArguments("register", args))
        return UsageExit;
    const Result<RegistryChange> change = registerServer();
    if (!change) {
        cli::printError("stacklet register", change.error());
        return FailureExit;
    }
    std::cout << "registered " << typelib::Classes.size() << " classes in " << registryFile() << " ("
              << change.value().added << " added, " << change.value().replaced << " replaced, "
              << change.value().unchanged << " already registered)\n";
    return 0;
}

int unregisterCommand(std::span<const std::string_view> args)
{
    if (!noArguments("unregister", args))
        return UsageExit;
    const Result<RegistryChange> change = unregisterServer();
    if (!change) {
        cli::printError("stacklet unregister", change.error());
        return FailureExit;
    }
    // The count comes from the change itself, while register prints the size of the library's
    // whole class list.
    std::cout << "unregistered " << change.value().removed << " classes from " << registryFile() << '\n';
    return 0;
}

} // namespace stacklet
