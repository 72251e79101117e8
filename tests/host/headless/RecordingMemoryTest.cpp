// A recording's memory stays bounded however many frames it takes: unpaced
// slides of a large surface go to the file as they are shown, and a paced
// animation's steps are kept deflated; either way the frames read back as
// the pictures shown.

#include "host/common/ApngWriter.h"
#include "host/common/ControlView.h"
#include "host/headless/HeadlessContainer.h"
#include "stacklet/platform/PictureBox.h"
#include "support/ApngReader.h"
#include "support/MemoryPeak.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace stacklet {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

Point headerPoint(const HeadlessContainer& host, int32_t group)
{
    const Rect r = *view::headerRect(*host.control(), group);
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::vector<uint8_t> fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

uint64_t surfaceBytes(int32_t width, int32_t height)
{
    return uint64_t(width) * uint64_t(height) * sizeof(Pixel);
}

struct RecordingRun {
    std::optional<uint64_t> grown;
    size_t framesShown{0};
    Status finished;
    std::vector<test::ApngFrame> frames; // read back from the file
};

// The run finished, its file reads back, and memory rose by less than `bound`.
void expectRecorded(const RecordingRun& run, uint64_t bound)
{
    ASSERT_TRUE(run.finished.ok()) << run.finished.error();
    EXPECT_EQ(run.frames.size(), run.framesShown + 1) << "the first picture, then every frame shown";
    if (run.grown && !test::QuarantinesFreedMemory) {
        EXPECT_LT(*run.grown, bound) << "resident memory grew by " << *run.grown << " bytes over "
                                     << run.framesShown << " frames";
    }
}

// Hosts 3 groups on `side` × `side`, records `switches` switches to the
// last group and back at `pace`, and measures what the recording adds.
RecordingRun recordSwitches(HeadlessContainer& host, int32_t side, int switches, milliseconds pace, const std::string& path)
{
    host.newControl();
    host.size(side, side);
    host.control()->setMenusMax(3);
    host.control()->setMenuCur(1);
    host.paint();
    host.setAnimationDuration(pace);
    RecordingRun run;
    run.grown = test::peakGrowth([&] {
        Result<ApngWriter> writer = ApngWriter::start(path, host.control()->pixels().menu);
        if (!writer) {
            run.finished = Error{writer.error()};
            return;
        }
        host.setFrameSink([&](const Surface& shown, microseconds at) {
            ++run.framesShown;
            if (Status added = writer.value().add(shown, at); !added && run.finished.ok())
                run.finished = added;
        });
        for (int i = 0; i < switches; ++i) {
            host.click(headerPoint(host, 3));
            host.click(headerPoint(host, 1));
        }
        host.setFrameSink({});
        if (Status paced = host.takeFrameFault(); !paced)
            run.finished = paced;
        if (Status done = writer.value().finish(host.clock()); !done && run.finished.ok())
            run.finished = done;
    });
    if (!run.finished.ok())
        return run;
    Result<std::vector<test::ApngFrame>> frames = test::readApng(fileBytes(path));
    if (frames)
        run.frames = std::move(frames).value();
    else
        run.finished = Error{frames.error()};
    return run;
}

TEST(RecordingMemory, UnpacedSlidesOfALargeSurfaceAreWrittenAsTheyAreShown)
{
    constexpr int32_t Side = 450;
    const std::string path = ::testing::TempDir() + "unpaced-recording.apng";
    HeadlessContainer host;
    const RecordingRun run = recordSwitches(host, Side, 2, milliseconds(0), path);
    expectRecorded(run, 3 * surfaceBytes(Side, Side) + 8 * ApngWriter::FixedBytes);
    // Every pass of four slides over 450 pixels is a frame: kept as they were, they would take hundreds of megabytes.
    EXPECT_GT(run.framesShown, 700u);
    ASSERT_FALSE(run.frames.empty());
    const Surface& last = run.frames.back().picture;
    const Surface& now = host.control()->pixels().menu;
    ASSERT_EQ(last.width(), now.width());
    for (int32_t y : {0, Side / 2, Side - 1})
        for (int32_t x : {0, Side / 2, Side - 1})
            EXPECT_EQ(last.pixel(x, y) & 0xFFFFFFu, now.pixel(x, y) & 0xFFFFFFu) << x << ", " << y;
}

TEST(RecordingMemory, APacedSwitchOfALargeSurfaceKeepsItsStepsDeflated)
{
    // 24 plain copies of 1400 × 1400 would be 188 MB.
    constexpr int32_t Side = 1400;
    const std::string path = ::testing::TempDir() + "paced-recording.apng";
    HeadlessContainer host;
    const RecordingRun run = recordSwitches(host, Side, 1, milliseconds(200), path);
    expectRecorded(run, 4 * surfaceBytes(Side, Side) + 8 * ApngWriter::FixedBytes);
    // Two paced switches of 12 frames each.
    EXPECT_EQ(run.framesShown, 24u);
    ASSERT_EQ(run.frames.size(), 25u);
    // Halfway through the first slide the headers are on their way: neither the picture before nor after.
    const Surface& before = run.frames[0].picture;
    const Surface& middle = run.frames[6].picture;
    const Surface& after = run.frames[12].picture;
    bool differsFromBoth = false;
    for (int32_t y = 0; y < Side && !differsFromBoth; y += 7)
        differsFromBoth = middle.pixel(10, y) != before.pixel(10, y) && middle.pixel(10, y) != after.pixel(10, y);
    EXPECT_TRUE(differsFromBoth);
}

TEST(RecordingMemory, ARecordingThatCannotStartLeavesNothingAtItsPath)
{
    HeadlessContainer host;
    host.newControl();
    host.size(50, 60);
    const std::string folder = ::testing::TempDir();
    const Result<ApngWriter> intoFolder = ApngWriter::start(folder, host.control()->pixels().menu);
    ASSERT_FALSE(intoFolder.ok());
    EXPECT_EQ(intoFolder.error(), folder + ": cannot be replaced: it is a folder, not a regular file");
    EXPECT_FALSE(ApngWriter::start(folder + "recording.apng", Surface()).ok());
    std::ifstream absent(folder + "recording.apng");
    EXPECT_FALSE(absent.good());
}

} // namespace
} // namespace stacklet
