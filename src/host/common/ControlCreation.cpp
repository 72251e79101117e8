#include "host/common/ControlCreation.h"

#include "stacklet/TypeLibrary.h"
#include "stacklet/platform/ClassRegistry.h"

#include <filesystem>

namespace stacklet {

namespace {

const Guid& ownClass()
{
    return typelib::StackletClass.clsid;
}

// The control's own ProgID or its class GUID in braces.
bool namesOwnClass(std::string_view progIdOrGuid)
{
    if (const std::optional<Guid> clsid = Guid::parse(progIdOrGuid))
        return *clsid == ownClass();
    return sameName(progIdOrGuid, typelib::StackletClass.progId);
}

// The file holding the control code this container calls.
std::string ownControlLibrary()
{
    return libraryOf(reinterpret_cast<const void*>(&Stacklet::create));
}

Result<std::shared_ptr<Stacklet>> createRegistered(const ClassEntry& entry, ControlSite& site)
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

} // namespace

Result<std::shared_ptr<Stacklet>> createControl(ControlSite& site, std::string_view progId)
{
    if (namesOwnClass(progId))
        return Stacklet::create(site);
    // No registry folder at all: nothing is registered.
    if (Result<ClassRegistry> registry = ClassRegistry::fromEnvironment(); registry) {
        Result<std::optional<ClassEntry>> entry = registry.value().find(progId);
        if (!entry)
            return Error{entry.error()};
        // Another ProgID registered for the control's class GUID is still this container's own class.
        if (entry.value() && entry.value()->clsid == ownClass())
            return Stacklet::create(site);
        if (entry.value())
            return createRegistered(*entry.value(), site);
    }
    return Error{"unknown class " + std::string(progId)};
}

} // namespace stacklet
