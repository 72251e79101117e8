#pragma once
// The model a dump and the accessibility tree show, as text, for tests that
// compare two runs: every group, arrow and item field a paint, a press or a
// scroll leaves, painted or not.

#include "control/StackletPrivate.h"
#include "model/Menus.h"

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

namespace stacklet::testing {

inline std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
}

inline std::ostream& operator<<(std::ostream& out, const Arrow& a)
{
    return out << " arrow " << a.ArrowType() << ' ' << a.IsDisplayed() << ' ' << a.ArrowRect() << ' ' << a.BorderState()
               << ' ' << a.IsPressed();
}

// Read through the control's model view, so that it runs what the pixels would.
inline std::string modelOf(Stacklet& control)
{
    const Menus& menus = privateOf(control).shownMenus();
    std::ostringstream out;
    out << "current " << menus.MenuCur() << " painted " << menus.PaintedMenuCur() << " changed "
        << menus.NumberOfMenusChanged() << '\n';
    for (const auto& g : menus.Groups()) {
        out << "group " << g->Index() << ' ' << g->Caption() << ' ' << g->HeaderRect() << ' ' << g->topMenuItemField()
            << " events " << g->ArrowEvents()[0] << ' ' << g->ArrowEvents()[1] << " pressed "
            << g->menuItems().PressedItem() << g->UpArrow() << g->DownArrow() << '\n';
        for (const auto& i : g->menuItems().Items())
            out << " item " << i->Index() << ' ' << i->Caption() << ' ' << i->Left() << ' ' << i->Top() << ' '
                << i->CaptionX() << ' ' << i->CaptionY() << ' ' << i->IsPainted() << ' ' << i->State() << ' '
                << i->IsPressed() << ' ' << i->HitRect() << ' ' << i->BorderRect() << '\n';
    }
    return out.str();
}

// The model and both surfaces as one line, for a look where whole copies
// would cost too much (inside a put, or thousands of times).
inline std::string digestOf(Stacklet& control)
{
    uint64_t hash = 1469598103934665603u;
    auto add = [&](uint64_t value) { hash = (hash ^ value) * 1099511628211u; };
    for (const char c : modelOf(control))
        add(uint8_t(c));
    const ControlPixels pixels = control.pixels();
    for (const Surface* surface : {&pixels.menu, &pixels.cache}) {
        add(uint64_t(surface->width()) << 32 | uint32_t(surface->height()));
        for (int32_t y = 0; y < surface->height(); ++y)
            for (const Pixel* p = surface->row(y); p != surface->row(y) + surface->width(); ++p)
                add(*p);
    }
    return "digest " + std::to_string(hash);
}

} // namespace stacklet::testing
