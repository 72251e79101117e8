// The Qt container creates its own control class from its own code, whatever
// the class registry says serves it.

#include "QtTesting.h"

#include "stacklet/qt/StackletWidget.h"
#include "stacklet/Server.h"
#include "stacklet/TypeLibrary.h"
#include "stacklet/platform/ClassRegistry.h"
#include "support/PictureBuilders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace stacklet::qttest {
namespace {

TEST(WidgetRegistry, AnotherRegisteredCopyDoesNotStopTheWidget)
{
    const std::string folder = picturetest::makeTempDir();
    const char* before = std::getenv("STACKLET_REGISTRY_DIR");
    const std::string previous = before ? before : "";
    ::setenv("STACKLET_REGISTRY_DIR", folder.c_str(), 1);
    // An installed copy elsewhere: the widget runs its own code all the same.
    const ClassEntry installed{typelib::StackletClass.clsid, "StackletLib.Stacklet", folder + "/elsewhere/libstacklet.so",
                               typelib::LibraryId, 1, 0};
    ASSERT_TRUE(ClassRegistry(folder).add(std::span(&installed, 1)).ok());
    {
        StackletWidget widget;
        const Status created = widget.newControl(QSize(60, 120));
        ASSERT_TRUE(created.ok()) << created.error();
        ASSERT_NE(widget.control(), nullptr);
        EXPECT_EQ(DllCanUnloadNow(), ServerStatus::Ok) << "made by the widget's own code, not a factory";
    }
    if (before)
        ::setenv("STACKLET_REGISTRY_DIR", previous.c_str(), 1);
    else
        ::unsetenv("STACKLET_REGISTRY_DIR");
}

TEST(WidgetRegistry, AnUnknownClassInAFormIsRefused)
{
    StackletWidget widget;
    FormControlRecord record;
    record.className = "Other.Control";
    record.width = 60;
    record.height = 120;
    const Status loaded = widget.loadControl(record);
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("Other.Control"), std::string::npos) << loaded.error();
    EXPECT_EQ(widget.control(), nullptr);
}

} // namespace
} // namespace stacklet::qttest
