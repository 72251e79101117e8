#pragma once
// STACKLET_INTERNAL_EXPORT marks the few functions and classes inside the
// shared libraries that the containers, programs and plugin of this tree call
// from outside them (libstacklet-qt.so, the stacklet command, the designer,
// Qt Designer's plugin): those run on the shared libraries and so cannot link
// their archives. They are exported but are no API: they change with any
// release, and only the libraries and programs of the same release use them
// (docs/versioning.md).

#include "stacklet/Export.h"

#define STACKLET_INTERNAL_EXPORT STACKLET_EXPORT
