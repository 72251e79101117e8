#pragma once
// ASCII-only case folding, for names and schemes that are ASCII by definition.

#include <string>
#include <string_view>

namespace stacklet {

// `text` with A to Z lowered; every other byte, UTF-8 included, stays as it is.
[[nodiscard]] inline std::string asciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

} // namespace stacklet
