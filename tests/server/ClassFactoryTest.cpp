/*
 * Checks the class factories of the loaded server library: which class and interface ids they
 * answer to, what creating an object requires, and when the library says it may be unloaded. The
 * tests get a factory from the fixture's server, create objects through it as Dispatch pointers
 * and cast these to the concrete type. Live objects and locks are counted by the library, not by a
 * fixture, so the count carries over between tests in one process. A test must therefore drop its
 * objects and locks before it ends.
 */
#include "server/ServerTesting.h"

#include "stacklet/PageObject.h"
#include "stacklet/Stacklet.h"
#include "stacklet/TypeLibrary.h"

#include <gtest/gtest.h>

namespace stacklet::testing {
namespace {

// Objects held in a test's local variables are destroyed before these members, so a control does
// not outlive its site or the library its code is in.
class ClassFactories : public ::testing::Test {
protected:
    LoadedServer server;
    RecordingSite site;

    void SetUp() override
    {
        // The entry point is checked before it is called. A fatal failure in SetUp also keeps the
        // test body from running, so the bodies can rely on a zero count at the start.
        ASSERT_NE(server.canUnloadNow, nullptr);
        ASSERT_EQ(server.canUnloadNow(), ServerStatus::Ok) << "an earlier test left an object alive";
    }
};

TEST_F(ClassFactories, AreGivenOnlyForTheLibrarysClassesAndTheFactoryInterface)
{
    const StackletGuid control = toStackletGuid(typelib::StackletClass.clsid);
    const StackletGuid factoryInterface = toStackletGuid(ClassFactory::InterfaceId);
    const StackletGuid unknown = toStackletGuid(Guid{0x12345678, 0x9ABC, 0x4DEF, {0x80, 1, 2, 3, 4, 5, 6, 7}});
    // The library's id and the control's interface id are genuine ids used in the wrong place,
    // which a lookup by "known id" alone would let through.
    const StackletGuid library = toStackletGuid(typelib::LibraryId);
    const StackletGuid otherInterface = toStackletGuid(typelib::StackletInterface.iid);
    struct Case {
        const char* what;
        const StackletGuid* clsid;
        const StackletGuid* iid;
        StackletStatus status;
    };
    const Case cases[] = {
        {"the control's factory", &control, &factoryInterface, ServerStatus::Ok},
        {"an unknown class", &unknown, &factoryInterface, ServerStatus::ClassNotAvailable},
        {"the type library's id", &library, &factoryInterface, ServerStatus::ClassNotAvailable},
        {"another interface", &control, &otherInterface, ServerStatus::NoInterface},
        {"no class id", nullptr, &factoryInterface, ServerStatus::InvalidArgument},
        {"no interface id", &control, nullptr, ServerStatus::InvalidArgument},
    };
    for (const Case& c : cases) {
        void* factory = &site; // anything but null, to see it cleared
        const StackletStatus status = server.getClassObject(c.clsid, c.iid, &factory);
        EXPECT_EQ(status, c.status) << c.what << ": " << serverStatusText(status);
        // The out pointer must be set on success and cleared on every failure; the loop starts it
        // at a non-null address so that an untouched pointer is noticed.
        EXPECT_EQ(factory != nullptr, status == ServerStatus::Ok) << c.what << ": factory " << factory;
    }
    // A null out pointer needs its own call, since the loop passes the address of a real one.
    EXPECT_EQ(server.getClassObject(&control, &factoryInterface, nullptr), ServerStatus::InvalidArgument);
}

TEST_F(ClassFactories, TheControlNeedsASiteAndIsOnlyCreated)
{
    ClassFactory* factory = server.factory(typelib::StackletClass.clsid);
    ASSERT_NE(factory, nullptr);
    std::shared_ptr<Dispatch> object;
    EXPECT_EQ(factory->CreateInstance(nullptr, &object), ServerStatus::SiteRequired);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(serverStatusText(ServerStatus::SiteRequired), "a control needs a container site (0x80040200)");
    EXPECT_EQ(factory->CreateInstance(&site, nullptr), ServerStatus::InvalidArgument);

    ASSERT_EQ(factory->CreateInstance(&site, &object), ServerStatus::Ok);
    // The factory hands out the general Dispatch type; the cast shows that the object behind it is
    // the control.
    auto control = std::dynamic_pointer_cast<Stacklet>(object);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->MenusMax(), 0) << "InitProperties is the host's to run";
    EXPECT_TRUE(site.lines.empty());
    control->UserControl_InitProperties();
    EXPECT_EQ(control->MenusMax(), 1);
    EXPECT_EQ(site.lines.front(), "changed MenuCaption") << "the control talks to the site it was given";
}

TEST_F(ClassFactories, PagesAreCreatedWithOrWithoutASite)
{
    // The first class is the control, which refuses a null site, so the loop starts at the second.
    for (const typelib::ClassInfo& info : std::span(typelib::Classes).subspan(1)) {
        ClassFactory* factory = server.factory(info.clsid);
        ASSERT_NE(factory, nullptr) << info.name;
        // The casts give both list elements one type, without which the braced list could not be
        // deduced.
        for (ControlSite* given : {static_cast<ControlSite*>(nullptr), static_cast<ControlSite*>(&site)}) {
            std::shared_ptr<Dispatch> object;
            ASSERT_EQ(factory->CreateInstance(given, &object), ServerStatus::Ok) << info.name;
            auto page = std::dynamic_pointer_cast<PageObject>(object);
            ASSERT_NE(page, nullptr) << info.name;
            EXPECT_EQ(page->page().page().Caption(), info.name);
            EXPECT_EQ(page->page().page().firstSelected(), nullptr) << info.name << ": nothing selected yet";
        }
    }
}

TEST_F(ClassFactories, TheLibraryMayUnloadOnceTheLastObjectAndLockAreGone)
{
    ClassFactory* control = server.factory(typelib::StackletClass.clsid);
    ClassFactory* page = server.factory(typelib::Classes[3].clsid);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(page, nullptr);

    std::shared_ptr<Dispatch> first;
    std::shared_ptr<Dispatch> second;
    ASSERT_EQ(control->CreateInstance(&site, &first), ServerStatus::Ok);
    ASSERT_EQ(page->CreateInstance(nullptr, &second), ServerStatus::Ok);
    // The cast pointer shares ownership with first, so resetting first alone destroys nothing.
    std::shared_ptr<Stacklet> copy = std::dynamic_pointer_cast<Stacklet>(first);
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::False) << "two objects alive";
    first.reset();
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::False) << "a copy of the control is still held";
    copy.reset();
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::False) << "the page is alive";
    second.reset();
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::Ok) << "the last object went";

    // Locks taken through two different factories add up in one count for the library: 0, 1, 2,
    // then back to 0 by two releases.
    ASSERT_EQ(control->LockServer(true), ServerStatus::Ok);
    ASSERT_EQ(page->LockServer(true), ServerStatus::Ok);
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::False) << "two locks";
    ASSERT_EQ(control->LockServer(false), ServerStatus::Ok);
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::False) << "one lock left";
    ASSERT_EQ(page->LockServer(false), ServerStatus::Ok);
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::Ok) << "no lock left";
    // A release without a lock is refused and must not take the count below zero, so unloading
    // stays allowed afterwards.
    EXPECT_EQ(control->LockServer(false), ServerStatus::Failed) << "no lock to release";
    EXPECT_EQ(server.canUnloadNow(), ServerStatus::Ok);
}

} // namespace
} // namespace stacklet::testing
