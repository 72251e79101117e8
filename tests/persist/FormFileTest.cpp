// Reading and saving form files: the file's own failures, and saves that fail
// at each step leaving the old file as it was and no temporary behind.

#include "PersistTesting.h"

#include "persist/FormFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace stacklet::persisttest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Saves and reads forms through the real file system in a scratch folder, then compares the
// returned error text, the bytes on disk and the folder's listing. Most saves start from a target
// holding this known text, so a failed save can be shown to have left it alone, while the listing
// shows whether a temporary stayed behind. Failures are provoked with real system conditions:
// names too long, a process file size limit, special files, link loops and held locks.
// Process-wide settings changed on the way, the umask and the size limit, are put back before the
// results are checked.
const std::string OldContents = "the old form, which a failed save must leave alone\n";

// The form has one control carrying a number, a text and a picture, so a round trip covers three
// kinds of value. The caption is a parameter so that a test can make the saved text as large as it
// needs.
Form sampleForm(std::string caption = "Mail")
{
    PropertyBag bag;
    bag.set("MenusMax", Variant(int32_t{2}));
    bag.set("MenuCaption1", Variant(std::move(caption)));
    // The picture starts from the PNG sample's bytes, which lets the round-trip test compare what
    // it reads back with samplePng() byte for byte.
    bag.set("MenuItemIcon11", Variant(decodedSample(samplePng())));
    Form form;
    form.controls.push_back({"Stacklet1", "StackletLib.Stacklet", 120, 300, bag});
    return form;
}

// GoogleTest builds a new fixture for each test, so the tests get separate scratch folders and may
// compare a whole folder listing without seeing one another's files.
class FormFiles : public ::testing::Test {
protected:
    ScratchFolder m_folder;
};

TEST_F(FormFiles, ASavedFormReadsBackAndLeavesNothingElseBehind)
{
    const std::string path = m_folder.file("main.json");
    writeBytes(path, OldContents);
    const Form form = sampleForm();
    const Status saved = writeForm(form, path);
    ASSERT_TRUE(saved.ok()) << saved.error();
    // The old contents must be gone entirely: the file equals the formatted text exactly, with no
    // tail of the earlier file.
    EXPECT_EQ(readBytes(path), formatForm(form));
    EXPECT_THAT(m_folder.names(), ElementsAre("main.json"));

    const Result<Form> read = readForm(path);
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_EQ(read.value().controls.size(), 1u);
    EXPECT_EQ(read.value().controls[0].width, 120);
    EXPECT_EQ(read.value().controls[0].height, 300);
    const PropertyBag& bag = read.value().controls[0].properties;
    EXPECT_EQ(describe(bag.ReadProperty("MenusMax", Variant())), "Long 2");
    EXPECT_EQ(describe(bag.ReadProperty("MenuCaption1", Variant())), "String \"Mail\"");
    Picture icon;
    // ReadProperty returns a variant, so the picture has to be converted before its bytes can be
    // compared. The asserts stop the test before object() is used on a picture without an image.
    ASSERT_EQ(toPicture(bag.ReadProperty("MenuItemIcon11", Variant()), icon), DispStatus::Ok);
    ASSERT_TRUE(icon.hasImage());
    EXPECT_EQ(icon.object()->bytes(), samplePng().bytes);
}

TEST_F(FormFiles, ASaveKeepsTheOldFilesPermissionsOrFollowsTheUmask)
{
    const std::string kept = m_folder.file("kept.json");
    writeBytes(kept, OldContents);
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    const std::string fresh = m_folder.file("fresh.json");
    // The umask belongs to the whole process, so it is restored straight after the two saves,
    // before any assertion can leave the test early. With 027 a new file gets 0666 & ~027 = 0640.
    const mode_t oldMask = ::umask(027);
    const Status keptSaved = writeForm(sampleForm(), kept);
    const Status freshSaved = writeForm(sampleForm(), fresh);
    ::umask(oldMask);
    ASSERT_TRUE(keptSaved.ok()) << keptSaved.error();
    ASSERT_TRUE(freshSaved.ok()) << freshSaved.error();
    struct stat info {};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    // The mask 07777 drops the file type bits from st_mode and keeps the permissions together with
    // the setuid, setgid and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(FormFiles, ASaveWhoseTemporaryCannotBeCreatedLeavesTheOldFile)
{
    // The name is as long as a folder entry may be, so NAME.XXXXXX.saving is too long.
    const std::string path = m_folder.file(std::string(NAME_MAX - 5, 'f') + ".json");
    // The target's own name just fits: NAME_MAX - 5 letters plus the 5 of ".json". The temporary's
    // ending, ".XXXXXX.saving", adds 14 more, so this write succeeds and the creation of the
    // temporary is what fails.
    writeBytes(path, OldContents);
    const Status saved = writeForm(sampleForm(), path);
    ASSERT_FALSE(saved.ok());
    // The name is reported with its X's still in place, since no temporary was made from it.
    EXPECT_EQ(saved.error(), path + ": cannot create a temporary file " + path + ".XXXXXX.saving (File name too long)");
    EXPECT_EQ(readBytes(path), OldContents);
    EXPECT_EQ(m_folder.names().size(), 1u);
}

TEST_F(FormFiles, ASaveIntoAMissingFolderFails)
{
    const std::string path = m_folder.file("missing/main.json");
    const Status saved = writeForm(sampleForm(), path);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), path + ": cannot create a temporary file " + path + ".XXXXXX.saving (No such file or directory)");
    // The save must not create the missing folder on the caller's behalf.
    EXPECT_TRUE(m_folder.names().empty());
}

