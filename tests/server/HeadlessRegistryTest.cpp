// The headless container creates a control by ProgID through the class
// registry when the class is registered, and directly when it is not.

#include "server/ServerTesting.h"

#include "host/headless/HeadlessContainer.h"

#include "stacklet/TypeLibrary.h"
#include "stacklet/platform/ClassRegistry.h"

#include <gtest/gtest.h>

namespace stacklet::testing {
namespace {

class HeadlessRegistry : public ::testing::Test {
protected:
    ScopedRegistryFolder folder;
    LoadedServer server;
    HeadlessContainer container;

    void SetUp() override
    {
        ASSERT_NE(server.canUnloadNow, nullptr);
        ASSERT_EQ(server.canUnloadNow(), ServerStatus::Ok) << "an earlier test left an object alive";
    }

    void registerEntry(const std::string& progId, const std::string& library)
    {
        ClassEntry entry{typelib::StackletClass.clsid, progId, library, typelib::LibraryId, 1, 0};
        ASSERT_TRUE(ClassRegistry(folder.folder()).add(std::span(&entry, 1)).ok());
    }
};

TEST_F(HeadlessRegistry, ARegisteredControlComesFromItsFactory)
{
    ASSERT_EQ(server.registerServer(), ServerStatus::Ok);
    for (const std::string& name :
         {std::string("StackletLib.Stacklet"), std::string("stackletlib.STACKLET"), typelib::StackletClass.clsid.toString()}) {
        const Status created = container.newControl(name);
        ASSERT_TRUE(created.ok()) << name << ": " << created.error();
        ASSERT_NE(container.control(), nullptr) << name;
        EXPECT_EQ(container.control()->MenusMax(), 1) << name << ": InitProperties ran";
        EXPECT_EQ(server.canUnloadNow(), ServerStatus::False) << name << ": the factory's object is hosted";
        container.releaseControl();
        EXPECT_EQ(server.canUnloadNow(), ServerStatus::Ok) << name;
    }
}

TEST_F(HeadlessRegistry, AnUnregisteredControlIsCreatedDirectly)
{
    const Status created = container.newControl("StackletLib.Stacklet");
    ASSERT_TRUE(created.ok()) << created.error();
    ASSERT_NE(container.control(), nullptr);
    EXPECT_EQ(container.control()->MenusMax(), 1);
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::Ok) << "no factory made it";

    const Status page = container.newControl("StackletLib.Menues");
    ASSERT_FALSE(page.ok());
    EXPECT_EQ(page.error(), "unknown class StackletLib.Menues");
}

TEST_F(HeadlessRegistry, EntriesItCannotHostAreRefusedWithTheReason)
{
    ASSERT_EQ(server.registerServer(), ServerStatus::Ok);
    // Another build of the library: the same code in another file.
    const std::filesystem::path copy = folder.folder() / "libstacklet-copy.so";
    std::filesystem::copy_file(LoadedServer::path(), copy);
    registerEntry("Copy.Stacklet", copy.string());

    struct Case {
        std::string progId;
        std::string reason;
    };
    const Case cases[] = {
        {"StackletLib.Menues", " is not a control"},
        {"Copy.Stacklet", "Copy.Stacklet is served by " + copy.string() + ", but this container runs the control of "},
    };
    for (const Case& c : cases) {
        container.newControl();
        const Status created = container.newControl(c.progId);
        ASSERT_FALSE(created.ok()) << c.progId;
        EXPECT_EQ(created.error().rfind(c.progId, 0), 0u) << created.error();
        EXPECT_NE(created.error().find(c.reason), std::string::npos) << created.error();
        EXPECT_EQ(container.control(), nullptr) << c.progId << ": the control before was released";
    }
    // Neither refused object is left alive.
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::Ok);
}

} // namespace
} // namespace stacklet::testing
