#include "platform/boxes/LineShapes.h"

#include "platform/boxes/PixelRounding.h"
#include "platform/draw/PixelBlock.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace stacklet {

namespace {

// One coordinate axis of a sloped line: where it starts and which way it steps.
struct Axis {
    int64_t start;
    int64_t distance; // absolute
    int64_t step;     // +1 or -1
};

Axis axis(int32_t from, int32_t to)
{
    const int64_t delta = int64_t{to} - from;
    return Axis{from, std::abs(delta), delta < 0 ? -1 : 1};
}

// The steps i in [0, steps) whose coordinate start + step × i lies in [low, high).
void limitSteps(const Axis& a, int64_t low, int64_t high, int64_t& first, int64_t& end)
{
    if (a.step > 0) {
        first = std::max(first, low - a.start);
        end = std::min(end, high - a.start);
    } else {
        first = std::max(first, a.start - high + 1);
        end = std::min(end, a.start - low + 1);
    }
}

// A line that is neither horizontal nor vertical: one pixel per step along
// the longer axis, the other coordinate rounded half up from the exact
// slope, which gives Bresenham's pixels. Only the steps that land inside
// `drawable` along the longer axis are walked, so a line reaching far off
// the surface costs no more than its visible part.
Rect slopedLine(Surface& surface, const Rect& drawable, Point from, Point to, Pixel color)
{
    const Axis ax = axis(from.x, to.x);
    const Axis ay = axis(from.y, to.y);
    const bool alongX = ax.distance >= ay.distance;
    const Axis& major = alongX ? ax : ay;
    const Axis& minor = alongX ? ay : ax;
    const int64_t steps = major.distance;
    int64_t first = 0;
    int64_t end = steps; // the end point itself is not drawn
    if (alongX)
        limitSteps(major, drawable.left, drawable.right, first, end);
    else
        limitSteps(major, drawable.top, drawable.bottom, first, end);

    Rect changed;
    for (int64_t i = first; i < end; ++i) {
        const int64_t along = major.start + major.step * i;
        const int64_t across = minor.start + minor.step * ((2 * i * minor.distance + steps) / (2 * steps));
        const Point p = alongX ? Point{int32_t(along), int32_t(across)} : Point{int32_t(across), int32_t(along)};
        if (!PtInRect(drawable, p))
            continue;
        if (surface.scale() == 1) {
            surface.row(p.y)[p.x] = color;
            changed = boundingUnion(changed, Rect{p.x, p.y, p.x + 1, p.y + 1});
        } else {
            changed = boundingUnion(changed, fillLogical(surface, drawable, Rect{p.x, p.y, p.x + 1, p.y + 1}, color));
        }
    }
    return changed;
}

Rect plainLine(Surface& surface, const Rect& drawable, Point from, Point to, Pixel color)
{
    if (from == to)
        return {};
    if (from.y == to.y) {
        const Rect span = to.x > from.x ? Rect{from.x, from.y, to.x, from.y + 1}
                                        : Rect{to.x + 1, from.y, from.x + 1, from.y + 1};
        return fillLogical(surface, drawable, span, color);
    }
    if (from.x == to.x) {
        const Rect span = to.y > from.y ? Rect{from.x, from.y, from.x + 1, to.y}
                                        : Rect{from.x, to.y + 1, from.x + 1, from.y + 1};
        return fillLogical(surface, drawable, span, color);
    }
    return slopedLine(surface, drawable, from, to, color);
}

Rect boxOutline(Surface& surface, const Rect& drawable, const Rect& box, Pixel color)
{
    if (box.width() <= 2 || box.height() <= 2)
        return fillLogical(surface, drawable, box, color);
    const Rect sides[] = {
        {box.left, box.top, box.right, box.top + 1},
        {box.left, box.bottom - 1, box.right, box.bottom},
        {box.left, box.top + 1, box.left + 1, box.bottom - 1},
        {box.right - 1, box.top + 1, box.right, box.bottom - 1},
    };
    Rect changed;
    for (const Rect& side : sides)
        changed = boundingUnion(changed, fillLogical(surface, drawable, side, color));
    return changed;
}

} // namespace

Rect drawLineShape(Surface& surface, const Rect& drawable, Point from, Point to, Pixel color, LineStyle style)
{
    assert(std::abs(from.x) <= DrawingLimit && std::abs(from.y) <= DrawingLimit);
    assert(std::abs(to.x) <= DrawingLimit && std::abs(to.y) <= DrawingLimit);
    if (style == LineStyle::Plain)
        return plainLine(surface, drawable, from, to, color);
    // Both corners belong to the box, in whichever order they come.
    const Rect box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                   std::max(from.y, to.y) + 1};
    if (style == LineStyle::Box)
        return boxOutline(surface, drawable, box, color);
    return fillLogical(surface, drawable, box, color);
}

} // namespace stacklet
