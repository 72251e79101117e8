#pragma once
// The in-process server: the four entry points libstacklet.so exports with C
// linkage, the status codes they return, and the class factory a host
// receives from DllGetClassObject.
//
// A host finds the library of a class in the class registry
// (stacklet/platform/ClassRegistry.h), loads it, asks DllGetClassObject for
// the factory of the class and creates objects with CreateInstance. Factories
// live as long as the library; a host never deletes one. A library may be
// unloaded only while DllCanUnloadNow answers Ok.

#include "stacklet/platform/ClassRegistry.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Guid.h"
#include "stacklet/platform/Result.h"

#include <cstdint>
#include <memory>
#include <string>

// The entry points stay exported even where the rest of a build hides its symbols.
#define STACKLET_SERVER_EXPORT __attribute__((visibility("default")))

extern "C" {

// A Guid as it crosses the C boundary: the same four fields, plain types.
struct StackletGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

// 0 and 1 succeed; a value with the top bit set is a failure.
typedef uint32_t StackletStatus;

// Writes the library's classes into the class registry, replacing earlier
// entries of the same classes.
STACKLET_SERVER_EXPORT StackletStatus DllRegisterServer(void);
// Removes the library's classes from the class registry; other entries stay.
STACKLET_SERVER_EXPORT StackletStatus DllUnregisterServer(void);
// Stores the class factory of `clsid` in *factory. `iid` must be
// ClassFactory::InterfaceId.
STACKLET_SERVER_EXPORT StackletStatus DllGetClassObject(const StackletGuid* clsid, const StackletGuid* iid,
                                                       void** factory);
// Ok when no object of the library and no factory lock is alive, False otherwise.
STACKLET_SERVER_EXPORT StackletStatus DllCanUnloadNow(void);

} // extern "C"

namespace stacklet {

namespace ServerStatus {
inline constexpr StackletStatus Ok = 0;
// Succeeded, answering no (DllCanUnloadNow while objects live).
inline constexpr StackletStatus False = 1;
// The library has no class of that id.
inline constexpr StackletStatus ClassNotAvailable = 0x80040111;
// The factory was asked for by an interface id it does not answer to.
inline constexpr StackletStatus NoInterface = 0x80004002;
// A required pointer argument was null.
inline constexpr StackletStatus InvalidArgument = 0x80070057;
// The control class was asked for an instance without a container site.
inline constexpr StackletStatus SiteRequired = 0x80040200;
// Anything else went wrong (the registry could not be written, memory ran out).
inline constexpr StackletStatus Failed = 0x80004005;
} // namespace ServerStatus

[[nodiscard]] constexpr bool succeeded(StackletStatus status) { return (status & 0x80000000u) == 0; }
// A short description of the status, for error messages; hexadecimal for unknown codes.
[[nodiscard]] std::string serverStatusText(StackletStatus status);

[[nodiscard]] constexpr StackletGuid toStackletGuid(const Guid& guid)
{
    StackletGuid out{guid.data1, guid.data2, guid.data3, {}};
    for (size_t i = 0; i < guid.data4.size(); ++i)
        out.data4[i] = guid.data4[i];
    return out;
}

[[nodiscard]] constexpr Guid toGuid(const StackletGuid& guid)
{
    Guid out{guid.data1, guid.data2, guid.data3, {}};
    for (size_t i = 0; i < out.data4.size(); ++i)
        out.data4[i] = guid.data4[i];
    return out;
}

// What DllRegisterServer and DllUnregisterServer do, with the reason of a
// failure: the registry's folder or file and the system's cause.
// The change says which classes were added, replaced or removed.
[[nodiscard]] Result<RegistryChange> registerServer();
[[nodiscard]] Result<RegistryChange> unregisterServer();

class ControlSite;

// Creates the objects of one class.
class ClassFactory {
public:
    // The interface id under which DllGetClassObject hands out a factory.
    static constexpr Guid InterfaceId{0xA624927B, 0xA0DB, 0x4B52, {0xBF, 0xE2, 0xF9, 0x89, 0xED, 0x40, 0xAF, 0x39}};

    // Creates a new object in *out. A control needs the container's `site`,
    // which must outlive it; other classes ignore it.
    virtual StackletStatus CreateInstance(ControlSite* site, std::shared_ptr<Dispatch>* out) = 0;
    // While locked, the library stays loaded even with no object alive.
    virtual StackletStatus LockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

// The entry point's type, for hosts that look it up with dlsym.
using GetClassObjectFunction = StackletStatus (*)(const StackletGuid*, const StackletGuid*, void**);

} // namespace stacklet
