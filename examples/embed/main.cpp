// Hosts the control without a window through the installed HeadlessHost: a
// menu of three groups configured through the control's properties, one
// item given a picture of its own, a click on an item reported by the host;
// the form saved and read back, which keeps that picture; what the control
// then shows written as PNG.
//
//   stacklet-embed FILE.png [FORM.json]

#include <stacklet/HeadlessHost.h>
#include <stacklet/platform/Picture.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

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

// A 32 × 32 bitmap file in memory: a blue square on yellow.
std::vector<uint8_t> iconBitmap()
{
    constexpr uint32_t Side = 32;
    constexpr uint32_t PixelBytes = Side * Side * 3;
    std::vector<uint8_t> file{'B', 'M'};
    const auto put32 = [&](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(uint8_t(value >> shift));
    };
    put32(54 + PixelBytes); put32(0); put32(54);                       // file header
    put32(40); put32(Side); put32(Side); put32(1 | (24u << 16));       // 24-bit, one plane
    put32(0); put32(PixelBytes); put32(2835); put32(2835); put32(0); put32(0);
    for (uint32_t y = 0; y < Side; ++y)
        for (uint32_t x = 0; x < Side; ++x) {
            const bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
            file.insert(file.end(), inside ? std::initializer_list<uint8_t>{200, 60, 0}
                                           : std::initializer_list<uint8_t>{0, 220, 255}); // B, G, R
        }
    return file;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: stacklet-embed FILE.png [FORM.json]\n";
        return 2;
    }
    const std::string formPath = argc == 3 ? argv[2] : std::string(argv[1]) + ".json";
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
    control.setMenuItemCur(1);
    stacklet::Result<stacklet::Picture> icon = stacklet::loadPictureFromBytes(iconBitmap(), "the example's icon");
    if (!icon) {
        std::cerr << "stacklet-embed: " << icon.error() << '\n';
        return 1;
    }
    control.setMenuItemIcon(icon.value());

    // A click on the first item's centre, as the control lays it out.
    const stacklet::MenuItemView first = control.menuView().groups.at(0).items.at(0);
    host.click((first.hitRect.left + first.hitRect.right) / 2, (first.hitRect.top + first.hitRect.bottom) / 2);
    if (clicks != 1) {
        std::cerr << "stacklet-embed: the click on the first item was not reported\n";
        return 1;
    }

    // Saved, and read back into a new control: the host stores pictures.
    if (const stacklet::Status saved = host.saveForm(formPath); !saved) {
        std::cerr << "stacklet-embed: " << saved.error() << '\n';
        return 1;
    }
    if (const stacklet::Status loaded = host.loadForm(formPath); !loaded) {
        std::cerr << "stacklet-embed: " << loaded.error() << '\n';
        return 1;
    }
    stacklet::Stacklet& copy = host.control();
    copy.setMenuCur(1);
    copy.setMenuItemCur(1);
    if (copy.MenuItemIcon().width() != 32 || copy.MenuItemIcon().object()->bytes() != iconBitmap()) {
        std::cerr << "stacklet-embed: the form read back lost the item's picture\n";
        return 1;
    }

    if (const stacklet::Status written = host.writePng(argv[1]); !written) {
        std::cerr << "stacklet-embed: " << written.error() << '\n';
        return 1;
    }
    std::cout << "stacklet-embed: wrote " << formPath << " and " << argv[1] << '\n';
    return 0;
}
