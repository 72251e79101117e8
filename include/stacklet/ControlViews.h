#pragma once
// Read-only views of a hosted control, for its container: the pixels it
// shows and the menu as those pixels show it (where each header, item and
// scroll arrow lies). A container reads them after each call into the
// control, through Stacklet::shownPixels() and Stacklet::menuView(); both
// give what everything asked of the control so far has drawn.

#include "stacklet/platform/Picture.h"
#include "stacklet/platform/Rect.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace stacklet {

// Pixels to read, 32 bits each (0xAARRGGBB), in device pixels, rows top to
// bottom. Valid until the next call into the control.
class PixelView {
public:
    PixelView() = default;
    PixelView(const uint32_t* pixels, int32_t width, int32_t height, size_t stride, int32_t scale)
        : m_pixels(pixels), m_width(width), m_height(height), m_stride(stride), m_scale(scale)
    {
    }

    // The size in device pixels.
    [[nodiscard]] int32_t width() const { return m_width; }
    [[nodiscard]] int32_t height() const { return m_height; }
    // Device pixels per logical pixel along each axis.
    [[nodiscard]] int32_t scale() const { return m_scale; }
    // Row `y` (0 to height() - 1), width() pixels.
    [[nodiscard]] std::span<const uint32_t> row(int32_t y) const
    {
        return {m_pixels + size_t(y) * m_stride, size_t(m_width)};
    }
    // The pixel at device pixel (x, y); 0 outside the view.
    [[nodiscard]] uint32_t pixel(int32_t x, int32_t y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return 0;
        return m_pixels[size_t(y) * m_stride + size_t(x)];
    }

private:
    const uint32_t* m_pixels{nullptr};
    int32_t m_width{0};
    int32_t m_height{0};
    size_t m_stride{0};
    int32_t m_scale{1};
};

// What the control shows: its drawing surface, which the container puts on
// the screen, and its image cache (header faces and icons, never shown).
struct ShownPixels {
    PixelView menu;
    PixelView cache;
};

// Rectangles below are logical pixels of the drawing surface, right and
// bottom exclusive.

// An item of a group.
struct MenuItemView {
    std::string caption;
    std::string key;
    std::string tag;
    // Shared with the item, as MenuItemIcon gives it.
    Picture icon;
    // Where a click on the item lands, as last painted.
    Rect hitRect;
    // Painted inside the item area (a scrolled-out item is not).
    bool painted{false};
    // Painted and not cut by the bottom stack's top edge.
    bool wholly{false};
};

// A group: its header as last painted, and its items from item 1.
struct MenuGroupView {
    std::string caption;
    Rect headerRect;
    std::vector<MenuItemView> items;
};

// A scroll arrow of the current group.
struct MenuArrowView {
    Rect rect;
    bool displayed{false};
};

// The menu as the pixels show it.
struct MenuView {
    // Every group, from group 1.
    std::vector<MenuGroupView> groups;
    // The current group's number as the menu holds it; it may name no group.
    int32_t currentGroup{0};
    // The group painted last (0 before the first paint).
    int32_t paintedGroup{0};
    // The current group's first shown item and its arrows; 0 and hidden
    // when the current group names no group.
    int32_t topItem{0};
    MenuArrowView upArrow;
    MenuArrowView downArrow;
    // The icon every new item gets.
    Picture defaultItemIcon;

    // The current group's items; none when it names no group.
    [[nodiscard]] std::span<const MenuItemView> currentItems() const
    {
        if (currentGroup < 1 || size_t(currentGroup) > groups.size())
            return {};
        return groups[size_t(currentGroup) - 1].items;
    }
};

} // namespace stacklet
