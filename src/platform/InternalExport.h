#pragma once
// STACKLET_INTERNAL_EXPORT marks the few functions inside libstacklet.so
// that the containers and programs of this tree call from outside it
// (libstacklet-qt.so, the stacklet command, the designer, Qt Designer's
// plugin), which run on the shared libraries and so cannot link their
// archives. They are exported but are
// no API: they change with any release, and only the libraries and programs
// of the same release use them (docs/versioning.md).

#include "stacklet/Export.h"

#define STACKLET_INTERNAL_EXPORT STACKLET_EXPORT
