// The headless container creates its own control class from its own code by
// any of its names, and other classes through the class registry.

#include "server/ServerTesting.h"

#include "host/headless/HeadlessContainer.h"

#include "stacklet/TypeLibrary.h"
#include "stacklet/platform/ClassRegistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace stacklet::testing {
namespace {

// The folder is declared first, so it is destroyed after the container and the server that are
// used with it.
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

    // Adds an entry under the control's class id, with a name and library path of the test's
    // choosing. A failed ASSERT in here leaves this helper but does not stop the test that called
    // it.
    void registerEntry(const std::string& progId, const std::string& library)
    {
        ClassEntry entry{typelib::StackletClass.clsid, progId, library, typelib::LibraryId, 1, 0};
        ASSERT_TRUE(ClassRegistry(folder.folder()).add(std::span(&entry, 1)).ok());
    }
};

// Every name of the control's class resolves alike, registered or not, and
// whichever copy of the library the registry names: the container's own code
// makes it.
TEST_F(HeadlessRegistry, TheControlClassIsAlwaysTheContainersOwn)
{
    const std::filesystem::path copy = folder.folder() / "libstacklet-copy.so";
    // The folder is made by hand because copy_file needs an existing target folder and nothing has
    // been registered yet.
    std::filesystem::create_directories(folder.folder());
    std::filesystem::copy_file(LoadedServer::path(), copy);
    // The program id, the same id in other letter case, and the class id as a string must lead to
    // the same class.
    const std::string names[] = {"StackletLib.Stacklet", "stackletlib.STACKLET", typelib::StackletClass.clsid.toString()};
    // The steps build on one another: an empty registry, the loaded library registered, the
    // control's entry pointing at the copy, and the library unregistered again. With three names
    // this makes twelve creations.
    const std::function<void()> registries[] = {
        [] {},
        [&] { ASSERT_EQ(server.registerServer(), ServerStatus::Ok); },
        [&] { registerEntry("StackletLib.Stacklet", copy.string()); },
        [&] { ASSERT_EQ(server.unregisterServer(), ServerStatus::Ok); },
    };
    for (size_t state = 0; state < std::size(registries); ++state) {
        registries[state]();
        for (const std::string& name : names) {
            const Status created = container.newControl(name);
            ASSERT_TRUE(created.ok()) << "registry state " << state << ", " << name << ": " << created.error();
            ASSERT_NE(container.control(), nullptr);
            EXPECT_EQ(container.control()->MenusMax(), 1) << name << ": InitProperties ran";
            // A control is alive at this point, yet the loaded library counts no object. That
            // shows the container's own code made it, not the library's factory.
            EXPECT_EQ(server.canUnloadNow(), ServerStatus::Ok) << name << ": no factory made it";
            container.releaseControl();
        }
    }
}

TEST_F(HeadlessRegistry, OtherClassesComeFromTheRegistry)
{
    const Status unknown = container.newControl("StackletLib.Menues");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error(), "unknown class StackletLib.Menues");

    ASSERT_EQ(server.registerServer(), ServerStatus::Ok);
    // Another control class served by another build of the library.
    const std::filesystem::path copy = folder.folder() / "libstacklet-copy.so";
    // No folder has to be made here, since registering has already written the registry into it.
    std::filesystem::copy_file(LoadedServer::path(), copy);
    // The copy is a working library, but this class id is not among its classes, so it loads and
    // then gives no factory.
    ClassEntry other{*Guid::parse("{11111111-2222-3333-4444-555555555555}"), "Copy.Control", copy.string(),
                     typelib::LibraryId, 1, 0};
    ASSERT_TRUE(ClassRegistry(folder.folder()).add(std::span(&other, 1)).ok());

    struct Case {
        std::string progId;
        std::string reason;
    };
    // The first class is now registered and can be created, but the result is a page and the
    // container has to refuse and drop it. The second fails earlier, at the factory.
    const Case cases[] = {
        {"StackletLib.Menues", " is not a control"},
        {"Copy.Control", "Copy.Control " + other.clsid.toString() + ": " + copy.string() + " gives no factory"},
    };
    for (const Case& c : cases) {
        // A control is put in place first; otherwise the null check below would hold even if a
        // failed creation left the old control alone.
        container.newControl();
        const Status created = container.newControl(c.progId);
        ASSERT_FALSE(created.ok()) << c.progId;
        // Finding the text at position 0 means that the message starts with the class name.
        EXPECT_EQ(created.error().rfind(c.progId, 0), 0u) << created.error();
        EXPECT_NE(created.error().find(c.reason), std::string::npos) << created.error();
        EXPECT_EQ(container.control(), nullptr) << c.progId << ": the control before was released";
    }
    // Neither refused object is left alive.
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::Ok);
}

} // namespace
} // namespace stacklet::testing
