#pragma once
// `stacklet render FORM -o FILE.png [--size W H] [--theme NAME] [--smooth-text]` writes a form's first
// paint; `stacklet new FILE` writes the form of a new instance.

#include <span>
#include <string_view>

namespace stacklet {

// Each command's synopsis, which its errors and its --help show.
inline constexpr std::string_view RenderUsage =
    "usage: stacklet render FORM [-o FILE.png] [--size W H] [--theme NAME] [--smooth-text]\n"
    "                       [--record-switch GROUP FILE.apng] [--scale N]\n";
inline constexpr std::string_view NewUsage = "usage: stacklet new FILE\n";

// Each takes the arguments after its subcommand's name and returns the exit code.
int renderCommand(std::span<const std::string_view> args);
int newCommand(std::span<const std::string_view> args);

} // namespace stacklet
