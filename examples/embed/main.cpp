// Embeds the control in a container of its own: a site that answers the
// control's calls, with an extender that tells the control its forms keep
// pictures; a menu of three groups configured through the control's
// properties, one item given a picture of its own; the form saved and read
// back into a second control, which keeps that picture; one paint of it,
// written as PNG.
//
//   stacklet-embed FILE.png [FORM.json]

#include <stacklet/ControlSite.h>
#include <stacklet/Form.h>
#include <stacklet/Stacklet.h>
#include <stacklet/platform/Dispatch.h>
#include <stacklet/platform/Picture.h>
#include <stacklet/platform/PictureBox.h>
#include <stacklet/platform/PngWriter.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The object through which a container presents its control. The control
// probes it by putting Parent by reference: a container that accepts
// stores pictures in its forms. Without an extender (or with one that
// refuses) forms keep only the addresses pictures were downloaded from, and
// a picture put directly is lost when the form is saved.
class PictureKeepingExtender final : public stacklet::Dispatch {
public:
    static constexpr stacklet::DispId Parent = 1;

    [[nodiscard]] std::optional<stacklet::DispId> idOfName(std::string_view name) const override
    {
        return stacklet::sameName(name, "Parent") ? std::optional<stacklet::DispId>(Parent) : std::nullopt;
    }
    stacklet::DispStatus invoke(stacklet::DispId id, stacklet::InvokeKind kind, std::span<const stacklet::Variant> args,
                                stacklet::Variant* result) override
    {
        if (id != Parent)
            return stacklet::DispStatus::UnknownName;
        if (kind == stacklet::InvokeKind::PropertyGet) {
            if (result)
                *result = stacklet::Variant::nothing();
            return stacklet::DispStatus::Ok;
        }
        if (kind == stacklet::InvokeKind::PropertyPutRef)
            return args.size() == 1 ? stacklet::DispStatus::Ok : stacklet::DispStatus::BadParamCount;
        return stacklet::DispStatus::NotSupported;
    }
};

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
    [[nodiscard]] stacklet::Dispatch* extender() override { return &m_extender; }
    stacklet::Status asyncRead(std::string_view target, int32_t, std::string_view) override
    {
        return stacklet::Error{"this container downloads nothing: " + std::string(target)};
    }

private:
    PictureKeepingExtender m_extender;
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

// Created, initialised and sized as a container places a control.
std::shared_ptr<stacklet::Stacklet> placedControl(stacklet::ControlSite& site)
{
    const std::shared_ptr<stacklet::Stacklet> control = stacklet::Stacklet::create(site);
    control->UserControl_InitProperties();
    // Sized first, so that every paint the setters make is at the final size.
    control->setClientSize(120, 300);
    control->UserControl_Resize();
    return control;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: stacklet-embed FILE.png [FORM.json]\n";
        return 2;
    }
    const std::string formPath = argc == 3 ? argv[2] : std::string(argv[1]) + ".json";
    ConsoleSite site;
    const std::shared_ptr<stacklet::Stacklet> control = placedControl(site);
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
    control->setMenuItemCur(1);
    stacklet::Result<stacklet::Picture> icon = stacklet::loadPictureFromBytes(iconBitmap(), "the example's icon");
    if (!icon) {
        std::cerr << "stacklet-embed: " << icon.error() << '\n';
        return 1;
    }
    control->setMenuItemIcon(icon.value());

    // Saved as a container saves its form, and read back into a new control.
    stacklet::Form form;
    form.controls.push_back(stacklet::recordOf(*control, "Menu"));
    if (const stacklet::Status saved = stacklet::writeForm(form, formPath); !saved) {
        std::cerr << "stacklet-embed: " << saved.error() << '\n';
        return 1;
    }
    stacklet::Result<stacklet::Form> read = stacklet::readForm(formPath);
    if (!read) {
        std::cerr << "stacklet-embed: " << read.error() << '\n';
        return 1;
    }
    const std::shared_ptr<stacklet::Stacklet> copy = stacklet::Stacklet::create(site);
    stacklet::readControl(*copy, *stacklet::controlRecord(read.value()));
    copy->setMenuCur(1);
    copy->setMenuItemCur(1);
    if (copy->MenuItemIcon().width() != 32 || copy->MenuItemIcon().object()->bytes() != iconBitmap()) {
        std::cerr << "stacklet-embed: the form read back lost the item's picture\n";
        return 1;
    }

    // Shown as a container shows it: erased to the back colour, then painted.
    stacklet::PictureBox& surface = copy->picMenu();
    surface.surface().fill(surface.surface().bounds(), surface.resolve(surface.BackColor()));
    copy->UserControl_Paint();

    if (const stacklet::Status written = stacklet::writePng(surface.surface(), argv[1]); !written) {
        std::cerr << "stacklet-embed: " << written.error() << '\n';
        return 1;
    }
    std::cout << "stacklet-embed: wrote " << formPath << " and " << argv[1] << '\n';
    return 0;
}
