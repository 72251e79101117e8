#pragma once
// STACKLET_QUICK_EXPORT marks what libstacklet-quick.so exports: the item's
// class, with the members moc writes for it. The library is built with hidden
// visibility; the container code it holds stays inside.

#define STACKLET_QUICK_EXPORT __attribute__((visibility("default")))
