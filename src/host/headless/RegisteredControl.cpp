#include "host/headless/RegisteredControl.h"

#include <filesystem>

namespace stacklet {

namespace {

// The file holding the control code this container calls.
std::string ownControlLibrary()
{
    return libraryOf(reinterpret_cast<const void*>(&Stacklet::create));
}

} // namespace

Result<std::optional<ClassEntry>> registeredClass(std::string_view progId)
{
    Result<ClassRegistry> registry = ClassRegistry::fromEnvironment();
    if (!registry)
        return std::optional<ClassEntry>();
    return registry.value().find(progId);
}

Result<std::shared_ptr<Stacklet>> createRegisteredControl(const ClassEntry& entry, ControlSite& site)
{
    Result<std::shared_ptr<Dispatch>> object = createObject(entry, &site);
    if (!object)
        return Error{object.error()};
    // Checked after loading, so that a library that will not load says why.
    const std::string own = ownControlLibrary();
    std::error_code error;
    if (!std::filesystem::equivalent(entry.libraryPath, own, error))
        return Error{entry.progId + " is served by " + entry.libraryPath + ", but this container runs the control of " +
                     own};
    std::shared_ptr<Stacklet> control = std::dynamic_pointer_cast<Stacklet>(object.value());
    if (!control)
        return Error{entry.progId + " from " + entry.libraryPath + " is not a control"};
    return control;
}

} // namespace stacklet
