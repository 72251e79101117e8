#pragma once
// STACKLET_INTERNAL_EXPORT marks a class inside a shared library that another
// shared object of the same release must share with it rather than copy: the
// property page frame of libstacklet-qt.so, which Qt Designer's plugin opens
// (a QObject class, whose copy would be a second class of the same name in
// Designer's process). It is exported but is no API: it changes with any
// release, and only the plugin of the same release uses it
// (docs/versioning.md). What a program needs of a library's inside otherwise
// comes from the archives, or as a copy of a stateless helper.

#include "stacklet/Export.h"

#define STACKLET_INTERNAL_EXPORT STACKLET_EXPORT
