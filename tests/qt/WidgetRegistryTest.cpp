// The Qt container creates its control through the class registry when the
// class is registered there, as every host of the library does.

#include "QtTesting.h"

#include "host/qt/StackletWidget.h"
#include "stacklet/Server.h"
#include "support/PictureBuilders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace stacklet::qttest {
namespace {

TEST(WidgetRegistry, ARegisteredControlComesFromItsFactory)
{
    const std::string folder = picturetest::makeTempDir();
    const char* before = std::getenv("STACKLET_REGISTRY_DIR");
    const std::string previous = before ? before : "";
    ::setenv("STACKLET_REGISTRY_DIR", folder.c_str(), 1);
    ASSERT_EQ(DllRegisterServer(), ServerStatus::Ok);
    {
        StackletWidget widget;
        ASSERT_TRUE(widget.newControl(QSize(60, 120)).ok());
        ASSERT_NE(widget.control(), nullptr);
        EXPECT_EQ(DllCanUnloadNow(), ServerStatus::False) << "the factory made the control: the library counts it";
        widget.releaseControl();
        EXPECT_EQ(DllCanUnloadNow(), ServerStatus::Ok);
    }
    EXPECT_EQ(DllUnregisterServer(), ServerStatus::Ok);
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
