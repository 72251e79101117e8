#pragma once
// A FreeType face at one size, with the glyphs it has rendered.
//
// Captions are measured and printed again on every paint, so each glyph is
// loaded and rendered once: its 8-bit coverage, its placement and its advance
// are kept by glyph index and rendering, and the glyph index of every
// character seen. Lines are laid out with the monochrome glyphs' advances in
// both renderings.
// Positions along a line are 26.6 fixed point (1/64 pixel), as FreeType's.

#include "stacklet/platform/Color.h"
#include "stacklet/platform/Font.h"
#include "stacklet/platform/Rect.h"
#include "stacklet/platform/Surface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace stacklet {

// The file and face index a face was opened from, to open it at another size.
struct FontSource {
    std::string path;
    FT_Long index{0};
};

class FontFace {
public:
    // Takes `face`, already set to its size; closes it through closeFace.
    FontFace(FT_Face face, FontSource source, float points);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    [[nodiscard]] const std::string& family() const { return m_family; }
    [[nodiscard]] float points() const { return m_points; }
    [[nodiscard]] const FontSource& source() const { return m_source; }
    // Baseline to baseline, whole pixels.
    [[nodiscard]] int32_t lineHeight() const { return m_lineHeight; }
    // Top of a line to its baseline, whole pixels.
    [[nodiscard]] int32_t ascent() const { return m_ascent; }

    // The advances of one line (no line break in it), kerning included, 26.6.
    [[nodiscard]] int64_t lineAdvance(std::string_view line);
    // Blends one line in `color` with the pen starting at `penX` (26.6) on the
    // baseline row `baseline`, inside `drawable` (which must lie on the
    // surface). Returns the area changed; reports no damage.
    Rect drawLine(Surface& surface, const Rect& drawable, int64_t penX, int64_t baseline, std::string_view line,
                  Pixel color, TextRendering rendering = TextRendering::Monochrome);

private:
    struct Glyph {
        std::vector<uint8_t> coverage; // width × rows, row by row: 0 untouched … 255 fully covered
        int32_t width{0};
        int32_t rows{0};
        int32_t left{0}; // from the pen to the bitmap's first column
        int32_t top{0};  // from the baseline up to the bitmap's first row
        FT_Pos advance{0};
    };

    struct PlacedGlyph {
        const Glyph* glyph; // monochrome; stays valid: the glyph caches are node-based and never erase
        FT_UInt index;
        int64_t pen; // 26.6, from the line's start
    };
    struct Layout {
        std::vector<PlacedGlyph> glyphs;
        int64_t advance{0};
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    // Lines longer than this are walked glyph by glyph each time rather than
    // laid out and kept: a layout takes 24 bytes a character.
    static constexpr size_t MaxLaidOutBytes = 4096;
    // The glyphs of `line` with their pen positions, laid out once per text:
    // the same captions are measured and printed on every paint. Null for a
    // line over MaxLaidOutBytes. The caller holds m_mutex.
    [[nodiscard]] const Layout* layout(std::string_view line);
    // Calls `visit` with each glyph of `line` and its pen position, in order;
    // returns the line's advance. The caller holds m_mutex.
    template <typename Visit>
    int64_t walkLine(std::string_view line, Visit&& visit);
    [[nodiscard]] const Glyph& glyph(FT_UInt index, TextRendering rendering);
    [[nodiscard]] FT_UInt glyphIndex(char32_t character);
    [[nodiscard]] Glyph render(FT_UInt index, TextRendering rendering);

    FT_Face m_face{nullptr};
    FontSource m_source;
    float m_points{0};
    std::string m_family;
    int32_t m_lineHeight{0};
    int32_t m_ascent{0};
    bool m_hasKerning{false};
    // A FreeType face serves one thread at a time; this guards it and both caches.
    std::mutex m_mutex;
    std::unordered_map<char32_t, FT_UInt> m_indices;
    std::unordered_map<FT_UInt, Glyph> m_glyphs;
    std::unordered_map<FT_UInt, Glyph> m_smoothGlyphs;
    std::unordered_map<std::string, Layout, TextHash, std::equal_to<>> m_layouts;
};

} // namespace stacklet
