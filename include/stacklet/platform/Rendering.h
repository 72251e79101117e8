#pragma once
// How a container has the control's text and pictures drawn.

namespace stacklet {

// How glyphs reach the surface. Monochrome is the runtime's own text output;
// Smooth blends grayscale coverage, a container's choice.
enum class TextRendering { Monochrome, Smooth };

// How a picture drawn larger than it is fills the extra pixels: each pixel
// repeated, or interpolated.
enum class Enlargement { Nearest, Smooth };

} // namespace stacklet
