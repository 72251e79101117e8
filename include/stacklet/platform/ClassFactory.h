#pragma once
// What a host and a library of classes pass between them: the C form of a
// Guid, the status codes, and the class factory a library hands out. The
// class registry loads libraries with it; stacklet/Server.h declares the
// entry points that return these.

#include "stacklet/Export.h"
#include "stacklet/platform/Dispatch.h"
#include "stacklet/platform/Guid.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" {

// A Guid as it crosses the C boundary: the same four fields, plain types.
struct STACKLET_EXPORT StackletGuid {
    // The fields of the Guid of the same names.
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

// 0 and 1 succeed; a value with the top bit set is a failure.
typedef uint32_t StackletStatus;

} // extern "C"

namespace stacklet {

// The status codes of the library entry points and the class factory.
namespace ServerStatus {
// Succeeded.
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

// True for a success code (top bit clear), ServerStatus::False included.
[[nodiscard]] constexpr bool succeeded(StackletStatus status) { return (status & 0x80000000u) == 0; }
// A short description of the status, for error messages; hexadecimal for unknown codes.
[[nodiscard]] STACKLET_EXPORT std::string serverStatusText(StackletStatus status);

// The C form of `guid`, field by field.
[[nodiscard]] constexpr StackletGuid toStackletGuid(const Guid& guid)
{
    StackletGuid out{guid.data1, guid.data2, guid.data3, {}};
    for (size_t i = 0; i < guid.data4.size(); ++i)
        out.data4[i] = guid.data4[i];
    return out;
}

// The Guid that a C form holds.
[[nodiscard]] constexpr Guid toGuid(const StackletGuid& guid)
{
    Guid out{guid.data1, guid.data2, guid.data3, {}};
    for (size_t i = 0; i < out.data4.size(); ++i)
        out.data4[i] = guid.data4[i];
    return out;
}

class ControlSite;

// Creates the objects of one class.
class STACKLET_EXPORT ClassFactory {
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
