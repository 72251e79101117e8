#pragma once
// The platform's values as Qt's: texts and rectangles (QtText.h), twips,
// colours, fonts and pictures.

#include "host/common/qt/QtText.h"

#include "stacklet/FormDescription.h"
#include "stacklet/platform/Color.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Rect.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace stacklet {

// Twips as whole pixels at 15 twips a pixel, rounded to the nearest.
[[nodiscard]] int twipsToPixels(int32_t twips);
[[nodiscard]] QRect twipsRect(int32_t left, int32_t top, int32_t width, int32_t height);

// A plain colour (&H00BBGGRR) or a system colour of the classic scheme.
[[nodiscard]] QColor toQColor(OleColor color);

// "MS Sans Serif", the face forms were designed with, becomes the default
// sans-serif family; any other name is taken as a family of its own.
[[nodiscard]] QFont toQFont(const FormFont& font);

// A copy of the picture's image (premultiplied, as decoded); a null image for
// the empty reference and for a picture without an image.
[[nodiscard]] QImage toQImage(const Picture& picture);

// A pixmap as a picture the control stores losslessly: its PNG bytes. The
// empty reference for a null pixmap or one that cannot be encoded.
[[nodiscard]] Picture toPicture(const QPixmap& pixmap);

} // namespace stacklet
