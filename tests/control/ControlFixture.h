#pragma once
// A headless container hosting one new control, with helpers to read what
// the control told it and what lies on its surfaces.

#include "control/StackletPrivate.h"
#include "host/headless/HeadlessContainer.h"
#include "model/Menus.h"
#include "stacklet/platform/Gdi.h"
#include "support/PixelText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stacklet::testing {

class ControlFixture : public ::testing::Test {
protected:
    void SetUp() override { host.newControl(); }

    [[nodiscard]] Stacklet& control() { return *host.control(); }
    [[nodiscard]] const Menus& menus() { return privateOf(control()).shownMenus(); }
    // What the control shows, read as a container reads it.
    [[nodiscard]] const Surface& surface() { return control().pixels().menu; }
    [[nodiscard]] const Surface& cache() { return control().pixels().cache; }
    // The drawing surface to watch or write on, as a container does.
    [[nodiscard]] Surface& drawingSurface() { return control().picMenu().surface(); }

    // Lines the container recorded since the last call.
    std::vector<std::string> newLines()
    {
        const auto& all = host.lines();
        std::vector<std::string> out(all.begin() + long(m_seen), all.end());
        m_seen = all.size();
        return out;
    }

    // Sizes the control to W × H, sets up groups with the given item counts and
    // makes group `current` current; then exposes it, so the surface shows one
    // static paint of that state.
    void configure(const std::vector<int>& itemCounts, int current, int width, int height)
    {
        host.size(width, height);
        control().setMenusMax(int32_t(itemCounts.size()));
        for (size_t g = 0; g < itemCounts.size(); ++g) {
            control().setMenuCur(int32_t(g + 1));
            control().setMenuItemsMax(itemCounts[g]);
        }
        control().setMenuCur(current);
        host.expose();
        newLines();
    }

    HeadlessContainer host;

private:
    size_t m_seen{0};
};

using testsupport::hex;

// Rows [top, top + count) of a surface, as pixels.
inline std::vector<Pixel> rows(const Surface& s, int32_t top, int32_t count)
{
    std::vector<Pixel> out;
    for (int32_t y = top; y < top + count; ++y)
        for (int32_t x = 0; x < s.width(); ++x)
            out.push_back(s.pixel(x, y));
    return out;
}

// "" when `s` shows `expected` in rows [top, top + count); otherwise where and how they first differ.
inline std::string rowsDiffer(const Surface& s, int32_t top, const std::vector<Pixel>& expected)
{
    const int32_t width = s.width();
    for (size_t i = 0; i < expected.size(); ++i) {
        const int32_t x = int32_t(i) % width;
        const int32_t y = top + int32_t(i) / width;
        if (s.pixel(x, y) != expected[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "first difference at %d,%d: #%06X, expected #%06X", x, y,
                          s.pixel(x, y) & 0xFFFFFF, expected[i] & 0xFFFFFF);
            return text;
        }
    }
    return "";
}

// A block of a surface, as pixels.
inline std::vector<Pixel> block(const Surface& s, const Rect& r)
{
    std::vector<Pixel> out;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x)
            out.push_back(s.pixel(x, y));
    return out;
}

inline constexpr Pixel Shadow = opaque(0x80, 0x80, 0x80);
inline constexpr Pixel Face = opaque(0xC0, 0xC0, 0xC0);

} // namespace stacklet::testing
