// The entry points a host finds with dlsym. Nothing thrown below may cross
// them: a failure becomes ServerStatus::Failed.

#include "server/ClassFactories.h"
#include "server/LiveObjects.h"

#include "stacklet/Server.h"

namespace {

using namespace stacklet;

// Runs one registry operation and reduces its Result to a status; the error text inside a failed
// Result is dropped.
StackletStatus statusOf(Result<RegistryChange> (*operation)())
{
    try {
        return operation() ? ServerStatus::Ok : ServerStatus::Failed;
    } catch (...) {
        return ServerStatus::Failed;
    }
}

} // namespace

extern "C" {

StackletStatus DllRegisterServer(void)
{
    return statusOf(&registerServer);
}

StackletStatus DllUnregisterServer(void)
{
    return statusOf(&unregisterServer);
}

StackletStatus DllGetClassObject(const StackletGuid* clsid, const StackletGuid* iid, void** factory)
{
    // Without a place for the answer nothing else can be done; once there is one it is cleared
    // first, so each failure below leaves null in it.
    if (!factory)
        return ServerStatus::InvalidArgument;
    *factory = nullptr;
    if (!clsid || !iid)
        return ServerStatus::InvalidArgument;
    // The class is looked up before the interface id is compared, so an unknown class answers
    // ClassNotAvailable whatever iid asks for.
    ClassFactory* found = server::factoryFor(toGuid(*clsid));
    if (!found)
        return ServerStatus::ClassNotAvailable;
    if (toGuid(*iid) != ClassFactory::InterfaceId)
        return ServerStatus::NoInterface;
    *factory = found;
    return ServerStatus::Ok;
}

StackletStatus DllCanUnloadNow(void)
{
    return server::unused() ? ServerStatus::Ok : ServerStatus::False;
}

} // extern "C"
