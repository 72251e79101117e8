#pragma once
// Replacing a file so that a crash, a full disk or a failed step never leaves
// it half-written: the new contents go to a temporary file beside it
// (NAME.XXXXXX.saving), are flushed to disk, and the temporary is renamed
// over the old file; then the folder is synced so that the rename itself lasts.
//
// The file replaced is the one the path names: a symbolic link is followed
// (and stays a link), and a path that names anything but a regular file (a
// folder, a FIFO, a device, a socket) is refused before anything is written.
//
// The writer holds an flock on its temporary for as long as it exists. A
// killed save leaves its temporary unlocked, and the next save of the same
// file removes every such leftover; a save still running elsewhere keeps its
// lock and so its temporary.

#include "stacklet/platform/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace stacklet {

// A replacement written piece by piece, for contents too large to hold:
// nothing is visible at the path until commit(), and a writer dropped
// uncommitted removes its temporary.
class AtomicFileWriter {
public:
    // Resolves the target and creates its temporary.
    [[nodiscard]] static Result<AtomicFileWriter> open(const std::string& path);
    AtomicFileWriter(AtomicFileWriter&& other) noexcept;
    AtomicFileWriter& operator=(AtomicFileWriter&& other) = delete;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    // Appends; the error names the temporary and the system's reason.
    Status append(std::string_view bytes);
    // Overwrites bytes already appended, at `offset` from the start.
    Status overwrite(uint64_t offset, std::string_view bytes);
    [[nodiscard]] uint64_t size() const { return m_size; }
    // Flushes, renames over the target and syncs the folder; once only.
    Status commit();

private:
    AtomicFileWriter(std::string path, std::string target, std::string temporary, int fd);
    void discard();

    std::string m_path;      // as given, for messages
    std::string m_target;    // the file replaced
    std::string m_temporary;
    int m_fd{-1};
    uint64_t m_size{0};
};

// On failure the temporary is removed and the old file is left as it was;
// the error names the file and the system's reason. The new file keeps the
// old one's permissions, or gets 0666 less the umask when there was none.
[[nodiscard]] Status replaceFileAtomically(const std::string& path, std::string_view contents);

// Refuses a path holding a NUL byte, where the system would cut it short.
[[nodiscard]] Status checkPathHasNoNul(std::string_view path);

} // namespace stacklet
