/*
 * Finds where a control's headers and items lie in its own pixels, and which of them a point falls
 * on. partAt asks headerArea and itemArea number by number until one contains the point; both give
 * nothing for a part without width or height, so such a part is never hit. Nothing is kept between
 * calls.
 */
#include "ControlParts.h"

#include "host/common/ControlView.h"
#include "host/qt/QtConversions.h"

namespace stacklet {

namespace {

// The rows of an item's area above its caption: 6 of margin, the 32 of the icon, 2 more.
constexpr int IconRows = 40;

} // namespace

std::optional<QRect> headerArea(Stacklet& control, int32_t group)
{
    const std::optional<Rect> header = view::headerRect(control, group);
    if (!header || header->width() <= 0 || header->height() <= 0)
        return std::nullopt;
    return toQRect(*header);
}

std::optional<QRect> itemArea(Stacklet& control, int32_t item)
{
    const std::optional<view::ItemView> found = view::item(control, item);
    if (!found || !found->painted || found->hitRect.width() <= 0 || found->hitRect.height() <= 0)
        return std::nullopt;
    return toQRect(found->hitRect);
}

QRect captionArea(const QRect& item, int controlWidth)
{
    // An item at row 10 that is 60 high has its caption from row 50, 20 high; one only 30 high
    // gets row 40 and the minimum height of 1.
    const int top = item.top() + std::min(IconRows, item.height());
    return QRect(0, top, controlWidth, std::max(1, item.bottom() + 1 - top));
}

PartHit partAt(Stacklet& control, QPoint local)
{
    // Headers are tried first, so a header lying over an item takes the point.
    for (int32_t group = 1; group <= view::groupCount(control); ++group)
        if (const std::optional<QRect> header = headerArea(control, group); header && header->contains(local))
            return {PartKind::Header, group, 0, false};
    for (int32_t item = 1; item <= view::itemCount(control); ++item)
        if (const std::optional<QRect> area = itemArea(control, item); area && area->contains(local))
            return {PartKind::Item, view::currentGroup(control), item, local.y() < area->top() + IconRows};
    return {};
}

} // namespace stacklet
