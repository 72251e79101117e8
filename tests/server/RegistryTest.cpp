/*
 * Tests the class registry, a JSON file that maps class ids and program ids to the library that
 * serves them, and the creation of objects through it. Entries are written both by the loaded
 * server, which registers its own classes, and directly through a ClassRegistry on the same
 * folder, so each side sees what the other wrote. The tests cover adding, replacing and removing
 * entries, the wording of failures, files that must not be overwritten, and changes made by two
 * threads at once. The last test needs no fixture: it checks how the folder is chosen from
 * environment variables.
 */
#include "server/ServerTesting.h"

#include "stacklet/PageObject.h"
#include "stacklet/Stacklet.h"
#include "stacklet/TypeLibrary.h"
#include "stacklet/platform/ClassRegistry.h"

#include <gtest/gtest.h>

#include <array>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace stacklet::testing {
namespace {

// Reads the bytes unchanged. A file that cannot be opened gives an empty text and no error, so a
// comparison with the expected content is what reveals it.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is in the file before
// the caller goes on. An existing file is replaced.
void writeFile(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The names are sorted because a directory is listed in no particular order. A missing folder
// throws.
std::vector<std::string> folderContents(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The number goes into both the class id and the program id, so different numbers give different
// classes and equal numbers the same one. For 7 the name is Other.Class7 and the version 2.5.
ClassEntry foreignEntry(uint32_t number)
{
    return ClassEntry{Guid{number, 0x1111, 0x4222, {0x83, 0x33, 0, 0, 0, 0, 0, 0}},
                      "Other.Class" + std::to_string(number),
                      "/opt/other/libother.so",
                      Guid{0xABCDEF01, 0x2222, 0x4333, {0x84, 0x44, 0, 0, 0, 0, 0, 1}},
                      2,
                      5};
}

class Registry : public ::testing::Test {
protected:
    ScopedRegistryFolder folder;
    LoadedServer server;
    // Built from folder, so it must stay declared below it.
    ClassRegistry registry{folder.folder()};

    // A function that returns a value cannot use ASSERT, so a failed read is recorded and gives an
    // empty list.
    [[nodiscard]] std::vector<ClassEntry> entries() const
    {
        Result<std::vector<ClassEntry>> all = registry.entries();
        EXPECT_TRUE(all.ok()) << all.error();
        return all ? all.value() : std::vector<ClassEntry>{};
    }
};

TEST_F(Registry, RegisteringWritesEveryClassWithThisLibrarysPath)
{
    ASSERT_NE(server.registerServer, nullptr);
    // Neither loading the library nor constructing the ClassRegistry creates the folder; the first
    // change does.
    EXPECT_FALSE(std::filesystem::exists(folder.folder())) << "not made before it is needed";
    ASSERT_EQ(server.registerServer(), ServerStatus::Ok);

    const std::vector<ClassEntry> written = entries();
    ASSERT_EQ(written.size(), typelib::Classes.size()) << readFile(folder.file());
    // Entries are matched by index, so registering has to keep the order of the type library's
    // classes.
    for (size_t i = 0; i < written.size(); ++i) {
        const ClassEntry& entry = written[i];
        EXPECT_EQ(entry.clsid, typelib::Classes[i].clsid) << entry.progId;
        EXPECT_EQ(entry.progId, typelib::Classes[i].progId);
        // A relative path would depend on the working directory of whichever program reads the
        // registry later.
        EXPECT_TRUE(std::filesystem::path(entry.libraryPath).is_absolute()) << entry.libraryPath;
        // The comparison asks whether both paths name the same file, so a symbolic link or another
        // spelling of the path is accepted.
        EXPECT_TRUE(std::filesystem::equivalent(entry.libraryPath, LoadedServer::path()))
            << entry.libraryPath << " is not " << LoadedServer::path();
        EXPECT_EQ(entry.typeLibrary, typelib::LibraryId) << entry.progId;
        EXPECT_EQ(entry.versionMajor, 1) << entry.progId;
        EXPECT_EQ(entry.versionMinor, 0) << entry.progId;
    }
    // The lock file stays after the change; just the temporary file must be gone.
    EXPECT_EQ(folderContents(folder.folder()), (std::vector<std::string>{"registry.json", "registry.lock"}))
        << "no temporary file is left behind";

    ASSERT_EQ(server.registerServer(), ServerStatus::Ok);
    EXPECT_EQ(entries(), written) << "registering again replaces the entries";
}

TEST_F(Registry, UnregisteringLeavesOtherLibrariesEntries)
{
    const std::vector<ClassEntry> others{foreignEntry(1), foreignEntry(2)};
    // One foreign entry is added before the library's own and one after, so removing the block
    // between them must keep both and their order.
    ASSERT_TRUE(registry.add(std::span(others).first(1)).ok());
    ASSERT_EQ(server.registerServer(), ServerStatus::Ok);
    ASSERT_TRUE(registry.add(std::span(others).last(1)).ok());
    ASSERT_EQ(entries().size(), typelib::Classes.size() + 2);

    ASSERT_EQ(server.unregisterServer(), ServerStatus::Ok);
    EXPECT_EQ(entries(), others);
    ASSERT_EQ(server.unregisterServer(), ServerStatus::Ok) << "nothing left to remove is no failure";
    EXPECT_EQ(entries(), others);
}

TEST_F(Registry, AnEntryOfTheSameClassIsReplacedAndEachChangeIsCounted)
{
    // Turns a change into {added, replaced, unchanged, removed}, so that each comparison also
    // checks that the other counts are zero.
    const auto counts = [](const Result<RegistryChange>& change) {
        EXPECT_TRUE(change.ok()) << change.error();
        const RegistryChange c = change.ok() ? change.value() : RegistryChange{};
        return std::array<size_t, 4>{c.added, c.replaced, c.unchanged, c.removed};
    };
    ClassEntry entry = foreignEntry(7);
    EXPECT_EQ(counts(registry.add(std::span(&entry, 1))), (std::array<size_t, 4>{1, 0, 0, 0}));
    // The class id stays the same while the path and version change, which counts as one
    // replacement. Adding the identical entry again then counts as unchanged.
    entry.libraryPath = "/opt/newer/libother.so.2";
    entry.versionMinor = 6;
    EXPECT_EQ(counts(registry.add(std::span(&entry, 1))), (std::array<size_t, 4>{0, 1, 0, 0}));
    EXPECT_EQ(counts(registry.add(std::span(&entry, 1))), (std::array<size_t, 4>{0, 0, 1, 0}));
    EXPECT_EQ(entries(), std::vector<ClassEntry>{entry});
    EXPECT_EQ(counts(registry.remove(std::span(&entry.clsid, 1))), (std::array<size_t, 4>{0, 0, 0, 1}));
    // Removing a class that is not there succeeds with all counts at zero.
    EXPECT_EQ(counts(registry.remove(std::span(&entry.clsid, 1))), (std::array<size_t, 4>{0, 0, 0, 0}));
}

TEST_F(Registry, EveryClassIsCreatedByProgIdAndByGuid)
{
    ASSERT_EQ(server.registerServer(), ServerStatus::Ok);
    RecordingSite site;
    for (const typelib::ClassInfo& info : typelib::Classes) {
        // The same loop body runs for the program id and for the braced class id, so both ways of
        // naming a class must give an equivalent object.
        for (const std::string& name : {std::string(info.progId), info.clsid.toString()}) {
            Result<std::shared_ptr<Dispatch>> object = createObject(registry, name, &site);
            ASSERT_TRUE(object.ok()) << name << ": " << object.error();
            if (info.kind == typelib::ClassKind::Control) {
                auto control = std::dynamic_pointer_cast<Stacklet>(object.value());
                ASSERT_NE(control, nullptr) << name;
                EXPECT_EQ(control->idOfName("MenusMax"), 0x6803000F) << name;
                // Creating stops short of InitProperties, so the control still has no menus; a
                // host has to run that step itself.
                EXPECT_EQ(control->MenusMax(), 0) << name << ": created, not initialised";
            } else {
                auto page = std::dynamic_pointer_cast<PageObject>(object.value());
                ASSERT_NE(page, nullptr) << name;
                EXPECT_EQ(page->page().page().Caption(), info.name) << name;
                EXPECT_EQ(page->idOfName("MenusMax"), std::nullopt) << name << ": a page has no members";
            }
        }
    }
    EXPECT_TRUE(site.lines.empty()) << "creating runs nothing that talks to the container: " << site.lines.front();
}

TEST_F(Registry, CreationFailuresNameTheClassTheLibraryAndTheCause)
{
    // The C library serves as a file that certainly loads but has no factory entry point. Its path
    // is found from the address of one of its functions.
    const std::string libc = libraryOf(reinterpret_cast<const void*>(&std::strlen));
    ASSERT_FALSE(libc.empty());
    struct Case {
        std::string library;
        std::string cause;
    };
    // The first library fails in the dynamic loader, whose own wording must reach the caller; the
    // second loads and fails at the lookup of the entry point.
    const Case cases[] = {
        {"/nonexistent/libstacklet.so.1", "cannot open shared object file"},
        {libc, "has no DllGetClassObject"},
    };
    for (const Case& c : cases) {
        ClassEntry entry = foreignEntry(3);
        entry.libraryPath = c.library;
        // This overload takes the entry itself, so the registry file plays no part in these
        // failures.
        const Result<std::shared_ptr<Dispatch>> object = createObject(entry, nullptr);
        ASSERT_FALSE(object.ok()) << c.library;
        // One message must contain all four parts, so that a user can tell which entry to correct
        // from the message alone.
        for (const std::string& part : {entry.progId, entry.clsid.toString(), c.library, c.cause})
            EXPECT_NE(object.error().find(part), std::string::npos) << "\"" << part << "\" in: " << object.error();
    }

    // This goes one step further than the cases above: the library loads and has its entry point,
    // but does not know the class id.
    ClassEntry unknown = foreignEntry(4);
    unknown.libraryPath = LoadedServer::path();
    const Result<std::shared_ptr<Dispatch>> object = createObject(unknown, nullptr);
    ASSERT_FALSE(object.ok());
    EXPECT_NE(object.error().find("class not available (0x80040111)"), std::string::npos) << object.error();

    // Nothing was registered in this test, so the lookup by name fails before a library is loaded,
    // and the message gives the file that was searched.
    const Result<std::shared_ptr<Dispatch>> missing = createObject(registry, "StackletLib.Stacklet", nullptr);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "StackletLib.Stacklet is not registered in " + folder.file().string());
}

TEST_F(Registry, AFileThatIsNotARegistryIsLeftAlone)
{
    // This is valid JSON of another format, so the refusal must come from the format name and not
    // from the parser.
    const std::string garbage = "{\"format\": \"stacklet-form\", \"version\": 1}";
    writeFile(folder.file(), garbage);
    const Result<RegistryChange> status = registry.add(std::vector<ClassEntry>{foreignEntry(5)});
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find(folder.file().string()), std::string::npos) << status.error();
    EXPECT_NE(status.error().find("not a class registry"), std::string::npos) << status.error();
    // The server's entry point returns a bare status, so the reason seen above is lost here. What
    // matters is that the file keeps its content, as the next check shows.
    EXPECT_EQ(server.registerServer(), ServerStatus::Failed);
    EXPECT_EQ(readFile(folder.file()), garbage);
    // The lock is taken before the file is read, so its file exists even though the change was
    // refused.
    EXPECT_EQ(folderContents(folder.folder()), (std::vector<std::string>{"registry.json", "registry.lock"}));

    struct Case {
        std::string text;
        std::string error;
    };
    // In order: text cut off in the middle, a version the reader does not know, a malformed class
    // id with entries counted from 1, a "classes" value that is not a list, and a top level that
    // is not an object.
    const Case cases[] = {
        {"{\"format\": \"stacklet-registry\", \"version\": 1, \"classes\": [", "not JSON at byte"},
        {"{\"format\": \"stacklet-registry\", \"version\": 2, \"classes\": []}", "registry version 2"},
        {"{\"format\": \"stacklet-registry\", \"version\": 1, \"classes\": [{\"clsid\": \"{1}\"}]}",
         "entry 1: \"clsid\" is not a braced GUID"},
        {"{\"format\": \"stacklet-registry\", \"version\": 1, \"classes\": 3}", "\"classes\" is missing"},
        {"[]", "not a class registry"},
    };
    for (const Case& c : cases) {
        writeFile(folder.file(), c.text);
        // The registry is read directly, because the fixture's entries() would record the expected
        // error as a failure.
        const Result<std::vector<ClassEntry>> read = registry.entries();
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_NE(read.error().find(c.error), std::string::npos) << c.text << " gave: " << read.error();
    }
}

TEST_F(Registry, RegistrationsAtTheSameTimeAreAllKept)
{
    // The threads use the numbers 100 to 124 and 200 to 224, which do not overlap, so 50 entries
    // must remain. Each add reads, changes and rewrites the whole file; without a lock that also
    // holds between threads of one process, one thread would overwrite what the other had just
    // added.
    constexpr uint32_t PerThread = 25;
    auto addMany = [&](uint32_t first) {
        for (uint32_t i = first; i < first + PerThread; ++i) {
            const ClassEntry entry = foreignEntry(i);
            EXPECT_TRUE(registry.add(std::span(&entry, 1)).ok());
        }
    };
    std::thread one(addMany, 100);
    std::thread two(addMany, 200);
    one.join();
    two.join();
    EXPECT_EQ(entries().size(), 2 * PerThread) << readFile(folder.file());
}

// Each case sets the three variables (nothing = unset) and expects a folder, or an error.
TEST(RegistryFolder, ComesFromTheEnvironment)
{
    struct Case {
        std::optional<std::string> own;
        std::optional<std::string> data;
        std::optional<std::string> home;
        std::string folder; // empty: an error
    };
    // The variables are tried in this order. The registry's own variable is taken as it is, while
    // the data folder gets "stacklet" appended. A relative data folder is passed over, so
    // "relative/data" with /home/u gives /home/u/.local/share/stacklet.
    const Case cases[] = {
        {"/reg", "/data", "/home/u", "/reg"},
        {std::nullopt, "/data", "/home/u", "/data/stacklet"},
        {"", "/data", "/home/u", "/data/stacklet"},
        {std::nullopt, "relative/data", "/home/u", "/home/u/.local/share/stacklet"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/stacklet"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // The three variables are set for one pass of the loop and must be in place before
        // registryFolder() reads them.
        ScopedEnvironment own("STACKLET_REGISTRY_DIR", c.own);
        ScopedEnvironment data("XDG_DATA_HOME", c.data);
        ScopedEnvironment home("HOME", c.home);
        const Result<std::filesystem::path> folder = registryFolder();
        const std::string setting = "STACKLET_REGISTRY_DIR=" + c.own.value_or("(unset)") +
                                    " XDG_DATA_HOME=" + c.data.value_or("(unset)") +
                                    " HOME=" + c.home.value_or("(unset)");
        if (c.folder.empty()) {
            EXPECT_FALSE(folder.ok()) << setting;
            // Without a folder there is no value to compare, and the ASSERT below would end the
            // whole test.
            continue;
        }
        ASSERT_TRUE(folder.ok()) << setting << ": " << folder.error();
        EXPECT_EQ(folder.value(), c.folder) << setting;
    }
}

} // namespace
} // namespace stacklet::testing
