// The container's code runs inside the control's setters (PropertyChanged, the
// message boxes): whatever it does there, the control must never touch freed
// memory. The sanitizer build checks that.

#include "ControlFixture.h"

namespace stacklet::testing {
namespace {

// A site that runs one action the first time a property is reported changed.
class InterferingSite final : public ControlSite {
public:
    std::string trigger;
    std::function<void()> action;

    void propertyChanged(std::string_view name) override
    {
        if (action && name == trigger)
            std::exchange(action, {})();
    }
    void raiseEvent(DispId, std::span<Variant>) override {}
    void msgBox(std::string_view, std::string_view) override {}
    void beep() override {}
    void showModal(const FormDescription&) override {}
    [[nodiscard]] Dispatch* extender() override { return nullptr; }
    Status asyncRead(std::string_view, int32_t, std::string_view) override { return Error{"no downloads"}; }
};

TEST(Reentrancy, AddingItemsSurvivesTheContainerDeletingTheGroup)
{
    InterferingSite site;
    std::shared_ptr<Stacklet> control = Stacklet::create(site);
    control->UserControl_InitProperties();
    control->setMenusMax(2);
    control->setMenuCur(2);
    site.trigger = "MenuItemCaption";
    site.action = [&] { control->setMenusMax(1); };
    control->setMenuItemsMax(5);
    EXPECT_EQ(privateOf(*control).shownMenus().Count(), 1) << "the group went while its items were being added";
    EXPECT_EQ(control->MenuItemsMax(), 5) << "the count is still stored, as for a missing group";
}

TEST(Reentrancy, RemovingItemsSurvivesTheContainerReleasingTheControl)
{
    InterferingSite site;
    std::shared_ptr<Stacklet> control = Stacklet::create(site);
    control->UserControl_InitProperties();
    control->setMenuItemsMax(4);
    std::weak_ptr<Stacklet> watch = control;
    site.trigger = "MenuItemsMax";
    site.action = [&] { control.reset(); };
    // The caller holds the control through late binding, as a host does.
    Stacklet* raw = control.get();
    EXPECT_EQ(putProperty(*raw, "MenuItemsMax", Variant(int32_t{2})), DispStatus::Ok);
    EXPECT_TRUE(watch.expired()) << "released once the call returned";
}

class NoCurrentGroup : public ControlFixture {};

TEST_F(NoCurrentGroup, ADownloadNameOutOfRangeLeavesThatCursorAlone)
{
    control().setMenuItemsMax(3);
    control().setMenuItemCur(2);
    const Picture picture = LoadPicture();
    AsyncProperty done;
    done.PropertyName = "19999999991"; // group 1, an item number beyond 32 bits
    done.Value = picture;
    control().UserControl_AsyncReadComplete(done);
    EXPECT_EQ(menus().Item(1)->MenuItemItem(2)->Button(), picture)
        << "the item cursor kept the application's value for the step that overflowed";
    EXPECT_EQ(control().MenuItemCur(), 2);
}

} // namespace
} // namespace stacklet::testing
