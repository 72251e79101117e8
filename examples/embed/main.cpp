// Hosts the control without a window through the installed HeadlessHost: a
// menu of three groups configured through the control's properties, a click
// on an item reported by the host, the menu saved as a form file and what the
// control shows written as PNG.
//
//   stacklet-embed FILE.png [FORM.json]

#include <stacklet/HeadlessHost.h>

#include <array>
#include <iostream>
#include <string>

namespace {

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
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: stacklet-embed FILE.png [FORM.json]\n";
        return 2;
    }
    stacklet::HeadlessHost host; // a new control, 120 x 300 pixels
    host.setOnNotice([](std::string_view line) {
        if (line.starts_with("msgbox"))
            std::cerr << "stacklet-embed: " << line << '\n';
    });
    int clicks = 0;
    host.setOnItemClick([&clicks](int group, int item) {
        std::cout << "stacklet-embed: clicked item " << item << " of group " << group << '\n';
        ++clicks;
    });

    stacklet::Stacklet& control = host.control();
    control.setMenusMax(int32_t(Groups.size()));
    for (size_t g = 0; g < Groups.size(); ++g) {
        control.setMenuCur(int32_t(g + 1));
        control.setMenuCaption(Groups[g].caption);
        control.setMenuItemsMax(int32_t(Groups[g].items.size()));
        for (size_t i = 0; i < Groups[g].items.size(); ++i) {
            control.setMenuItemCur(int32_t(i + 1));
            control.setMenuItemCaption(Groups[g].items[i]);
        }
    }
    control.setMenuCur(1);

    // The first item's centre, as the control lays it out.
    const stacklet::ItemView first = control.menuView().items.at(0);
    host.click((first.hitRect.left + first.hitRect.right) / 2, (first.hitRect.top + first.hitRect.bottom) / 2);
    if (clicks != 1) {
        std::cerr << "stacklet-embed: the click on the first item was not reported\n";
        return 1;
    }

    if (argc == 3) {
        if (const stacklet::Status saved = host.saveForm(argv[2]); !saved) {
            std::cerr << "stacklet-embed: " << saved.error() << '\n';
            return 1;
        }
    }
    if (const stacklet::Status written = host.writePng(argv[1]); !written) {
        std::cerr << "stacklet-embed: " << written.error() << '\n';
        return 1;
    }
    std::cout << "stacklet-embed: wrote " << argv[1] << '\n';
    return 0;
}
