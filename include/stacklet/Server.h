#pragma once
// The in-process server: the four entry points libstacklet.so exports with C
// linkage. The status codes they return and the class factory a host
// receives from DllGetClassObject are in stacklet/platform/ClassFactory.h.
//
// A host finds the library of a class in the class registry
// (stacklet/platform/ClassRegistry.h), loads it, asks DllGetClassObject for
// the factory of the class and creates objects with CreateInstance. Factories
// live as long as the library; a host never deletes one. A library may be
// unloaded only while DllCanUnloadNow answers Ok.

#include "stacklet/Export.h"
#include "stacklet/platform/ClassFactory.h"
#include "stacklet/platform/ClassRegistry.h"
#include "stacklet/platform/Result.h"

// The entry points' mark, kept for code that used it; the same as STACKLET_EXPORT.
#define STACKLET_SERVER_EXPORT STACKLET_EXPORT

extern "C" {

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

// What DllRegisterServer and DllUnregisterServer do, with the reason of a
// failure: the registry's folder or file and the system's cause.
// The change says which classes were added, replaced or removed.
[[nodiscard]] STACKLET_EXPORT Result<RegistryChange> registerServer();
[[nodiscard]] STACKLET_EXPORT Result<RegistryChange> unregisterServer();

} // namespace stacklet
