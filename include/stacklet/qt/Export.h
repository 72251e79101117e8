#pragma once
// STACKLET_QT_EXPORT marks what libstacklet-qt.so exports: the widget's
// class, with the members moc generates for it. The library is built with
// hidden visibility; its helpers and the container code it holds stay inside.

#define STACKLET_QT_EXPORT __attribute__((visibility("default")))
