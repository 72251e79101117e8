#include "platform/files/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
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

constexpr std::string_view TemporaryMark = ".saving";
constexpr size_t RandomLetters = 6; // mkostemps's XXXXXX

bool isTemporaryOf(std::string_view entry, std::string_view base)
{
    if (entry.size() != base.size() + 1 + RandomLetters + TemporaryMark.size() || !entry.starts_with(base) ||
        !entry.ends_with(TemporaryMark) || entry[base.size()] != '.')
        return false;
    for (const char c : entry.substr(base.size() + 1, RandomLetters))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Removes `name` when no writer holds its lock, and only while it is still
// the file that was locked (a writer that just finished renamed it away).
void removeIfAbandoned(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat locked {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
        ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == locked.st_ino &&
        named.st_dev == locked.st_dev)
        ::unlinkat(folder, name, 0);
    ::close(fd);
}

// Temporaries of `path` left by saves that were killed. Best effort: a
// folder that cannot be listed keeps them.
void removeAbandonedTemporaries(const std::string& path)
{
    const std::filesystem::path file(path);
    const std::string base = file.filename().string();
    const std::string folderName = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    DIR* folder = ::opendir(folderName.c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder))
        if (isTemporaryOf(entry->d_name, base))
            removeIfAbandoned(::dirfd(folder), entry->d_name);
    ::closedir(folder);
}

// A new temporary beside `path`, locked; -1 with errno set when none can be made.
int createLockedTemporary(std::string& temporary)
{
    // A cleaner may remove the file between its creation and the lock: then make another.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string name = temporary;
        const int fd = ::mkostemps(name.data(), int(TemporaryMark.size()), O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat info {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) {
            temporary = std::move(name);
            return fd;
        }
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

} // namespace

Status checkPathHasNoNul(std::string_view path)
{
    if (path.find('\0') == std::string_view::npos)
        return {};
    std::string shown(path.substr(0, path.find('\0')));
    return Error{"the file name \"" + shown + "\\0...\" holds a NUL byte"};
}

Status replaceFileAtomically(const std::string& path, std::string_view contents)
{
    if (Status named = checkPathHasNoNul(path); !named)
        return named;
    removeAbandonedTemporaries(path);
    const mode_t mode = modeFor(path);
    const std::string pattern = path + ".XXXXXX" + std::string(TemporaryMark);
    std::string temporary = pattern;
    const int fd = createLockedTemporary(temporary);
    if (fd < 0) {
        const int code = errno;
        return failure(path, "cannot create a temporary file " + pattern, code);
    }

    // Renamed and removed under the lock, so that no cleaner takes it for abandoned.
    Status status = fillTemporary(fd, contents, temporary, mode);
    if (status && ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        status = failure(path, "cannot replace it with " + temporary, code);
    }
    if (!status)
        ::unlink(temporary.c_str());
    if (::close(fd) != 0 && status) {
        const int code = errno;
        status = failure(path, "cannot close", code);
    }
    if (!status)
        return status;
    return syncFolder(path);
}

} // namespace stacklet
