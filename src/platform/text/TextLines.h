#pragma once
// Splitting text into the lines that measuring and drawing lay out one under
// another: a line ends at "\n", and a "\r" right before it belongs to the break.

#include <cstddef>
#include <string_view>

namespace stacklet {

// Calls `visit(line)` for every line of `text`, the empty text being one empty line.
template <typename Visit>
void forEachLine(std::string_view text, Visit&& visit)
{
    for (;;) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            visit(text);
            return;
        }
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        visit(line);
        text.remove_prefix(end + 1);
    }
}

} // namespace stacklet
