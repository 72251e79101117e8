#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace stacklet {

namespace {

// `code` is errno as the failed call left it, taken before anything else can change it.
Error failure(const std::string& path, const std::string& what, int code)
{
    return Error{path + ": " + what + " (" + std::strerror(code) + ")"};
}

// The process's umask as the kernel reports it; reading it with umask()
// would change it for a moment under every other thread.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return mode_t(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 022;
}

mode_t modeFor(const std::string& path)
{
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    return 0666 & ~currentUmask();
}

Status writeAll(int fd, std::string_view contents, const std::string& temporary)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        const int code = errno;
        if (written < 0 && code == EINTR)
            continue;
        if (written < 0)
            return failure(temporary, "cannot write", code);
        contents.remove_prefix(size_t(written));
    }
    return {};
}

Status fillTemporary(int fd, std::string_view contents, const std::string& temporary, mode_t mode)
{
    if (::fchmod(fd, mode) != 0) {
        const int code = errno;
        return failure(temporary, "cannot set the permissions", code);
    }
    if (Status written = writeAll(fd, contents, temporary); !written)
        return written;
    if (::fsync(fd) != 0) {
        const int code = errno;
        return failure(temporary, "cannot flush to disk", code);
    }
    return {};
}

Status syncFolder(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        return failure(path, "saved, but cannot open the folder " + folder + " to sync it", code);
    }
    const bool synced = ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    if (!synced)
        return failure(path, "saved, but cannot sync the folder " + folder, code);
    return {};
}

} // namespace

Status replaceFileAtomically(const std::string& path, std::string_view contents)
{
    const mode_t mode = modeFor(path);
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        return failure(path, "cannot create a temporary file " + path + ".XXXXXX", code);
    }

    Status status = fillTemporary(fd, contents, temporary, mode);
    if (::close(fd) != 0 && status) {
        const int code = errno;
        status = failure(temporary, "cannot close", code);
    }
    if (status && ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        status = failure(path, "cannot replace it with " + temporary, code);
    }
    if (!status) {
        ::unlink(temporary.c_str());
        return status;
    }
    return syncFolder(path);
}

} // namespace stacklet
