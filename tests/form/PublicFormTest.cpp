// The public form API as an application uses it, through libstacklet alone:
// a control saved with recordOf and writeForm comes back through readForm and
// readControl with the same state and the same picture; the control's record
// is found among other classes; a picture entry that cannot be read is a
// warning naming the file, the rest of the form loads.

#include "stacklet/Form.h"
#include "stacklet/Stacklet.h"
#include "stacklet/platform/PictureBox.h"

#include "support/PictureBuilders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace stacklet {
namespace {

// A container with no downloads and no message boxes, keeping the warnings it is given.
class QuietSite final : public ControlSite {
public:
    explicit QuietSite(Dispatch* extender = nullptr) : m_extender(extender) {}
    void propertyChanged(std::string_view) override {}
    void raiseEvent(DispId, std::span<Variant>) override {}
    void msgBox(std::string_view text, std::string_view) override { ADD_FAILURE() << "message: " << text; }
    void beep() override {}
    void showModal(const FormDescription&) override {}
    [[nodiscard]] Dispatch* extender() override { return m_extender; }
    Status asyncRead(std::string_view target, int32_t, std::string_view) override { return Error{std::string(target)}; }
    void warning(std::string_view message) override { warnings.emplace_back(message); }

    std::vector<std::string> warnings;

private:
    Dispatch* m_extender;
};

// The surface as a container shows it: erased to its back colour, then painted.
std::vector<Pixel> shown(Stacklet& control)
{
    PictureBox& box = control.picMenu();
    box.surface().fill(box.surface().bounds(), box.resolve(box.BackColor()));
    control.UserControl_Paint();
    std::vector<Pixel> pixels;
    for (int32_t y = 0; y < box.surface().height(); ++y)
        pixels.insert(pixels.end(), box.surface().row(y), box.surface().row(y) + box.surface().width());
    return pixels;
}

TEST(PublicForm, AControlWrittenAndReadBackHasItsStateSizeAndPicture)
{
    QuietSite site;
    const auto original = Stacklet::create(site);
    original->UserControl_InitProperties();
    original->setClientSize(100, 240);
    original->UserControl_Resize();
    original->setMenusMax(2);
    original->setMenuCur(2);
    original->setMenuCaption("Calendar");
    original->setMenuItemsMax(2);
    original->setMenuItemCur(2);
    original->setMenuItemCaption("Week");

    const std::string path = picturetest::makeTempDir() + "/form.json";
    Form form;
    form.controls.push_back(recordOf(*original, "Menu"));
    ASSERT_TRUE(writeForm(form, path).ok());

    Result<Form> read = readForm(path);
    ASSERT_TRUE(read) << read.error();
    EXPECT_TRUE(read.value().warnings.empty());
    const FormControlRecord* record = controlRecord(read.value());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "Menu");
    EXPECT_EQ(record->width, 100);
    EXPECT_EQ(record->height, 240);

    const auto copy = Stacklet::create(site);
    readControl(*copy, *record);
    EXPECT_EQ(copy->clientWidth(), 100);
    EXPECT_EQ(copy->clientHeight(), 240);
    EXPECT_EQ(copy->MenusMax(), 2);
    copy->setMenuCur(2);
    EXPECT_EQ(copy->MenuCaption(), "Calendar");
    copy->setMenuCur(original->MenuCur());
    EXPECT_TRUE(shown(*copy) == shown(*original)) << "the read control draws differently";
}

