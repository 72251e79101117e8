/*
 * Writes a file's new contents by way of a temporary, going on to the next step only if the ones
 * before it succeeded. The first failure is the one reported. An error from syncFolder differs
 * from the others: the new contents are already in place by then.
 */
#include "platform/registry/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace stacklet {

namespace {

// `code` is errno as the failed call left it.
Error failure(const std::filesystem::path& file, std::string_view what, int code)
{
    return Error{file.string() + ": " + std::string(what) + " (" + std::strerror(code) + ")"};
}

Status writeAll(int fd, std::string_view contents, const std::filesystem::path& temporary)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return failure(temporary, "cannot write", errno);
        // write may take only a part: if 60 of 100 bytes were written, the next round offers the
        // last 40.
        contents.remove_prefix(size_t(written));
    }
    // Done before the rename, or a crash could leave the file's name on data that never reached
    // the disk.
    if (::fsync(fd) != 0)
        return failure(temporary, "cannot flush to disk", errno);
    return {};
}

Status syncFolder(const std::filesystem::path& file)
{
    // A bare file name has no parent path; its folder is the current one.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failure(folder, "written, but the folder cannot be opened to sync it", errno);
    const bool synced = ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    if (!synced)
        return failure(folder, "written, but the folder cannot be synced", code);
    return {};
}

} // namespace

Status replaceFile(const std::filesystem::path& file, std::string_view contents)
{
    std::string temporary = file.string() + ".XXXXXX";
    // mkostemp puts the name it chose over the X's, so `temporary` holds the real path from here
    // on.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(file, "cannot create a temporary file beside it", errno);

    Status status = writeAll(fd, contents, temporary);
    // The descriptor is closed after a failed write too, but the write's error is kept.
    if (::close(fd) != 0 && status)
        status = failure(temporary, "cannot close", errno);
    if (status && ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int code = errno;
        status = failure(file, "cannot replace it with " + temporary, code);
    }
    if (!status) {
        ::unlink(temporary.c_str());
        return status;
    }
    return syncFolder(file);
}

} // namespace stacklet
