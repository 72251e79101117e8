// The built-in system colour tables beside the classic scheme. Both are flat:
// the outer ring of a raised edge stays close to the face, so bevels read as a
// hairline rather than a ridge. The item area is the button shadow and its
// captions are white, so each table keeps that shadow dark enough to read them.

#include "stacklet/platform/Color.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace stacklet {

namespace {

SystemColors classicWith(std::initializer_list<std::pair<uint32_t, Pixel>> changes)
{
    SystemColors colors = SystemColors::classic();
    for (const auto& [index, pixel] : changes)
        colors.setColor(index, pixel);
    return colors;
}

// Indices by system colour number.
enum : uint32_t {
    Window = 5,
    WindowText = 8,
    Highlight = 13,
    HighlightText = 14,
    ButtonFace = 15,
    ButtonShadow = 16,
    GreyText = 17,
    ButtonText = 18,
    ButtonHighlight = 20,
    DarkShadow3D = 21,
    Light3D = 22,
};

const SystemColors& dark()
{
    static const SystemColors table = classicWith({
        {ButtonFace, opaque(0x2B, 0x2D, 0x31)},
        {ButtonShadow, opaque(0x1E, 0x1F, 0x22)},
        {ButtonText, opaque(0xE6, 0xE6, 0xE6)},
        {ButtonHighlight, opaque(0x3A, 0x3D, 0x42)},
        {DarkShadow3D, opaque(0x11, 0x12, 0x14)},
        {Light3D, opaque(0x45, 0x48, 0x4F)},
        {GreyText, opaque(0x8A, 0x8D, 0x93)},
        {Window, opaque(0x1E, 0x1F, 0x22)},
        {WindowText, opaque(0xE6, 0xE6, 0xE6)},
        {Highlight, opaque(0x35, 0x74, 0xF0)},
        {HighlightText, opaque(0xFF, 0xFF, 0xFF)},
    });
    return table;
}

// Light grey-blue headers over a slate item area.
const SystemColors& slate()
{
    static const SystemColors table = classicWith({
        {ButtonFace, opaque(0xE8, 0xEB, 0xEF)},
        {ButtonShadow, opaque(0x3E, 0x5C, 0x76)},
        {ButtonText, opaque(0x1C, 0x27, 0x33)},
        {ButtonHighlight, opaque(0xF6, 0xF8, 0xFA)},
        {DarkShadow3D, opaque(0xB4, 0xBC, 0xC6)},
        {Light3D, opaque(0xE8, 0xEB, 0xEF)},
        {GreyText, opaque(0x6B, 0x76, 0x82)},
        {Window, opaque(0xFF, 0xFF, 0xFF)},
        {WindowText, opaque(0x1C, 0x27, 0x33)},
        {Highlight, opaque(0x3E, 0x5C, 0x76)},
        {HighlightText, opaque(0xFF, 0xFF, 0xFF)},
    });
    return table;
}

constexpr std::array<std::string_view, 3> Names{"classic", "dark", "slate"};

} // namespace

std::span<const std::string_view> themeNames()
{
    return Names;
}

const SystemColors* SystemColors::named(std::string_view name)
{
    if (name == Names[0])
        return &classic();
    if (name == Names[1])
        return &dark();
    if (name == Names[2])
        return &slate();
    return nullptr;
}

} // namespace stacklet
