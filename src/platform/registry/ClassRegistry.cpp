/*
 * Keeps the registered classes in one JSON file and looks them up there by class id or by name.
 * Lookups go through readEntries, which reads and parses the file afresh and takes no lock.
 * Changes go through updateEntries, which holds an exclusive lock on a second file while it reads
 * the list, lets add or remove edit it, and writes it back. Nothing is cached between calls, so a
 * ClassRegistry holds just two paths and even the methods that rewrite the file are const.
 */
#include "stacklet/platform/ClassRegistry.h"

#include "platform/files/AtomicFile.h"
#include "platform/registry/RegistryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace stacklet {

namespace {

constexpr const char* FileName = "registry.json";
// Beside the registry, never replaced: every change holds it exclusively.
constexpr const char* LockName = "registry.lock";

// The variable's value, or nothing when it is unset or empty.
std::optional<std::filesystem::path> environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::filesystem::path(value);
}

// A missing file counts as an empty registry, so the first registration needs no setup. A file
// that exists but cannot be opened is an error; taken for an empty one, it would be overwritten by
// the next change.
Result<std::vector<ClassEntry>> readEntries(const std::filesystem::path& file)
{
    std::error_code error;
    if (std::filesystem::status(file, error).type() == std::filesystem::file_type::not_found)
        return std::vector<ClassEntry>{};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Error{file.string() + ": cannot read (" + std::strerror(errno) + ")"};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return Error{file.string() + ": cannot read"};
    return parseRegistry(text.str(), file.string());
}

// Holds the registry's lock for as long as it lives.
class RegistryLock {
public:
    explicit RegistryLock(int fd) : m_fd(fd) {}
    ~RegistryLock() { ::close(m_fd); } // closing releases the lock
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

    [[nodiscard]] static Result<std::unique_ptr<RegistryLock>> take(const std::filesystem::path& folder)
    {
        // A lock on registry.json itself would stay with the old file once a new one is put under
        // that name, and whoever opened the new one would not meet it.
        const std::filesystem::path path = folder / LockName;
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return Error{path.string() + ": cannot open the registry's lock (" + std::strerror(errno) + ")"};
        // Blocks until the present holder lets go. A signal that interrupts the wait is not a
        // failure, so the wait starts again.
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno == EINTR)
                continue;
            // close may change errno, so the reason is saved first.
            const int code = errno;
            ::close(fd);
            return Error{path.string() + ": cannot lock the registry (" + std::strerror(code) + ")"};
        }
        return std::make_unique<RegistryLock>(fd);
    }

private:
    int m_fd;
};

// Reads the entries, lets `change` edit them and writes them back, all under
// the lock so that a registration running at the same time is not lost.
template <typename Change>
Result<RegistryChange> updateEntries(const std::filesystem::path& folder, const std::filesystem::path& file, Change change)
{
    std::error_code error;
    // The lock file lies in this folder, so the folder must exist before the lock can be taken.
    std::filesystem::create_directories(folder, error);
    if (error)
        return Error{folder.string() + ": cannot create the registry folder (" + error.message() + ")"};
    Result<std::unique_ptr<RegistryLock>> lock = RegistryLock::take(folder);
    if (!lock)
        return Error{lock.error()};
    Result<std::vector<ClassEntry>> entries = readEntries(file);
    if (!entries)
        return Error{entries.error() + "; the registry was left as it is"};
    const RegistryChange changed = change(entries.value());
    // Unchanged entries are left out of the sum: adding an identical entry a second time does not
    // touch the file.
    if (changed.added + changed.replaced + changed.removed == 0)
        return changed;
    Result<std::string> text = formatRegistry(entries.value());
    if (!text)
        return Error{file.string() + ": " + text.error()};
    if (Status written = replaceFileAtomically(file.string(), text.value()); !written)
        return Error{written.error()};
    return changed;
}

} // namespace

// The first variable that gives a usable folder wins. STACKLET_REGISTRY_DIR is taken as it stands;
// the others get a subfolder. With XDG_DATA_HOME=data, which is relative, and HOME=/home/u the
// result is /home/u/.local/share/stacklet.
Result<std::filesystem::path> registryFolder()
{
    if (auto folder = environmentPath("STACKLET_REGISTRY_DIR"))
        return *folder;
    // A relative XDG_DATA_HOME is invalid and is ignored.
    if (auto data = environmentPath("XDG_DATA_HOME"); data && data->is_absolute())
        return *data / "stacklet";
    if (auto home = environmentPath("HOME"))
        return *home / ".local" / "share" / "stacklet";
    return Error{"no folder for the class registry: none of STACKLET_REGISTRY_DIR, XDG_DATA_HOME and HOME is set"};
}

// m_file is built from m_folder because the parameter has been moved from by then. This needs
// m_folder to be declared before m_file in the class.
ClassRegistry::ClassRegistry(std::filesystem::path folder)
    : m_folder(std::move(folder)), m_file(m_folder / FileName)
{
}

Result<ClassRegistry> ClassRegistry::fromEnvironment()
{
    Result<std::filesystem::path> folder = registryFolder();
    if (!folder)
        return Error{folder.error()};
    return ClassRegistry(std::move(folder).value());
}

Result<std::vector<ClassEntry>> ClassRegistry::entries() const
{
    return readEntries(m_file);
}

// No match gives an empty optional; an error means that the registry could not be read. The first
// match in file order wins, which matters for names, since add compares class ids only.
Result<std::optional<ClassEntry>> ClassRegistry::find(std::string_view progIdOrGuid) const
{
    Result<std::vector<ClassEntry>> all = entries();
    if (!all)
        return Error{all.error()};
    // Text that parses as a braced GUID is compared with class ids alone, anything else with names
    // alone. A GUID without its braces is therefore looked up as a name.
    const std::optional<Guid> clsid = Guid::parse(progIdOrGuid);
    for (ClassEntry& entry : all.value())
        if (clsid ? entry.clsid == *clsid : sameName(entry.progId, progIdOrGuid))
            return std::optional<ClassEntry>(std::move(entry));
    return std::optional<ClassEntry>();
}

// An entry with a known class id takes the old one's place in the list; a new one goes to the end.
// The entries are applied in turn, so if a class id is given twice, the later entry stays.
Result<RegistryChange> ClassRegistry::add(std::span<const ClassEntry> added) const
{
    return updateEntries(m_folder, m_file, [&](std::vector<ClassEntry>& entries) {
        RegistryChange change;
        for (const ClassEntry& entry : added) {
            auto same = std::find_if(entries.begin(), entries.end(),
                                     [&](const ClassEntry& old) { return old.clsid == entry.clsid; });
            if (same == entries.end()) {
                entries.push_back(entry);
                ++change.added;
            } else if (*same == entry) {
                ++change.unchanged;
            } else {
                *same = entry;
                ++change.replaced;
            }
        }
        return change;
    });
}

// Ids that are not registered are ignored. If none matches, updateEntries sees no change and does
// not write.
Result<RegistryChange> ClassRegistry::remove(std::span<const Guid> classes) const
{
    // Nothing to remove from a registry never written; leave no file behind either.
    std::error_code error;
    // Asked before updateEntries, which would create the folder and the lock file.
    if (std::filesystem::status(m_file, error).type() == std::filesystem::file_type::not_found)
        return RegistryChange{};
    return updateEntries(m_folder, m_file, [&](std::vector<ClassEntry>& entries) {
        RegistryChange change;
        change.removed = std::erase_if(entries, [&](const ClassEntry& entry) {
            return std::find(classes.begin(), classes.end(), entry.clsid) != classes.end();
        });
        return change;
    });
}

} // namespace stacklet
