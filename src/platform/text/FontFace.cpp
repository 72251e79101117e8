#include "platform/text/FontFace.h"

#include "platform/draw/PixelBlock.h"
#include "platform/text/CoverageBlend.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cstddef>

namespace stacklet {

namespace {

int32_t roundToPixels(FT_Pos value)
{
    return int32_t((value + 32) >> 6);
}

// FreeType's bitmap rows run downwards from `buffer` when the pitch is
// positive; with a negative pitch `buffer` holds the bottom row.
const uint8_t* topRow(const FT_Bitmap& bitmap)
{
    if (bitmap.pitch >= 0 || bitmap.rows == 0)
        return bitmap.buffer;
    return bitmap.buffer - ptrdiff_t(bitmap.pitch) * ptrdiff_t(bitmap.rows - 1);
}

// Coverage 0…255 of one row of a gray or monochrome bitmap.
void copyCoverageRow(const FT_Bitmap& bitmap, const uint8_t* source, uint8_t* target)
{
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        for (unsigned x = 0; x < bitmap.width; ++x)
            target[x] = (source[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        return;
    }
    const unsigned levels = bitmap.num_grays > 1 ? unsigned(bitmap.num_grays) - 1 : 255;
    for (unsigned x = 0; x < bitmap.width; ++x)
        target[x] = levels == 255 ? source[x] : uint8_t(std::min(255u, source[x] * 255u / levels));
}

} // namespace

FontFace::FontFace(FT_Face face, FontSource source, float points)
    : m_face(face), m_source(std::move(source)), m_points(points), m_family(face->family_name ? face->family_name : ""),
      m_hasKerning(FT_HAS_KERNING(face))
{
    const FT_Size_Metrics& metrics = face->size->metrics;
    m_ascent = roundToPixels(metrics.ascender);
    m_lineHeight = roundToPixels(metrics.height);
    if (m_lineHeight <= 0)
        m_lineHeight = roundToPixels(metrics.ascender - metrics.descender);
}

FontFace::~FontFace()
{
    closeFace(m_face);
}

FT_UInt FontFace::glyphIndex(char32_t character)
{
    if (const auto found = m_indices.find(character); found != m_indices.end())
        return found->second;
    // 0 (the missing glyph) is cached too, so a character the font lacks costs one look-up.
    const FT_UInt index = FT_Get_Char_Index(m_face, FT_ULong(character));
    m_indices.emplace(character, index);
    return index;
}

FontFace::Glyph FontFace::render(FT_UInt index, TextRendering rendering)
{
    Glyph glyph;
    // Monochrome glyphs are the runtime's text output: the control prints
    // captions again over themselves on repaints that do not clear, and
    // two-level glyphs look the same however often they are printed. Full
    // hinting shapes them for the pixel grid, so the hinted advance is the one
    // that fits them. Smooth glyphs keep full hinting at small sizes, where
    // stems snapped to whole pixels stay sharp, and take the lighter vertical
    // hinting above, where outlines can keep their shapes.
    constexpr FT_UShort LightHintingFrom = 20; // pixels per em
    const bool smooth = rendering == TextRendering::Smooth;
    const FT_Int32 target = !smooth                                           ? FT_LOAD_TARGET_MONO
                            : m_face->size->metrics.y_ppem < LightHintingFrom ? FT_LOAD_TARGET_NORMAL
                                                                              : FT_LOAD_TARGET_LIGHT;
    if (FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT | target) != 0)
        return glyph;
    FT_GlyphSlot slot = m_face->glyph;
    glyph.advance = slot->advance.x;
    const FT_Render_Mode mode = smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, mode) != 0)
        return glyph;

    const FT_Bitmap& bitmap = slot->bitmap;
    const bool readable = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!readable || bitmap.width == 0 || bitmap.rows == 0)
        return glyph; // a space, or a colour bitmap this renderer does not blend
    glyph.width = int32_t(bitmap.width);
    glyph.rows = int32_t(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.coverage.resize(size_t(bitmap.width) * bitmap.rows);
    const uint8_t* source = topRow(bitmap);
    for (unsigned y = 0; y < bitmap.rows; ++y, source += bitmap.pitch)
        copyCoverageRow(bitmap, source, glyph.coverage.data() + size_t(y) * bitmap.width);
    // A blank bitmap (a space, in the monochrome rendering) draws nothing and changes nothing.
    if (std::all_of(glyph.coverage.begin(), glyph.coverage.end(), [](uint8_t c) { return c == 0; })) {
        Glyph blank;
        blank.advance = glyph.advance;
        return blank;
    }
    return glyph;
}

