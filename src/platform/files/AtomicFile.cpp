#include "platform/files/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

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

// What `info` is, for a refusal: every kind but a regular file.
std::string kindOf(const struct stat& info)
{
    if (S_ISDIR(info.st_mode))
        return "a folder";
    if (S_ISFIFO(info.st_mode))
        return "a FIFO";
    if (S_ISCHR(info.st_mode))
        return "a character device";
    if (S_ISBLK(info.st_mode))
        return "a block device";
    if (S_ISSOCK(info.st_mode))
        return "a socket";
    return "not a regular file";
}

// The file a save to `path` replaces: `path` itself, or what its chain of
// symbolic links names (which need not exist yet). Anything there that is
// not a regular file is refused.
Result<std::string> resolvedTarget(const std::string& path)
{
    constexpr int MostLinks = 40; // the kernel's own limit on a path's links
    std::string current = path;
    for (int hop = 0; hop <= MostLinks; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0)
            return current; // nothing there yet, or a path the temporary's creation will report on
        if (S_ISREG(info.st_mode))
            return current;
        if (!S_ISLNK(info.st_mode))
            return Error{path + ": cannot be replaced: it is " + kindOf(info) + ", not a regular file"};
        std::string link(size_t(PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) {
            const int code = errno;
            return failure(path, "cannot read the symbolic link " + current, code);
        }
        link.resize(size_t(length));
        const std::filesystem::path named(link);
        current = named.is_absolute() ? link : (std::filesystem::path(current).parent_path() / named).string();
    }
    return failure(path, "cannot follow its symbolic links", ELOOP);
}

} // namespace

Status checkPathHasNoNul(std::string_view path)
{
    if (path.find('\0') == std::string_view::npos)
        return {};
    std::string shown(path.substr(0, path.find('\0')));
    return Error{"the file name \"" + shown + "\\0...\" holds a NUL byte"};
}

Result<AtomicFileWriter> AtomicFileWriter::open(const std::string& path)
{
    if (Status named = checkPathHasNoNul(path); !named)
        return Error{named.error()};
    Result<std::string> target = resolvedTarget(path);
    if (!target)
        return Error{target.error()};
    const std::string& file = target.value();
    removeAbandonedTemporaries(file);
    const mode_t mode = modeFor(file);
    const std::string pattern = file + ".XXXXXX" + std::string(TemporaryMark);
    std::string temporary = pattern;
    const int fd = createLockedTemporary(temporary);
    if (fd < 0) {
        const int code = errno;
        return failure(path, "cannot create a temporary file " + pattern, code);
    }
    AtomicFileWriter writer(path, file, std::move(temporary), fd);
    if (::fchmod(fd, mode) != 0) {
        const int code = errno;
        return failure(writer.m_temporary, "cannot set the permissions", code);
    }
    return writer;
}

AtomicFileWriter::AtomicFileWriter(std::string path, std::string target, std::string temporary, int fd)
    : m_path(std::move(path)), m_target(std::move(target)), m_temporary(std::move(temporary)), m_fd(fd)
{
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : m_path(std::move(other.m_path)), m_target(std::move(other.m_target)),
      m_temporary(std::move(other.m_temporary)), m_fd(std::exchange(other.m_fd, -1)), m_size(other.m_size)
{
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

void AtomicFileWriter::discard()
{
    if (m_fd < 0)
        return;
    // Removed under the lock, so that no cleaner takes it for abandoned.
    ::unlink(m_temporary.c_str());
    ::close(m_fd);
    m_fd = -1;
}

Status AtomicFileWriter::append(std::string_view bytes)
{
    if (Status written = overwrite(m_size, bytes); !written)
        return written;
    m_size += bytes.size();
    return {};
}

Status AtomicFileWriter::overwrite(uint64_t offset, std::string_view bytes)
{
    if (m_fd < 0)
        return Error{m_path + ": the file was already written"};
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(m_fd, bytes.data(), bytes.size(), off_t(offset));
        const int code = errno;
        if (written < 0 && code == EINTR)
            continue;
        if (written < 0)
            return failure(m_temporary, "cannot write", code);
        bytes.remove_prefix(size_t(written));
        offset += uint64_t(written);
    }
    return {};
}

Status AtomicFileWriter::commit()
{
    if (m_fd < 0)
        return Error{m_path + ": the file was already written"};
    if (::fsync(m_fd) != 0) {
        const int code = errno;
        discard();
        return failure(m_temporary, "cannot flush to disk", code);
    }
    // Renamed under the lock, so that no cleaner takes it for abandoned.
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        const int code = errno;
        discard();
        return failure(m_path, "cannot replace it with " + m_temporary, code);
    }
    const int closed = ::close(m_fd);
    const int code = errno;
    m_fd = -1;
    if (closed != 0)
        return failure(m_path, "cannot close", code);
    return syncFolder(m_target);
}

Status replaceFileAtomically(const std::string& path, std::string_view contents)
{
    Result<AtomicFileWriter> writer = AtomicFileWriter::open(path);
    if (!writer)
        return Error{writer.error()};
    if (Status written = writer.value().append(contents); !written)
        return written;
    return writer.value().commit();
}

} // namespace stacklet