// Holds the file size limit low for its lifetime, with the signal that
// exceeding it sends ignored, so that a write fails with EFBIG instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // The signal is ignored before the limit drops, because by default SIGXFSZ ends the
        // process at the first write past the limit.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. Keeping the hard limit as it was is what allows an
        // unprivileged process to raise the soft one again in the destructor.
        const rlimit low{bytes, m_old.rlim_max};
        m_set = ::setrlimit(RLIMIT_FSIZE, &low) == 0;
    }
    // Undone in the reverse order: the old limit returns first, so there is no moment with the low
    // limit in force and the signal's old handling back.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the old limit a second time, possibly while the other object still
    // relies on the low one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Tests must check this first: if the limit could not be set, the save would succeed and prove
    // nothing.
    [[nodiscard]] bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int){nullptr};
    bool m_set{false};
};

TEST_F(FormFiles, ASaveWhoseWriteFailsLeavesTheOldFileAndNoTemporary)
{
    const std::string path = m_folder.file("main.json");
    writeBytes(path, OldContents);
    // Declared outside the block so that the result outlives the limit, which applies to the whole
    // process and must be lifted before the checks run.
    Status saved;
    {
        // The old contents are 51 bytes, so the limit is 61. The 4000-letter caption alone takes
        // the new form far past it, and the write fails after the temporary has been created.
        const FileSizeLimit limit(OldContents.size() + 10);
        ASSERT_TRUE(limit.set());
        saved = writeForm(sampleForm(std::string(4000, 'x')), path);
    }
    ASSERT_FALSE(saved.ok());
    // The message names the file being written, which is the temporary: its name is the form's
    // path followed by a dot and more.
    EXPECT_THAT(saved.error(), StartsWith(path + "."));
    EXPECT_THAT(saved.error(), HasSubstr(": cannot write (File too large)"));
    EXPECT_EQ(readBytes(path), OldContents);
    EXPECT_THAT(m_folder.names(), ElementsAre("main.json"));
}

