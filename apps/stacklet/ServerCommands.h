#pragma once
// `stacklet typelib` prints the type library; `stacklet register` and
// `stacklet unregister` write the classes of the library this command runs
// on into the class registry, or take them out.

#include <span>
#include <string_view>

namespace stacklet {

// Each takes the arguments after its subcommand's name and returns the exit code.
int typelibCommand(std::span<const std::string_view> args);
int registerCommand(std::span<const std::string_view> args);
int unregisterCommand(std::span<const std::string_view> args);

} // namespace stacklet
