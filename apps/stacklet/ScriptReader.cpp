/*
 * Cuts the bytes of a descriptor into lines, refilling one buffer only when all of it has been
 * used up. next() gathers a line over as many fills as it takes. fill() records the end or a
 * failure in members that stay set, so later calls do not read again.
 */
#include "ScriptReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace stacklet {

namespace {

constexpr size_t ChunkBytes = 64 * 1024;

} // namespace

bool ScriptReader::fill()
{
    if (m_atEnd || m_failure)
        return false;
    m_buffer.resize(ChunkBytes);
    while (true) {
        const ssize_t got = ::read(m_fd, m_buffer.data(), m_buffer.size());
        // A signal that interrupts the read is no failure, so the read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_failure = m_name + ": cannot read the script (" + std::strerror(errno) + ")";
            return false;
        }
        m_start = 0;
        m_end = size_t(got);
        m_atEnd = got == 0;
        return got > 0;
    }
}

Result<std::optional<std::string>> ScriptReader::next()
{
    std::string line;
    bool tooLong = false;
    bool any = false;
    while (true) {
        if (m_start == m_end && !fill()) {
            // A failed read drops a partly gathered line, while the end of the input still yields
            // it.
            if (m_failure)
                return Error{*m_failure};
            break;
        }
        any = true;
        const char* from = m_buffer.data() + m_start;
        const char* to = m_buffer.data() + m_end;
        const char* newline = std::find(from, to, '\n');
        // Once over the limit, only the newline is looked for, so the next call starts on a fresh
        // line.
        if (!tooLong) {
            line.append(from, newline);
            if (line.size() > MaxScriptLineBytes) {
                tooLong = true;
                line.clear();
                line.shrink_to_fit();
            }
        }
        m_start = size_t(newline - m_buffer.data());
        if (newline != to) {
            ++m_start;
            break;
        }
    }
    if (tooLong)
        return Error{"the line is over the " + std::to_string(MaxScriptLineBytes) + "-byte limit"};
    // Tells the end of the input from an empty line, which has read at least its newline.
    if (!any)
        return std::optional<std::string>();
    // Scripts written on Windows end their lines with CR LF.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return std::optional<std::string>(std::move(line));
}

} // namespace stacklet
