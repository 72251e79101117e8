#include "stacklet/platform/Color.h"

namespace stacklet {

const SystemColors& SystemColors::classic()
{
    static const SystemColors table = [] {
        SystemColors colors;
        // The classic scheme, by system colour index.
        const Pixel classic[Count] = {
            opaque(0xC0, 0xC0, 0xC0), // 0 scroll bar
            opaque(0x00, 0x80, 0x80), // 1 desktop
            opaque(0x00, 0x00, 0x80), // 2 active caption
            opaque(0x80, 0x80, 0x80), // 3 inactive caption
            opaque(0xC0, 0xC0, 0xC0), // 4 menu
            opaque(0xFF, 0xFF, 0xFF), // 5 window
            opaque(0x00, 0x00, 0x00), // 6 window frame
            opaque(0x00, 0x00, 0x00), // 7 menu text
            opaque(0x00, 0x00, 0x00), // 8 window text
            opaque(0xFF, 0xFF, 0xFF), // 9 caption text
            opaque(0xC0, 0xC0, 0xC0), // 10 active border
            opaque(0xC0, 0xC0, 0xC0), // 11 inactive border
            opaque(0x80, 0x80, 0x80), // 12 application workspace
            opaque(0x00, 0x00, 0x80), // 13 highlight
            opaque(0xFF, 0xFF, 0xFF), // 14 highlight text
            opaque(0xC0, 0xC0, 0xC0), // 15 button face
            opaque(0x80, 0x80, 0x80), // 16 button shadow
            opaque(0x80, 0x80, 0x80), // 17 grey text
            opaque(0x00, 0x00, 0x00), // 18 button text
            opaque(0xC0, 0xC0, 0xC0), // 19 inactive caption text
            opaque(0xFF, 0xFF, 0xFF), // 20 button highlight
            opaque(0x00, 0x00, 0x00), // 21 3-D dark shadow
            opaque(0xDF, 0xDF, 0xDF), // 22 3-D light
            opaque(0x00, 0x00, 0x00), // 23 info text
            opaque(0xFF, 0xFF, 0xE1), // 24 info background
            opaque(0xB5, 0xB5, 0xB5), // 25 hot light (unused)
            opaque(0x00, 0x00, 0xFF), // 26 hot light
            opaque(0x10, 0x84, 0xD0), // 27 gradient active caption
            opaque(0xB5, 0xB5, 0xB5), // 28 gradient inactive caption
            opaque(0x31, 0x6A, 0xC5), // 29 menu highlight
            opaque(0xC0, 0xC0, 0xC0), // 30 menu bar
        };
        for (int i = 0; i < Count; ++i)
            colors.m_colors[i] = classic[i];
        return colors;
    }();
    return table;
}

Pixel SystemColors::resolve(OleColor value) const
{
    if ((value & 0xFF000000u) == 0x80000000u)
        return color(value & 0x00FFFFFFu);
    const uint8_t r = value & 0xFF;
    const uint8_t g = (value >> 8) & 0xFF;
    const uint8_t b = (value >> 16) & 0xFF;
    return opaque(r, g, b);
}

} // namespace stacklet
