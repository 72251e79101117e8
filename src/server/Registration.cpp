// Writing the library's classes into the class registry and taking them out.

#include "stacklet/Server.h"
#include "stacklet/TypeLibrary.h"
#include "stacklet/platform/ClassRegistry.h"

#include <vector>

namespace stacklet {

namespace {

// The file this code was loaded from: the library's own path, whoever loaded it and from where.
std::string thisLibrary()
{
    return libraryOf(reinterpret_cast<const void*>(&DllRegisterServer));
}

} // namespace

Result<RegistryChange> registerServer()
{
    const std::string library = thisLibrary();
    if (library.empty())
        return Error{"cannot register: the loader does not know which file holds this library"};
    Result<ClassRegistry> registry = ClassRegistry::fromEnvironment();
    if (!registry)
        return Error{"cannot register: " + registry.error()};
    std::vector<ClassEntry> entries;
    for (const typelib::ClassInfo& info : typelib::Classes)
        entries.push_back({info.clsid, std::string(info.progId), library, typelib::LibraryId,
                           typelib::LibraryVersion.major, typelib::LibraryVersion.minor});
    return registry.value().add(entries);
}

Result<RegistryChange> unregisterServer()
{
    Result<ClassRegistry> registry = ClassRegistry::fromEnvironment();
    if (!registry)
        return Error{"cannot unregister: " + registry.error()};
    std::vector<Guid> classes;
    for (const typelib::ClassInfo& info : typelib::Classes)
        classes.push_back(info.clsid);
    return registry.value().remove(classes);
}

} // namespace stacklet
