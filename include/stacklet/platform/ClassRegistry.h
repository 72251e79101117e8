#pragma once
// The class registry: which library serves which class, so that a host can
// create an object by its ProgID or class GUID without linking the library.
//
// It is one JSON file, registry.json, in a folder of the user's:
// $STACKLET_REGISTRY_DIR when set, else $XDG_DATA_HOME/stacklet, else
// ~/.local/share/stacklet. Libraries write their classes with
// DllRegisterServer and remove them with DllUnregisterServer; every change
// replaces the file atomically under a lock, so readers never see half a file
// and two registrations at once both land.
//
// Creating an object loads the entry's library (dlopen) and asks its
// DllGetClassObject for the class factory. A library stays loaded for the
// rest of the process: the objects it made run its code.

#include "stacklet/Export.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Guid.h"
#include "stacklet/platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stacklet {

class ControlSite;

// One registered class: its id, ProgID and the library that creates it.
struct STACKLET_EXPORT ClassEntry {
    // The class id.
    Guid clsid;
    // The name the class is created by; looked up ignoring case.
    std::string progId;
    // The shared library that serves the class, as an absolute path.
    std::string libraryPath;
    // The id of the type library that describes the class.
    Guid typeLibrary;
    // That type library's version.
    uint16_t versionMajor{0};
    uint16_t versionMinor{0};

    // Equal when every field is.
    friend bool operator==(const ClassEntry&, const ClassEntry&) = default;
};

// The folder the environment names for the registry (see above); an error
// when it names none.
[[nodiscard]] STACKLET_EXPORT Result<std::filesystem::path> registryFolder();

// What an add or a remove did, counted by class GUID.
struct STACKLET_EXPORT RegistryChange {
    // Classes that had no entry.
    size_t added{0};
    size_t replaced{0};  // an entry of the same class that differed
    size_t unchanged{0}; // an entry already there as it stands
    // Entries taken out.
    size_t removed{0};
};

// The class registry file in a folder: finds, adds and removes classes, and creates objects of them.
class STACKLET_EXPORT ClassRegistry {
public:
    // The registry file registry.json in `folder`; nothing is read or created yet.
    explicit ClassRegistry(std::filesystem::path folder);
    // The registry in the folder the environment names.
    [[nodiscard]] static Result<ClassRegistry> fromEnvironment();

    // The path of the registry file.
    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }

    // Every entry, in the order they were first registered; none when the
    // file does not exist yet. A file that is not a registry is an error
    // naming it and where it goes wrong.
    [[nodiscard]] Result<std::vector<ClassEntry>> entries() const;
    // The entry of a ProgID (ignoring case) or of a braced class GUID;
    // nothing when no entry matches.
    [[nodiscard]] Result<std::optional<ClassEntry>> find(std::string_view progIdOrGuid) const;

    // Adds the entries, each replacing an entry of the same class GUID;
    // creates the folder when needed. A registry file that cannot be read
    // is left alone and the add fails.
    [[nodiscard]] Result<RegistryChange> add(std::span<const ClassEntry> entries) const;
    // Removes the entries of exactly these class GUIDs; the others stay.
    [[nodiscard]] Result<RegistryChange> remove(std::span<const Guid> classes) const;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_file;
};

// Loads the entry's library and creates one object through its factory.
// `site` is the container of a control (the control class refuses to be
// created without one). Errors name the ProgID, the library and the cause.
[[nodiscard]] STACKLET_EXPORT Result<std::shared_ptr<Dispatch>> createObject(const ClassEntry& entry,
                                                                              ControlSite* site);
// Looks the class up by ProgID or GUID, then creates it as above.
[[nodiscard]] STACKLET_EXPORT Result<std::shared_ptr<Dispatch>> createObject(const ClassRegistry& registry,
                                                                              std::string_view progIdOrGuid,
                                                                              ControlSite* site);

// The absolute path of the loaded file (shared library or program) that
// holds `address`; empty when it holds no loaded code.
[[nodiscard]] STACKLET_EXPORT std::string libraryOf(const void* address);

} // namespace stacklet
