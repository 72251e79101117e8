// Embeds the control in a container of its own: a site that answers the
// control's calls, a menu of three groups configured through the control's
// properties, one paint, and the drawing surface written as PNG.
//
//   stacklet-embed FILE.png

#include <stacklet/ControlSite.h>
#include <stacklet/Stacklet.h>
#include <stacklet/platform/PictureBox.h>
#include <stacklet/platform/PngWriter.h>

#include <array>
#include <iostream>
#include <string>

namespace {

// The least a container does: no events handled, messages to the terminal,
// no downloads.
class ConsoleSite final : public stacklet::ControlSite {
public:
    void propertyChanged(std::string_view) override {}
    void raiseEvent(stacklet::DispId, std::span<stacklet::Variant>) override {}
    void msgBox(std::string_view text, std::string_view title) override
    {
        std::cerr << title << ": " << text << '\n';
    }
    void beep() override {}
    void showModal(const stacklet::FormDescription&) override {}
    [[nodiscard]] stacklet::Dispatch* extender() override { return nullptr; }
    stacklet::Status asyncRead(std::string_view target, int32_t, std::string_view) override
    {
        return stacklet::Error{"this container downloads nothing: " + std::string(target)};
    }
};

struct Group {
    const char* caption;
    std::array<const char*, 3> items;
};

constexpr std::array<Group, 3> Groups{{
    {"Mail", {"Inbox", "Sent", "Drafts"}},
    {"Calendar", {"Today", "Week", "Month"}},
    {"Contacts", {"People", "Groups", "Import"}},
}};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: stacklet-embed FILE.png\n";
        return 2;
    }
    ConsoleSite site;
    const std::shared_ptr<stacklet::Stacklet> control = stacklet::Stacklet::create(site);
    control->UserControl_InitProperties();

    // Sized first, as a container places a control before the application
    // sets it up: every paint the setters make is then at the final size.
    control->setClientSize(120, 300);
    control->UserControl_Resize();

    control->setMenusMax(int32_t(Groups.size()));
    for (size_t g = 0; g < Groups.size(); ++g) {
        control->setMenuCur(int32_t(g + 1));
        control->setMenuCaption(Groups[g].caption);
        control->setMenuItemsMax(int32_t(Groups[g].items.size()));
        for (size_t i = 0; i < Groups[g].items.size(); ++i) {
            control->setMenuItemCur(int32_t(i + 1));
            control->setMenuItemCaption(Groups[g].items[i]);
        }
    }
    control->setMenuCur(1);

    // Shown as a container shows it: erased to the back colour, then painted.
    stacklet::PictureBox& surface = control->picMenu();
    surface.surface().fill(surface.surface().bounds(), surface.resolve(surface.BackColor()));
    control->UserControl_Paint();

    if (const stacklet::Status written = stacklet::writePng(surface.surface(), argv[1]); !written) {
        std::cerr << "stacklet-embed: " << written.error() << '\n';
        return 1;
    }
    std::cout << "stacklet-embed: wrote " << argv[1] << '\n';
    return 0;
}
