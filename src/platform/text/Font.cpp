/*
 * Font is a handle on a FontFace obtained through sharedFace, and copies of a Font use the same
 * face. Without a face, every measure is zero and draw does nothing. Horizontal positions and
 * advances are kept in 1/64 pixel, while baselines and line heights are whole pixels. Measuring
 * and drawing both split text with forEachLine, so they agree on its lines.
 */
#include "stacklet/platform/Font.h"

#include "platform/draw/PixelBlock.h"
#include "platform/text/FontFace.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/FontMatch.h"
#include "platform/text/TextLines.h"

#include <algorithm>
#include <cmath>

namespace stacklet {

namespace {

// Callers pass any float: values far outside every surface are brought into
// a range whose glyph positions cannot overflow. Not for NaN.
int64_t clampedRound(double value)
{
    // llround has no defined result beyond 64 bits; clamping first also turns the infinities into
    // usable numbers.
    constexpr double Limit = 1e12;
    return std::llround(std::clamp(value, -Limit, Limit));
}

} // namespace

Result<Font> Font::load(const std::string& path, float points)
{
    Result<std::shared_ptr<FontFace>> face = sharedFace(path, 0, points);
    if (!face)
        return Error{face.error()};
    return Font(std::move(face).value());
}

Result<Font> Font::match(const std::string& family, float points)
{
    const Result<FontFile> file = matchFontFile(family, points);
    if (!file)
        return Error{file.error()};
    Result<std::shared_ptr<FontFace>> face = sharedFace(file.value().path, file.value().index, points);
    if (!face)
        return Error{"font family '" + family + "': " + face.error()};
    return Font(std::move(face).value());
}

Font Font::defaultFont()
{
    // Matched once, on the first call; a failed match is kept too, as a Font without a face.
    static const Font font = [] {
        Result<Font> matched = match("sans-serif", 8.0f);
        return matched ? std::move(matched).value() : Font();
    }();
    return font;
}

std::string Font::family() const
{
    return m_face ? m_face->family() : std::string();
}

float Font::points() const
{
    return m_face ? m_face->points() : 0.0f;
}

Font Font::scaled(int32_t factor) const
{
    // Reopens the same file and face index at the multiplied size: 8 points with factor 3 asks for
    // 24. If that fails, the unscaled font comes back.
    if (factor == 1 || !m_face)
        return *this;
    const FontSource& source = m_face->source();
    Result<std::shared_ptr<FontFace>> face = sharedFace(source.path, source.index, m_face->points() * float(factor));
    return face ? Font(std::move(face).value()) : *this;
}

int32_t Font::lineHeight() const
{
    return m_face ? m_face->lineHeight() : 0;
}

float Font::textWidth(std::string_view utf8) const
{
    if (!m_face)
        return 0.0f;
    int64_t widest = 0;
    // The widest line counts, not the sum; an advance of 640 gives a width of 10.0.
    forEachLine(utf8, [&](std::string_view line) { widest = std::max(widest, m_face->lineAdvance(line)); });
    return float(widest) / 64.0f;
}

float Font::textHeight(std::string_view utf8) const
{
    if (!m_face)
        return 0.0f;
    int64_t lines = 0;
    forEachLine(utf8, [&](std::string_view) { ++lines; });
    return float(lines * m_face->lineHeight());
}

Rect Font::draw(Surface& surface, const Rect& drawable, float left, float top, std::string_view utf8, Pixel color,
                TextRendering rendering) const
{
    // A position that is not a number lies nowhere on the surface.
    if (!m_face || std::isnan(left) || std::isnan(top))
        return {};
    const Rect area = drawable.intersected(surface.bounds());
    if (area.isEmpty())
        return {};
    // The pen keeps its fraction, so 10.5 becomes 672, and drawLine rounds per glyph. The baseline
    // is a whole pixel, the ascent below the top edge.
    const int64_t penX = clampedRound(double(left) * 64.0);
    int64_t baseline = clampedRound(double(top)) + m_face->ascent();
    Rect changed;
    forEachLine(utf8, [&](std::string_view line) {
        changed = boundingUnion(changed, m_face->drawLine(surface, area, penX, baseline, line, color, rendering));
        baseline += m_face->lineHeight();
    });
    // Reported once, as the union over all lines.
    surface.notifyDamage(changed);
    return changed;
}

} // namespace stacklet
