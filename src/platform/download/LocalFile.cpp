// Reading a file target from disk, on the worker thread.

#include "platform/download/DownloadTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace stacklet::download {

namespace {

Error failure(const std::string& label, const char* what, int code)
{
    return Error{label + ": " + what + " (" + std::strerror(code) + ")"};
}

} // namespace

Result<std::vector<uint8_t>> readLocalFile(const DownloadTarget& target, int64_t maxBytes)
{
    // Non-blocking, so that opening a pipe with no writer returns at once
    // (and is then refused as not a regular file).
    const int fd = ::open(target.address.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        return failure(target.label, "cannot open", code);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        return failure(target.label, "cannot read", code);
    }
    if (!S_ISREG(info.st_mode))
        return Error{target.label + ": not a regular file"};
    if (info.st_size > maxBytes)
        return Error{target.label + ": " + overTheLimit(maxBytes)};

    // Read one byte past the limit to notice a file that grew since fstat.
    std::vector<uint8_t> bytes(size_t(info.st_size) + 1);
    size_t done = 0;
    while (true) {
        if (done == bytes.size()) {
            if (int64_t(done) > maxBytes)
                return Error{target.label + ": " + overTheLimit(maxBytes)};
            bytes.resize(std::min<size_t>(bytes.size() * 2, size_t(maxBytes) + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int code = errno;
            return failure(target.label, "cannot read", code);
        }
        if (got == 0)
            break;
        done += size_t(got);
    }
    if (int64_t(done) > maxBytes)
        return Error{target.label + ": " + overTheLimit(maxBytes)};
    bytes.resize(done);
    return bytes;
}

} // namespace stacklet::download