const FontFace::Glyph& FontFace::glyph(FT_UInt index, TextRendering rendering)
{
    auto& glyphs = rendering == TextRendering::Smooth ? m_smoothGlyphs : m_glyphs;
    if (const auto found = glyphs.find(index); found != glyphs.end())
        return found->second;
    return glyphs.emplace(index, render(index, rendering)).first->second;
}

template <typename Visit>
int64_t FontFace::walkLine(std::string_view line, Visit&& visit)
{
    int64_t advance = 0;
    FT_UInt previous = 0;
    for (size_t pos = 0; pos < line.size();) {
        const FT_UInt index = glyphIndex(nextCodePoint(line, pos));
        FT_Vector kerning{};
        // Unfitted: the pen keeps fractions of a pixel, so the kerning must too.
        if (m_hasKerning && previous != 0 && index != 0 &&
            FT_Get_Kerning(m_face, previous, index, FT_KERNING_UNFITTED, &kerning) == 0)
            advance += kerning.x;
        const Glyph& shape = glyph(index, TextRendering::Monochrome);
        visit(PlacedGlyph{&shape, index, advance});
        advance += shape.advance;
        previous = index;
    }
    return advance;
}

const FontFace::Layout* FontFace::layout(std::string_view line)
{
    if (line.size() > MaxLaidOutBytes)
        return nullptr;
    if (const auto found = m_layouts.find(line); found != m_layouts.end())
        return &found->second;
    // Arbitrary texts would grow the cache without end; captions are few.
    constexpr size_t MaxLayouts = 1024;
    if (m_layouts.size() >= MaxLayouts)
        m_layouts.clear();
    Layout laidOut;
    laidOut.advance = walkLine(line, [&](const PlacedGlyph& placed) { laidOut.glyphs.push_back(placed); });
    return &m_layouts.emplace(std::string(line), std::move(laidOut)).first->second;
}

int64_t FontFace::lineAdvance(std::string_view line)
{
    const std::lock_guard lock(m_mutex);
    if (const Layout* laidOut = layout(line))
        return laidOut->advance;
    return walkLine(line, [](const PlacedGlyph&) {});
}

Rect FontFace::drawLine(Surface& surface, const Rect& drawable, int64_t penX, int64_t baseline, std::string_view line,
                        Pixel color, TextRendering rendering)
{
    const std::lock_guard lock(m_mutex);
    const bool smooth = rendering == TextRendering::Smooth;
    CoverageMask mask(drawable);
    Rect changed;
    const auto draw = [&](const PlacedGlyph& placed) {
        const Glyph& shape = smooth ? glyph(placed.index, rendering) : *placed.glyph;
        if (shape.coverage.empty())
            return;
        // Each glyph starts on the whole pixel nearest its pen position.
        const int64_t x = ((penX + placed.pen + 32) >> 6) + shape.left;
        const int64_t y = baseline - shape.top;
        const CoverageBitmap bitmap{shape.coverage.data(), shape.width, shape.rows};
        if (smooth)
            mask.add(bitmap, x, y);
        else
            changed = boundingUnion(changed, blendCoverage(surface, drawable, bitmap, x, y, color));
    };
    if (const Layout* laidOut = layout(line))
        std::for_each(laidOut->glyphs.begin(), laidOut->glyphs.end(), draw);
    else
        walkLine(line, draw);
    return smooth ? blendOverSurroundings(surface, mask, color) : changed;
}

} // namespace stacklet
