#include "ScreenRecording.h"

#include "platform/files/AtomicFile.h"
#include "stacklet/platform/PictureBox.h"

#include <string_view>
#include <vector>

namespace stacklet {

Status ScreenRecording::start(HeadlessContainer& container, std::string path)
{
    if (active())
        return Error{"a recording to " + *m_path + " is running: record end first"};
    m_writer = ApngWriter{};
    m_fault = {};
    m_start = container.clock();
    if (Status first = m_writer.add(container.control()->pixels().menu, std::chrono::microseconds{0}); !first)
        return first;
    m_path = std::move(path);
    container.setFrameSink([this](const Surface& shown, std::chrono::microseconds at) {
        if (m_fault.ok())
            m_fault = m_writer.add(shown, at - m_start);
    });
    return {};
}

Status ScreenRecording::finish(HeadlessContainer& container)
{
    if (!active())
        return Error{"no recording is running: record FILE first"};
    container.setFrameSink({});
    const std::string path = std::move(*m_path);
    m_path.reset();
    if (!m_fault.ok())
        return Error{"recording " + path + ": " + m_fault.error()};
    Result<std::vector<uint8_t>> bytes = m_writer.finish(container.clock() - m_start);
    if (!bytes)
        return Error{bytes.error()};
    const std::vector<uint8_t>& apng = bytes.value();
    return replaceFileAtomically(path, std::string_view(reinterpret_cast<const char*>(apng.data()), apng.size()));
}

} // namespace stacklet
