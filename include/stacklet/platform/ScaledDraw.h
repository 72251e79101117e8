#pragma once
// Drawing a whole image scaled into a rectangle of a surface.
//
// Reductions average every source pixel that falls into a destination pixel
// (a box filter), so a 256 → 32 icon keeps its detail instead of aliasing;
// enlargements repeat source pixels (nearest), which keeps small icons crisp,
// or, when asked, interpolate between them (bilinear, from pixel centres), as
// toolkits smooth an icon drawn at two or three times its size.
// Source pixels are premultiplied and are composited over the destination:
// transparent parts leave the surface's pixels as they were.

#include "stacklet/Export.h"
#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Rendering.h"
#include "stacklet/platform/Surface.h"

namespace stacklet {

// Draws `image` scaled to `target` on `surface`, touching only pixels inside
// `drawable` (already cut to the surface). Returns the area that changed.
// `enlargement` applies where the target is at least the image's size on
// both axes and larger on one.
STACKLET_EXPORT Rect drawImageScaled(Surface& surface, const Rect& drawable, const Image32& image, const Rect& target,
                                     Enlargement enlargement = Enlargement::Nearest);

// The same for a picture, drawn from its image, its rendition of the
// target's size or a transient decode. A picture that cannot be decoded
// draws nothing.
STACKLET_EXPORT Rect drawPictureScaled(Surface& surface, const Rect& drawable, const PictureObject& picture,
                                       const Rect& target, Enlargement enlargement = Enlargement::Nearest);

// The pixels drawImageScaled gives `image` on a fully transparent surface of
// width × height: drawn at that size, they land exactly as the image scaled
// on the way would, since both composite the same values over the surface.
[[nodiscard]] STACKLET_EXPORT Result<Image32> scaledImage(const Image32& image, int32_t width, int32_t height);

} // namespace stacklet
