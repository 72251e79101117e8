/*
 * Builds the control's colour table from a Qt palette: it starts with the classic colours,
 * overwrites the entries that have a matching palette role, then adjusts one of them for contrast.
 */
#include "host/common/qt/PaletteColors.h"

namespace stacklet {

namespace {

Pixel pixelOf(const QPalette& palette, QPalette::ColorRole role)
{
    // The active group is read whatever state the widget is in, and the top byte is set so the
    // pixel is opaque.
    return palette.color(QPalette::Active, role).rgb() | 0xFF000000u;
}

} // namespace

SystemColors colorsFromPalette(const QPalette& palette)
{
    // Entries missing from the table below keep their classic colour.
    SystemColors colors = SystemColors::classic();
    const struct {
        uint32_t index;
        QPalette::ColorRole role;
    } roles[] = {
        {15, QPalette::Button},          {16, QPalette::Mid},      {18, QPalette::ButtonText},
        {20, QPalette::Light},           {21, QPalette::Dark},     {22, QPalette::Midlight},
        {5, QPalette::Base},             {8, QPalette::Text},      {13, QPalette::Highlight},
        {14, QPalette::HighlightedText}, {17, QPalette::PlaceholderText},
    };
    for (const auto& [index, role] : roles)
        colors.setColor(index, pixelOf(palette, role));
    constexpr uint32_t ButtonShadow = 16;
    // Must follow the loop, which has just set this entry from the palette's Mid.
    colors.setColor(ButtonShadow,
                    darkenedForContrast(colors.color(ButtonShadow), opaque(0xFF, 0xFF, 0xFF), ReadableContrast));
    return colors;
}

} // namespace stacklet
