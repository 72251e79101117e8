#pragma once
// Whether Qt draws a font's text smooth (anti-aliased) or in two levels, as
// the desktop's font settings (fontconfig's, or the X resources' Xft values)
// and the font's own style strategy decide it. Qt does not say so directly;
// drawing a few glyphs the way it draws widget text shows it.

class QFont;

namespace stacklet {

[[nodiscard]] bool qtSmoothsText(const QFont& font);

} // namespace stacklet