TEST_F(FormFiles, ASaveToWhatIsNotARegularFileIsRefusedAndLeavesItAlone)
{
    const std::string folder = m_folder.file("main.json");
    std::filesystem::create_directory(folder);
    // A file inside the folder makes any removal or replacement of the folder visible afterwards.
    writeBytes(folder + "/inside", OldContents);
    const std::string fifo = m_folder.file("pipe.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string linkToFifo = m_folder.file("to-pipe.json");
    // The link is relative, so it resolves within the scratch folder. The save must judge what the
    // link leads to: the message gives the link's path but says "a FIFO".
    std::filesystem::create_symlink("pipe.json", linkToFifo);
    struct Case {
        std::string path;
        std::string kind;
    };
    const Case cases[] = {
        {folder, "a folder"},
        {fifo, "a FIFO"},
        {linkToFifo, "a FIFO"},
        {"/dev/null", "a character device"},
    };
    for (const Case& target : cases) {
        const Status saved = writeForm(sampleForm(), target.path);
        ASSERT_FALSE(saved.ok()) << target.path;
        EXPECT_EQ(saved.error(), target.path + ": cannot be replaced: it is " + target.kind + ", not a regular file");
    }
    EXPECT_EQ(readBytes(folder + "/inside"), OldContents);
    struct stat node {};
    // lstat looks at the node itself without following links, so a regular file put in its place
    // would show here.
    ASSERT_EQ(::lstat(fifo.c_str(), &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
    ASSERT_EQ(::lstat("/dev/null", &node), 0);
    EXPECT_TRUE(S_ISCHR(node.st_mode));
    EXPECT_THAT(m_folder.names(), ElementsAre("main.json", "pipe.json", "to-pipe.json"));
}

TEST_F(FormFiles, ASaveThroughSymbolicLinksReplacesTheFileTheyNameAndKeepsTheLinks)
{
    // main.json -> forms/link.json -> real.json (relative to forms/), and a link to a file not there yet.
    std::filesystem::create_directory(m_folder.file("forms"));
    const std::string real = m_folder.file("forms/real.json");
    writeBytes(real, OldContents);
    ::chmod(real.c_str(), 0640);
    // A relative link is resolved from the folder that holds the link. This one therefore means
    // forms/real.json, although the save starts from main.json one level up.
    std::filesystem::create_symlink("real.json", m_folder.file("forms/link.json"));
    std::filesystem::create_symlink("forms/link.json", m_folder.file("main.json"));
    std::filesystem::create_symlink(m_folder.file("forms/new.json"), m_folder.file("dangling.json"));

    ASSERT_TRUE(writeForm(sampleForm(), m_folder.file("main.json")).ok());
    // The link's target does not exist yet, so this save has to create forms/new.json rather than
    // turn the link into a file.
    ASSERT_TRUE(writeForm(sampleForm(), m_folder.file("dangling.json")).ok());

    for (const char* link : {"main.json", "forms/link.json", "dangling.json"})
        EXPECT_TRUE(std::filesystem::is_symlink(m_folder.file(link))) << link;
    const Result<Form> read = readForm(real);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(describe(read.value().controls.front().properties.ReadProperty("MenuCaption1", Variant())), "String \"Mail\"");
    EXPECT_TRUE(readForm(m_folder.file("forms/new.json")).ok());
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_THAT(m_folder.names(), ElementsAre("dangling.json", "forms", "main.json"));

    // A loop of links is refused with the system's reason.
    std::filesystem::create_symlink("loop-b.json", m_folder.file("loop-a.json"));
    // Each link names the other, so following them has no end and the system gives up with ELOOP.
    std::filesystem::create_symlink("loop-a.json", m_folder.file("loop-b.json"));
    const Status looped = writeForm(sampleForm(), m_folder.file("loop-a.json"));
    ASSERT_FALSE(looped.ok());
    EXPECT_THAT(looped.error(), HasSubstr("(Too many levels of symbolic links)"));
}

TEST_F(FormFiles, ReadingFailsForWhatIsNotAReadableFormFile)
{
    const std::string missing = m_folder.file("missing.json");
    const Result<Form> absent = readForm(missing);
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error(), missing + ": cannot open (No such file or directory)");

    const Result<Form> folder = readForm(m_folder.path());
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error(), m_folder.path() + ": not a regular file");

    // Sparse, so that it costs no disk; refused on its size alone.
    const std::string big = m_folder.file("big.json");
    writeBytes(big, "");
    // truncate needs an existing file, hence the empty one written first. The new size is 67108864
    // + 1 = 67108865, the smallest that is refused.
    ASSERT_EQ(::truncate(big.c_str(), off_t(MaxFormBytes) + 1), 0);
    const Result<Form> tooBig = readForm(big);
    ASSERT_FALSE(tooBig.ok());
    EXPECT_EQ(tooBig.error(), big + ": 67108865 bytes is over the 67108864-byte (64 MiB) form limit");

    const std::string broken = m_folder.file("broken.json");
    writeBytes(broken, "{\"format\": \"stacklet-form\",\n \"version\": 3, \"controls\": []}");
    const Result<Form> refused = readForm(broken);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), broken + ":2:13: version 3 is newer than this program reads (1)");
}

} // namespace
} // namespace stacklet::persisttest

namespace stacklet::persisttest {
namespace {

// What a save killed mid-write leaves: its temporary, no longer locked.
// A save still running elsewhere holds the lock on its own.
TEST_F(FormFiles, ASaveRemovesTemporariesThatKilledSavesOfTheSameFormLeft)
{
    const std::string path = m_folder.file("main.json");
    // Both names fit the pattern of a temporary for main.json: the form's file name, a dot, six
    // characters and ".saving".
    const std::string abandoned[] = {"main.json.a1B2c3.saving", "main.json.ZZZZZZ.saving"};
    for (const std::string& name : abandoned)
        writeBytes(m_folder.file(name), "half a form");
    // Another form's leftover, a user's file that merely looks alike, and a save in progress.
    const std::string kept[] = {"other.json.a1B2c3.saving", "main.json.backup", "main.json.a1B2c.saving",
                                "main.json.inUse1.saving"};
    for (const std::string& name : kept)
        writeBytes(m_folder.file(name), "not ours to remove");
    // This name fits the pattern as well, so the lock is all that keeps it from being removed.
    // flock locks belong to the open file description, so the lock also holds against another open
    // of the file in this same process.
    const int inProgress = ::open(m_folder.file("main.json.inUse1.saving").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(inProgress, 0);
    ASSERT_EQ(::flock(inProgress, LOCK_EX), 0);

    const Status saved = writeForm(sampleForm(), path);
    ::close(inProgress);
    ASSERT_TRUE(saved.ok()) << saved.error();
    // Everything in kept must survive beside the new form, and the two abandoned names must be
    // missing. "main.json.a1B2c.saving" stays because it has five characters where a temporary has
    // six.
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.push_back("main.json");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> names = m_folder.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
}

TEST_F(FormFiles, AFileNameHoldingANulByteIsRefused)
{
    // The NUL is added as a one-character std::string, since a C string literal would end at it. A
    // system call given this path would see a name ending in "out".
    const std::string path = m_folder.file("out") + std::string(1, '\0') + ".json";
    const Status saved = writeForm(sampleForm(), path);
    ASSERT_FALSE(saved.ok());
    EXPECT_THAT(saved.error(), HasSubstr("holds a NUL byte"));
    EXPECT_TRUE(m_folder.names().empty()) << "nothing written at the cut name";
}

} // namespace
} // namespace stacklet::persisttest
