/*
 * Streams the frames a headless container shows into an APNG writer. start opens the writer and
 * installs a frame sink that stamps each frame with its offset from m_start; finish removes the
 * sink, then closes the writer with the total duration. A set m_path marks a running recording.
 */
#include "ScreenRecording.h"

#include "stacklet/platform/PictureBox.h"

#include <new>

namespace stacklet {

Status ScreenRecording::start(HeadlessContainer& container, std::string path)
{
    if (active())
        return Error{"a recording to " + *m_path + " is running: record end first"};
    Result<ApngWriter> writer = ApngWriter::start(path, container.control()->pixels().menu);
    if (!writer)
        return Error{writer.error()};
    m_writer.emplace(std::move(writer).value());
    m_fault = {};
    m_start = container.clock();
    m_path = std::move(path);
    container.setFrameSink([this](const Surface& shown, std::chrono::microseconds at) {
        // After the first fault later frames are dropped, so finish reports the original cause.
        if (!m_fault.ok())
            return;
        try {
            m_fault = m_writer->add(shown, at - m_start);
        } catch (const std::bad_alloc&) {
            m_fault = Error{"a frame could not be kept: out of memory"};
        }
    });
    return {};
}

Status ScreenRecording::finish(HeadlessContainer& container)
{
    if (!active())
        return Error{"no recording is running: record FILE first"};
    container.setFrameSink({});
    // The members are emptied before any error return, so a failed finish still allows another
    // start.
    const std::string path = std::move(*m_path);
    m_path.reset();
    std::optional<ApngWriter> writer = std::move(m_writer);
    m_writer.reset();
    if (Status paced = container.takeFrameFault(); !paced && m_fault.ok())
        m_fault = paced;
    if (!m_fault.ok())
        return Error{"recording " + path + ": " + m_fault.error()};
    return writer->finish(container.clock() - m_start);
}

} // namespace stacklet
