/*
 * Wraps outside resources in objects for the server tests. ScopedEnvironment and TemporaryFolder
 * undo in their destructors what their constructors did, so the change lasts as long as the
 * object. LoadedServer opens the library and fills its function pointers by name, and factory()
 * then calls through one of them.
 */
#include "server/ServerTesting.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace stacklet::testing {

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : m_name(std::move(name))
{
    // The old value is copied into a string first, because the pointer from getenv may go stale
    // once setenv or unsetenv runs.
    if (const char* previous = std::getenv(m_name.c_str()))
        m_previous = previous;
    if (value)
        ::setenv(m_name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_previous)
        ::setenv(m_name.c_str(), m_previous->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "stacklet-server-XXXXXX").string();
    // mkdtemp replaces the six X characters inside pattern itself, so pattern holds the real
    // folder name afterwards.
    const char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "cannot create a temporary folder from " << pattern;
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

template <typename Function>
void lookUp(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    EXPECT_NE(function, nullptr) << LoadedServer::path() << " exports no " << name;
}

LoadedServer::LoadedServer()
{
    handle = ::dlopen(path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ADD_FAILURE() << "cannot load " << path() << ": " << ::dlerror();
        return;
    }
    lookUp(handle, "DllRegisterServer", registerServer);
    lookUp(handle, "DllUnregisterServer", unregisterServer);
    lookUp(handle, "DllGetClassObject", getClassObject);
    lookUp(handle, "DllCanUnloadNow", canUnloadNow);
}

ClassFactory* LoadedServer::factory(const Guid& clsid) const
{
    const StackletGuid c = toStackletGuid(clsid);
    const StackletGuid iid = toStackletGuid(ClassFactory::InterfaceId);
    void* found = nullptr;
    if (!getClassObject || getClassObject(&c, &iid, &found) != ServerStatus::Ok)
        return nullptr;
    return static_cast<ClassFactory*>(found);
}

} // namespace stacklet::testing