TEST(PublicForm, TheControlsRecordIsFoundAmongOtherClassesAndABadPictureIsAWarning)
{
    const std::string path = picturetest::makeTempDir() + "/mixed.json";
    std::ofstream(path) << R"({"format": "stacklet-form", "version": 1, "controls": [
  {"name": "Label1", "class": "Other.Label", "width": 10, "height": 10, "properties": {}},
  {"name": "Menu", "class": "stackletlib.stacklet", "width": 80, "height": 200, "properties": {
    "MenusMax": 1, "MenuItemsMax1": 1,
    "MenuItemIcon11": {"picture": "png", "base64": "AAAA"}}}]})";
    Result<Form> read = readForm(path);
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read.value().warnings.size(), 1u);
    EXPECT_NE(read.value().warnings[0].find(path), std::string::npos) << read.value().warnings[0];
    EXPECT_NE(read.value().warnings[0].find("MenuItemIcon11"), std::string::npos) << read.value().warnings[0];
    Result<const FormControlRecord*> record = requireControlRecord(read.value(), path);
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(record.value()->name, "Menu");

    Form others;
    others.controls.push_back(read.value().controls[0]);
    Result<const FormControlRecord*> none = requireControlRecord(others, path);
    ASSERT_FALSE(none);
    EXPECT_NE(none.error().find(path), std::string::npos);
}

// The extender of a container that stores pictures, as examples/embed has.
class AcceptingExtender final : public Dispatch {
public:
    [[nodiscard]] std::optional<DispId> idOfName(std::string_view name) const override
    {
        return sameName(name, "Parent") ? std::optional<DispId>(1) : std::nullopt;
    }
    DispStatus invoke(DispId, InvokeKind kind, std::span<const Variant>, Variant*) override
    {
        return kind == InvokeKind::PropertyPutRef ? DispStatus::Ok : DispStatus::NotSupported;
    }
};

// What a container of its own keeps of a picture put directly: without an
// extender the form stores addresses, so the control says once that the
// picture is lost; with an extender that accepts Parent the picture comes back.
TEST(PublicForm, AContainerWithoutAnExtenderIsToldOnceThatItsFormsLoseDirectPictures)
{
    const Result<Picture> icon = loadPictureFromBytes(picturetest::bmpOfOneGrey(32, 32, 90), "grey");
    ASSERT_TRUE(icon) << icon.error();
    AcceptingExtender accepting;
    struct Case {
        Dispatch* extender;
        bool kept;
    };
    for (const Case c : {Case{nullptr, false}, Case{&accepting, true}}) {
        QuietSite site(c.extender);
        const auto original = Stacklet::create(site);
        original->UserControl_InitProperties();
        original->setMenuItemsMax(2);
        original->setMenuItemCur(2);
        original->setMenuItemIcon(icon.value());
        const FormControlRecord record = recordOf(*original, "Menu");
        (void)recordOf(*original, "Again");

        const auto copy = Stacklet::create(site);
        readControl(*copy, record);
        copy->setMenuItemCur(2);
        EXPECT_EQ(copy->MenuItemIcon().object() && copy->MenuItemIcon().object()->bytes() ==
                                                       icon.value().object()->bytes(),
                  c.kept);
        if (c.kept) {
            EXPECT_TRUE(site.warnings.empty());
            continue;
        }
        ASSERT_EQ(site.warnings.size(), 1u) << "once, however often the form is saved";
        EXPECT_EQ(site.warnings[0],
                  "the container has no extender, so its forms keep picture addresses only: the picture of item 2 "
                  "of group 1 is not written, nor any other put directly (a container keeps pictures through an "
                  "extender that accepts Parent put by reference)");
    }

    // A form that holds pictures, read where there is no extender: said once too.
    QuietSite keeping(&accepting);
    const auto original = Stacklet::create(keeping);
    original->UserControl_InitProperties();
    original->setMenuItemIcon(icon.value());
    const FormControlRecord record = recordOf(*original, "Menu");
    QuietSite bare;
    const auto copy = Stacklet::create(bare);
    readControl(*copy, record);
    ASSERT_EQ(bare.warnings.size(), 1u);
    EXPECT_NE(bare.warnings[0].find("the picture of item 1 of group 1 in the properties read is not read"),
              std::string::npos)
        << bare.warnings[0];
}

} // namespace
} // namespace stacklet
