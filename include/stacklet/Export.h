#pragma once
// STACKLET_EXPORT marks what libstacklet.so exports: the classes and
// functions declared in these headers. The library is built with hidden
// visibility, so everything else in it (the model, its painting, the caches,
// the parsers' internals) stays inside it and can change in any release.
// Members defined inline in a marked class are compiled into each program
// that calls them, and are not exported.

#define STACKLET_EXPORT __attribute__((visibility("default")))
