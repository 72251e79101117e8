// Creating an object of a registered class: load its library, find its
// DllGetClassObject, ask it for the class factory, create the object.

#include "stacklet/platform/ClassFactory.h"
#include "stacklet/platform/ClassRegistry.h"

#include <dlfcn.h>

namespace stacklet {

namespace {

std::string lastLoaderError()
{
    const char* text = ::dlerror();
    return text ? text : "no reason given";
}

} // namespace

std::string libraryOf(const void* address)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(info.dli_fname, error);
    return error ? std::string(info.dli_fname) : path.string();
}

Result<std::shared_ptr<Dispatch>> createObject(const ClassEntry& entry, ControlSite* site)
{
    const std::string what = entry.progId + " " + entry.clsid.toString() + ": ";
    // Never closed: the objects made by the library run its code, and so may
    // whatever they handed out.
    void* library = ::dlopen(entry.libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return Error{what + "cannot load " + entry.libraryPath + ": " + lastLoaderError()};
    // Clears an earlier loader error, so that a failure below reports its own.
    ::dlerror();
    void* symbol = ::dlsym(library, "DllGetClassObject");
    if (!symbol)
        return Error{what + entry.libraryPath + " has no DllGetClassObject: " + lastLoaderError()};
    const auto getClassObject = reinterpret_cast<GetClassObjectFunction>(symbol);

    const StackletGuid clsid = toStackletGuid(entry.clsid);
    const StackletGuid iid = toStackletGuid(ClassFactory::InterfaceId);
    void* factory = nullptr;
    if (const StackletStatus status = getClassObject(&clsid, &iid, &factory); !succeeded(status) || !factory)
        return Error{what + entry.libraryPath + " gives no factory for the class: " + serverStatusText(status)};

    std::shared_ptr<Dispatch> object;
    if (const StackletStatus status = static_cast<ClassFactory*>(factory)->CreateInstance(site, &object);
        !succeeded(status) || !object)
        return Error{what + entry.libraryPath + " could not create an object: " + serverStatusText(status)};
    return object;
}

Result<std::shared_ptr<Dispatch>> createObject(const ClassRegistry& registry, std::string_view progIdOrGuid,
                                               ControlSite* site)
{
    Result<std::optional<ClassEntry>> entry = registry.find(progIdOrGuid);
    if (!entry)
        return Error{entry.error()};
    if (!entry.value())
        return Error{std::string(progIdOrGuid) + " is not registered in " + registry.file().string()};
    return createObject(*entry.value(), site);
}

} // namespace stacklet
