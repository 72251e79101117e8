#pragma once
// The class factories of the library, one per class of the type library.

#include "stacklet/Server.h"

namespace stacklet::server {

// The factory of the class with that id; null when the library has no such class.
[[nodiscard]] ClassFactory* factoryFor(const Guid& clsid);

} // namespace stacklet::server
