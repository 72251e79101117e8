// A surface's pass sampler sees a band animation in the frames it asks for:
// each frame is the pass due at its place, the same whether the passes are
// copied one by one or planned, the rows it names cover what moved, and the
// end is the unsampled drawing's.

#include "control/ControlFixture.h"
#include "render/Deferral.h"

#include <functional>
#include <string>
#include <vector>

namespace stacklet::testing {
namespace {

// What one run records. pictures and written grow together, one entry per sampler call, so the
// same index means the same frame; end is read after the action, and damageReports counts the
// reports of the whole action, not just those of the band.
struct Frames {
    std::vector<std::vector<Pixel>> pictures;
    std::vector<Rect> written;
    std::vector<Pixel> end;
    size_t damageReports{0};
};

// One way to start a band animation: the device scale, the number of items in each group, the
// group current at the start, and the action that sets the band moving.
struct Animation {
    std::string name;
    int32_t scale;
    std::vector<int> itemCounts;
    int32_t from;
    std::function<void(HeadlessContainer&, Stacklet&)> act;
};

// "" when equal; otherwise the first differing pixel's index and both values.
std::string firstDifference(const std::vector<Pixel>& a, const std::vector<Pixel>& b)
{
    // Comparing the sizes first keeps the loop inside both vectors. A short text also spares the
    // log two dumps of 36000 pixels when a frame differs.
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "pixel " + std::to_string(i) + ": " + hex(a[i]) + " and " + hex(b[i]);
    return "";
}

class PassSampler : public ControlFixture, public ::testing::WithParamInterface<Animation> {
protected:
    // Plays the animation once on a new control, so that two runs in one test start from the same
    // state. `frames` is the number the sampler asks for, and `shortcuts` false makes the passes
    // be copied one by one.
    Frames run(int32_t frames, bool shortcuts)
    {
        const Animation& animation = GetParam();
        host.newControl();
        host.setDeviceScale(animation.scale);
        configure(animation.itemCounts, animation.from, 120, 300);
        Frames seen;
        Deferral::setShortcutsAllowed(shortcuts);
        // Installed only after configure(), so that the drawing of the setup is not counted. This
        // listener and the sampler refer to the local `seen` and must both be removed before the
        // return.
        drawingSurface().setDamageListener([&seen](const Rect&) { ++seen.damageReports; });
        drawingSurface().setPassSampler({[frames] { return frames; },
                                  [&seen](const Surface& shown, const Rect& written) {
                                      // The surface goes on changing after the call, so the frame
                                      // is kept as a copy.
                                      seen.pictures.push_back(rows(shown, 0, shown.height()));
                                      seen.written.push_back(written);
                                  }});
        animation.act(host, control());
        drawingSurface().setPassSampler({});
        drawingSurface().setDamageListener({});
        // The switch is static and outlives this control; left off, it would change how later
        // tests draw.
        Deferral::setShortcutsAllowed(true);
        seen.end = rows(surface(), 0, surface().height());
        return seen;
    }
};

TEST_P(PassSampler, FramesArePassesAtTheirPlaceWhetherCopiedOrPlanned)
{
    const Frames copied = run(6, false);
    const Frames planned = run(6, true);
    // The loop below indexes both runs by the count of the first, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(copied.pictures.size(), 5u) << "the last of 6 frames is the end";
    ASSERT_EQ(planned.pictures.size(), 5u);
    for (size_t i = 0; i < copied.pictures.size(); ++i) {
        EXPECT_EQ(firstDifference(copied.pictures[i], planned.pictures[i]), "") << "frame " << i + 1;
        EXPECT_EQ(copied.written[i], planned.written[i]) << "frame " << i + 1;
        if (i > 0) {
            // Without this, two runs that both showed a standing picture would agree and pass.
            EXPECT_NE(copied.pictures[i], copied.pictures[i - 1]) << "frame " << i + 1 << " moved on";
        }
    }
    EXPECT_EQ(firstDifference(copied.end, planned.end), "");
    EXPECT_LT(planned.damageReports, copied.damageReports / 2) << "planned passes are reported when made";
}

TEST_P(PassSampler, TheEndIsTheUnsampledDrawingsAndOneFrameMeansNone)
{
    // No frames and no shortcuts give the reference drawing. One frame would be the end itself, so
    // the sampler's callback stays unused there too.
    const Frames unsampled = run(0, false);
    const Frames endOnly = run(1, true);
    EXPECT_TRUE(unsampled.pictures.empty());
    EXPECT_TRUE(endOnly.pictures.empty());
    EXPECT_EQ(firstDifference(endOnly.end, unsampled.end), "");
    // The switch from group 1 to 3 of four groups takes 227 passes, so one report a pass would go
    // far beyond 40; the margin is for the drawing around the band.
    EXPECT_LE(endOnly.damageReports, 40u) << "the band is one report, not one a pass";
}

const std::vector<Animation> Animations{
    {"up_one_to_three", 1, {2, 2, 2, 2}, 1, [](HeadlessContainer&, Stacklet& c) { c.setMenuCur(3); }},
    {"down_three_to_one", 1, {2, 2, 2, 2}, 3, [](HeadlessContainer&, Stacklet& c) { c.setMenuCur(1); }},
    {"up_at_scale_two", 2, {2, 2, 2}, 1, [](HeadlessContainer&, Stacklet& c) { c.setMenuCur(3); }},
    {"scroll_down", 1, {9, 2}, 1,
     [](HeadlessContainer& host, Stacklet& c) {
         // Nine items do not fit in 300 rows, so the down arrow is shown. Its place is read from
         // the model, and 8 pixels in from its corner is the middle of its 16 × 16 square.
         const Arrow& down = privateOf(c).shownMenus().Item(1)->DownArrow();
         host.click(Point{down.ArrowRect().left + 8, down.ArrowRect().top + 8});
     }},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Animations, PassSampler, ::testing::ValuesIn(Animations),
                         [](const auto& info) { return info.param.name; });

using PassSamplerGeometry = ControlFixture;

// The group switch of 4 groups at 300 pixels from group 1 to 3: 227 passes
// and the final copy; frame f of 4 stands after pass 57 f, where the moving
// headers (groups 2 and 3, rows 246 to 281 before) have risen by that many rows.
TEST_F(PassSamplerGeometry, EachFrameShowsTheHeadersWhereItsPassPutsThem)
{
    configure({2, 2, 2, 2}, 1, 120, 300);
    const std::vector<Pixel> movingHeaders = rows(surface(), 246, 36);
    std::vector<std::vector<Pixel>> frames;
    std::vector<Rect> written;
    drawingSurface().setPassSampler({[] { return 4; }, [&](const Surface& shown, const Rect& rows) {
                                  // The parameter `rows` hides the helper of the same name, hence
                                  // the full qualification.
                                  frames.push_back(::stacklet::testing::rows(shown, 0, shown.height()));
                                  written.push_back(rows);
                              }});
    control().setMenuCur(3);
    (void)surface().pixel(0, 0);
    drawingSurface().setPassSampler({});
    ASSERT_EQ(frames.size(), 3u);
    for (int32_t f = 1; f <= 3; ++f) {
        // rowsDiffer() wants a surface, so the kept pixels are laid out again, pixel (x, y) from
        // index y * 120 + x.
        Surface frame(120, 300);
        for (int32_t y = 0; y < 300; ++y)
            for (int32_t x = 0; x < 120; ++x)
                frame.setPixel(x, y, frames[size_t(f - 1)][size_t(y * 120 + x)]);
        // The headers travel from row 246 to row 18, 228 rows or four times 57: they start at row
        // 189 in frame 1, 132 in frame 2 and 75 in frame 3.
        const int32_t top = 246 - 57 * f;
        EXPECT_EQ(rowsDiffer(frame, top, movingHeaders), "") << "frame " << f << ": headers from row " << top;
        EXPECT_EQ(written[size_t(f - 1)], (Rect{0, 18, 120, 282})) << "frame " << f << ": the band between the fixed headers";
    }
}

} // namespace
} // namespace stacklet::testing
