#pragma once
// Reads a scenario script line by line from a file descriptor (a file, a
// pipe, standard input), reporting a read that fails instead of taking it for
// the end: a folder or /proc/self/mem is an error, not an empty script.

#include "stacklet/platform/Result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace stacklet {

// Longer lines are refused (and skipped to their end) rather than held whole.
inline constexpr size_t MaxScriptLineBytes = size_t(1) << 20;

class ScriptReader {
public:
    // `name` names the script in errors; the descriptor stays the caller's.
    ScriptReader(int fd, std::string name) : m_fd(fd), m_name(std::move(name)) {}

    // The next line without its line break (and without a CR before it);
    // nothing at the end. An error for a line over the limit (reading goes on
    // after it) and for a failed read (reading stops).
    [[nodiscard]] Result<std::optional<std::string>> next();

    // False once a read has failed: nothing more will come.
    [[nodiscard]] bool canGoOn() const { return !m_failure; }

private:
    // Refills the buffer; false at the end or after a failure (m_failure set).
    bool fill();

    int m_fd;
    std::string m_name;
    std::vector<char> m_buffer;
    size_t m_start{0};
    size_t m_end{0};
    bool m_atEnd{false};
    std::optional<std::string> m_failure;
};

} // namespace stacklet
