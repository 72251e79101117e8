// DrawEdge: a 3-D edge of one or two rings, each one pixel wide.
//
// The outer ring runs along the rectangle's border, the inner ring one pixel
// inside it; a ring kind given alone (only an outer or only an inner bit) lies
// on the border. Each ring paints its top and left sides in one colour and its
// bottom and right sides in another. Every side drawn spans the ring's full
// length, and top and left are painted first, so where a bottom or right side is
// drawn it owns the top-right and bottom-left corners. EDGE_RAISED on
// (0, 0, 10, 10) with BF_RECT: row 0 is 3-D light for x 0..8 and dark shadow at
// x 9; row 1 is highlight for x 1..7 and shadow at x 8; columns mirror rows.
//
// A side left out of `flags` keeps its pixels, and the ring inside shrinks only
// on the sides drawn, so with BF_LEFT | BF_TOP | BF_RIGHT the side rings run down
// to the rectangle's bottom row. BF_MIDDLE fills what the rings leave inside.

#include "platform/draw/PixelBlock.h"
#include "stacklet/platform/Gdi.h"

namespace stacklet {

namespace {

struct RingColors {
    OleColor topLeft;
    OleColor bottomRight;
};

constexpr RingColors RaisedOuter{SystemColor::Light3D, SystemColor::DarkShadow3D};
constexpr RingColors RaisedInner{SystemColor::ButtonHighlight, SystemColor::ButtonShadow};
constexpr RingColors SunkenOuter{SystemColor::ButtonShadow, SystemColor::ButtonHighlight};
constexpr RingColors SunkenInner{SystemColor::DarkShadow3D, SystemColor::Light3D};

// The rings `edge` asks for, outermost first. A raised and a sunken bit for the
// same ring draw it raised.
struct EdgeRings {
    RingColors ring[2]{};
    int count{0};
};

EdgeRings ringsFor(uint32_t edge)
{
    EdgeRings rings;
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER))
        rings.ring[rings.count++] = (edge & BDR_RAISEDOUTER) ? RaisedOuter : SunkenOuter;
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER))
        rings.ring[rings.count++] = (edge & BDR_RAISEDINNER) ? RaisedInner : SunkenInner;
    return rings;
}

// Fills on one surface through the (logical) drawable area, keeping the device
// pixels it wrote: at device scale N every ring is N device pixels wide.
class EdgeCanvas {
public:
    EdgeCanvas(Surface& surface, const Rect& drawable, const SystemColors& colors)
        : m_surface(surface), m_drawable(drawable), m_colors(colors)
    {
    }

    void fill(const Rect& rect, OleColor color)
    {
        m_written = boundingUnion(m_written, fillLogical(m_surface, m_drawable, rect, m_colors.resolve(color)));
    }
    [[nodiscard]] const Rect& written() const { return m_written; }

private:
    Surface& m_surface;
    Rect m_drawable;
    const SystemColors& m_colors;
    Rect m_written{};
};

// Paints the sides of `ring` named in `flags` and returns what lies inside them.
Rect paintRing(EdgeCanvas& canvas, const Rect& ring, RingColors colors, uint32_t flags)
{
    if (flags & BF_TOP)
        canvas.fill(Rect{ring.left, ring.top, ring.right, ring.top + 1}, colors.topLeft);
    if (flags & BF_LEFT)
        canvas.fill(Rect{ring.left, ring.top, ring.left + 1, ring.bottom}, colors.topLeft);
    if (flags & BF_RIGHT)
        canvas.fill(Rect{ring.right - 1, ring.top, ring.right, ring.bottom}, colors.bottomRight);
    if (flags & BF_BOTTOM)
        canvas.fill(Rect{ring.left, ring.bottom - 1, ring.right, ring.bottom}, colors.bottomRight);
    return Rect{ring.left + ((flags & BF_LEFT) ? 1 : 0), ring.top + ((flags & BF_TOP) ? 1 : 0),
                ring.right - ((flags & BF_RIGHT) ? 1 : 0), ring.bottom - ((flags & BF_BOTTOM) ? 1 : 0)};
}

} // namespace

bool DrawEdge(HDC hdc, const Rect& rect, uint32_t edge, uint32_t flags)
{
    if (!hdc)
        return false;
    EdgeCanvas canvas(hdc->surface(), hdc->drawableArea(), hdc->colors());
    const EdgeRings rings = ringsFor(edge);
    Rect inside = rect;
    for (int i = 0; i < rings.count && !inside.isEmpty(); ++i)
        inside = paintRing(canvas, inside, rings.ring[i], flags);
    if (flags & BF_MIDDLE)
        canvas.fill(inside, SystemColor::ButtonFace);
    hdc->surface().notifyDamage(canvas.written());
    return true;
}

} // namespace stacklet
