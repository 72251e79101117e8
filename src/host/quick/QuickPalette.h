#pragma once
// An item's Qt Quick palette (its `palette` property, inherited from its
// parents and its window) as a QPalette of its active colours. Qt Quick
// keeps the palette in an object of its own; its colours are read by the
// roles' names. Roles it does not say keep the application palette's.

#include <QPalette>

class QQuickItem;

namespace stacklet {

[[nodiscard]] QPalette quickPaletteOf(const QQuickItem& item);

} // namespace stacklet
