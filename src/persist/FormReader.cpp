// Reading a form: the size limit, the file, and the parse through FormSax.

#include "persist/FormFile.h"
#include "persist/FormSax.h"
#include "persist/JsonCursor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace stacklet {

namespace {

std::string overTheLimit(std::string_view origin, uint64_t size)
{
    return std::string(origin) + ": " + std::to_string(size) + " bytes is over the " +
           std::to_string(MaxFormBytes) + "-byte (64 MiB) form limit";
}

// Closes the descriptor on every way out of readText, errors and exceptions included; copying is
// barred because two owners would close the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int get() const { return m_fd; }

private:
    int m_fd{-1};
};

Result<std::string> readText(const std::string& path)
{
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return Error{path + ": cannot open (" + std::strerror(errno) + ")"};
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return Error{path + ": cannot read (" + std::strerror(errno) + ")"};
    // Checked before the size, since st_size gives the content's length for a regular file but not
    // for, say, a pipe.
    if (!S_ISREG(info.st_mode))
        return Error{path + ": not a regular file"};
    if (uint64_t(info.st_size) > MaxFormBytes)
        return Error{overTheLimit(path, uint64_t(info.st_size))};
    // The size is fixed here: bytes appended to the file later are not read, and an empty file
    // skips the loop.
    std::string text(size_t(info.st_size), '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + done, text.size() - done);
        // A signal interrupted the read before any byte arrived, so it is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Error{path + ": cannot read (" + std::strerror(errno) + ")"};
        if (got == 0)
            break; // the file shrank meanwhile: parse what is there
        done += size_t(got);
    }
    text.resize(done);
    return text;
}

} // namespace

Result<Form> parseForm(std::string_view text, std::string_view origin)
{
    if (text.size() > MaxFormBytes)
        return Error{overTheLimit(origin, text.size())};
    try {
        // The parser takes a NUL byte for the end of the text, and would
        // accept a form followed by one and anything at all; JSON allows
        // none anywhere. The text before it is parsed, so that a fault there
        // is the one named.
        const size_t nul = text.find('\0');
        FormSax sax(text.substr(0, nul), origin);
        const bool parsed = nlohmann::json::sax_parse(sax.begin(), sax.end(), &sax);
        if (nul != std::string_view::npos && sax.faultOffset().value_or(nul) >= nul)
            return Error{placeOf(origin, text, nul) + ": a NUL byte, which a form's JSON text cannot hold"};
        Result<Form> form = std::move(sax).result();
        if (!parsed && form)
            return Error{std::string(origin) + ": not a stacklet form"};
        return form;
    } catch (const std::exception& failure) {
        return Error{std::string(origin) + ": " + failure.what()};
    }
}

Result<Form> readForm(const std::string& path)
{
    // Covers the reading too: parseForm turns its own exceptions into errors, but allocating the
    // text in readText can throw as well.
    try {
        Result<std::string> text = readText(path);
        if (!text)
            return Error{text.error()};
        return parseForm(text.value(), path);
    } catch (const std::exception& failure) {
        return Error{path + ": " + failure.what()};
    }
}

} // namespace stacklet
