#pragma once
// Helpers of the server tests: a registry folder of the test's own, the real
// libstacklet.so from the build tree loaded with dlopen, and a container site
// that records what the control tells it.

#include "stacklet/ControlSite.h"
#include "stacklet/Server.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace stacklet::testing {

// Sets (or, with nothing, unsets) an environment variable for the life of
// the object, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// A registry in a temporary folder, named by STACKLET_REGISTRY_DIR while the object lives.
class ScopedRegistryFolder {
public:
    ScopedRegistryFolder() : m_environment("STACKLET_REGISTRY_DIR", (m_folder.path() / "registry").string()) {}

    [[nodiscard]] std::filesystem::path folder() const { return m_folder.path() / "registry"; }
    [[nodiscard]] std::filesystem::path file() const { return folder() / "registry.json"; }

private:
    TemporaryFolder m_folder;
    ScopedEnvironment m_environment;
};

// libstacklet.so as built, opened with dlopen, and its four entry points.
struct LoadedServer {
    LoadedServer();

    // The build tree's file ($<TARGET_FILE:stacklet>).
    static std::string path() { return STACKLET_SHARED_LIBRARY; }

    void* handle{nullptr};
    StackletStatus (*registerServer)(){nullptr};
    StackletStatus (*unregisterServer)(){nullptr};
    GetClassObjectFunction getClassObject{nullptr};
    StackletStatus (*canUnloadNow)(){nullptr};

    // The factory of a class, through DllGetClassObject; null on failure.
    [[nodiscard]] ClassFactory* factory(const Guid& clsid) const;
};

class RecordingSite final : public ControlSite {
public:
    std::vector<std::string> lines;

    void propertyChanged(std::string_view name) override { lines.push_back("changed " + std::string(name)); }
    void raiseEvent(DispId event, std::span<Variant>) override { lines.push_back("event " + std::to_string(event)); }
    void msgBox(std::string_view text, std::string_view) override { lines.push_back("msgbox " + std::string(text)); }
    void beep() override { lines.push_back("beep"); }
    void showModal(const FormDescription& form) override { lines.push_back("modal " + form.caption); }
    [[nodiscard]] Dispatch* extender() override { return nullptr; }
    Status asyncRead(std::string_view target, int32_t, std::string_view) override
    {
        return Error{"no downloads here: " + std::string(target)};
    }
};

} // namespace stacklet::testing
