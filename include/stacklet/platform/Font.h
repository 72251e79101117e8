#pragma once
// Fonts through FreeType, found through fontconfig.
//
// A Font is a shared reference to a face at one pixel size, with a glyph
// cache of its own: the control measures and prints the same captions on every
// paint, so rendered glyphs are kept. Faces are shared process-wide behind a lock.

#include "stacklet/Export.h"
#include "stacklet/platform/Color.h"
#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Rendering.h"
#include "stacklet/platform/Result.h"
#include "stacklet/platform/Surface.h"

#include <memory>
#include <string>
#include <string_view>

namespace stacklet {

class FontFace; // FreeType face, size and glyph cache (private to the text service)

// A face at one pixel size that measures and draws text; copies share the
// face and its glyph cache.
class STACKLET_EXPORT Font {
public:
    // A font with no face: measures 0 and draws nothing.
    Font() = default;

    // fontconfig's match for `family` at `points` and 96 dpi.
    [[nodiscard]] static Result<Font> match(const std::string& family, float points);
    // A font file at a size in points (96 dpi).
    [[nodiscard]] static Result<Font> load(const std::string& path, float points);
    // The default font of a picture box: sans-serif at 8 points. Loaded once per
    // process; a machine without any font gives a font that measures and draws
    // nothing rather than failing.
    [[nodiscard]] static Font defaultFont();

    // The face's family name, and its size in points; empty and 0 without a face.
    [[nodiscard]] std::string family() const;
    [[nodiscard]] float points() const;

    // The same face at `factor` times the size, for drawing on a surface of
    // that device scale: FreeType renders it at factor × the pixel size, so
    // glyphs are shaped for the device grid rather than enlarged. Factor 1,
    // a font with no face, or a size FreeType refuses give this font itself.
    [[nodiscard]] Font scaled(int32_t factor) const;

    // Sum of the advances (with kerning) of the widest line, in pixels.
    [[nodiscard]] float textWidth(std::string_view utf8) const;
    // The line height in whole pixels times the number of lines.
    [[nodiscard]] float textHeight(std::string_view utf8) const;
    // The height of one line in whole pixels; 0 without a face.
    [[nodiscard]] int32_t lineHeight() const;

    // Draws the glyphs of `utf8` with the top of the first line at `top` and
    // the pen starting at `left`, blended in `color`, only inside `drawable`.
    // Line breaks ("\n", "\r\n") start a new line at `left`. Returns the area
    // changed, which it also reports to the surface's damage listener.
    // Both renderings place glyphs at the same pens (measuring does not depend
    // on the rendering). Smooth text blends each line's edges towards the
    // colour most of the untouched pixels around it have, not towards the
    // pixels under the glyphs: printing a line again over itself then gives
    // the same pixels, however often it is done.
    Rect draw(Surface& surface, const Rect& drawable, float left, float top, std::string_view utf8, Pixel color,
              TextRendering rendering = TextRendering::Monochrome) const;

private:
    explicit Font(std::shared_ptr<FontFace> face) : m_face(std::move(face)) {}
    std::shared_ptr<FontFace> m_face;
};

} // namespace stacklet
