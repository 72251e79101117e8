/*
 * Carries out the render and new commands on a HeadlessContainer. renderCommand reads all its
 * options first, then loads the form, settles the size, and writes the still picture and the
 * recording, in that order. A command line it cannot use ends in BadUsage with the usage shown,
 * while work that fails goes through fail and ends in Failed. newCommand sizes a fresh control and
 * saves it.
 */
#include "FormTools.h"

#include "CommandLine.h"
#include "FormLoading.h"
#include "ScreenRecording.h"
#include "StyleChoices.h"

#include "host/common/ControlView.h"
#include "persist/FormFile.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/platform/Variant.h"

#include <charconv>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>

namespace stacklet {

namespace {

constexpr int Failed = cli::Failed;
// The size a new instance is saved with.
constexpr int32_t NewWidth = 120;
constexpr int32_t NewHeight = 300;

// Gives nothing both for text that does not convert and for a number outside 1 to MaxControlSide,
// so a caller has one message for both.
std::optional<int32_t> pixels(std::string_view text)
{
    int32_t value = 0;
    if (toLong(Variant(std::string(text)), value) != DispStatus::Ok || value < 1 || value > MaxControlSide)
        return std::nullopt;
    return value;
}

int fail(std::string_view command, const std::string& message)
{
    cli::printError("stacklet " + std::string(command), message);
    return Failed;
}

// The picture stands this long before and after the switch, so that a
// viewer that loops the recording shows both ends.
constexpr std::chrono::milliseconds RecordingHold{600};
constexpr std::chrono::milliseconds RecordingPace{200};

// Records a click on group `group`'s header, paced, as an animated PNG.
Status recordSwitch(HeadlessContainer& container, int32_t group, const std::string& path)
{
    // Looked up before the recording starts, so a group the form lacks is refused without starting
    // one.
    const std::optional<Rect> header = view::headerRect(*container.control(), group);
    if (!header)
        return Error{"--record-switch: the form has no group " + std::to_string(group)};
    container.setAnimationDuration(RecordingPace);
    ScreenRecording recording;
    // Started before the first wait, so that the hold ahead of the click is recorded too.
    if (Status started = recording.start(container, path); !started)
        return started;
    container.wait(RecordingHold);
    // Clicks the middle of the header: edges at 10 and 30 give 20. The 600 ms wait that follows is
    // longer than the 200 ms pace, which leaves the switch time to end before the recording is
    // finished.
    container.click(Point{(header->left + header->right) / 2, (header->top + header->bottom) / 2});
    container.wait(RecordingHold);
    return recording.finish(container);
}

} // namespace

int renderCommand(std::span<const std::string_view> args)
{
    constexpr std::string_view Usage = RenderUsage;
    std::string form;
    std::string output;
    std::optional<int32_t> recordGroup;
    std::string recording;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    HeadlessContainer container;
    for (size_t i = 0; i < args.size(); ++i) {
        // Each option checks that its values are there before it takes them. One that comes up
        // short matches no branch and falls through to badArgument, as does a second form.
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (args[i] == "--size" && i + 2 < args.size()) {
            width = pixels(args[++i]);
            height = pixels(args[++i]);
            if (!width || !height) {
                return cli::usageError("render", "--size takes two numbers of pixels from 1 to 8192", Usage);
            }
        } else if (args[i] == "--theme" && i + 1 < args.size()) {
            if (Status chosen = chooseTheme(container, args[++i]); !chosen) {
                return cli::usageError("render", chosen.error(), Usage);
            }
        } else if (args[i] == "--scale" && i + 1 < args.size()) {
            const std::string_view text = args[++i];
            int32_t scale = 0;
            // from_chars stops at the first character it cannot use, so the end must be compared
            // as well: "2x" reads 2 but stops before the x and is refused.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
            const bool whole = error == std::errc{} && end == text.data() + text.size();
            if (Status usable = whole ? checkDeviceScale(scale) : Status{Error{"--scale takes a whole number"}};
                !usable) {
                return cli::usageError("render", usable.error(), Usage);
            }
            container.setDeviceScale(scale);
        } else if (args[i] == "--smooth-text") {
            container.setTextRendering(TextRendering::Smooth);
        } else if (args[i] == "--record-switch" && i + 2 < args.size()) {
            // The group number goes through pixels too, so 0 is refused here; a group the form
            // does not have is found out only in recordSwitch.
            recordGroup = pixels(args[++i]);
            recording = args[++i];
            if (!recordGroup) {
                return cli::usageError("render", "--record-switch takes a group number and a file", Usage);
            }
        } else if (form.empty() && !args[i].starts_with("-")) {
            form = args[i];
        } else {
            return cli::badArgument("render", args[i], Usage, {"-o", "--size", "--theme", "--record-switch", "--scale"});
        }
    }
    // Either output will do, and both may be asked for in one run.
    if (form.empty() || (output.empty() && recording.empty()))
        return cli::usageError("render", form.empty() ? "expected a form" : "expected -o FILE.png or --record-switch",
                               Usage);
    Result<std::vector<std::string>> warnings = loadForm(container, form);
    if (!warnings)
        return fail("render", warnings.error());
    reportWarnings(warnings.value());
    // Width and height are set together, so testing one covers both. A size given here replaces
    // the form's own; without one, a control with a side of 0 is refused.
    if (width) {
        // Checked only now because it depends on the scale, and --scale may come after --size.
        if (Status fits = checkScaledSize(*width, *height, container.deviceScale()); !fits)
            return fail("render", fits.error());
        container.size(*width, *height);
    } else if (container.control()->clientWidth() == 0 || container.control()->clientHeight() == 0) {
        return fail("render", form + ": the control was never sized (its size is 0): give --size W H");
    }
    // The still is written before the recording, whose click may change what the control shows.
    if (!output.empty())
        if (Status written = savePng(container.control()->pixels().menu, output); !written)
            return fail("render", written.error());
    if (recordGroup)
        if (Status recorded = recordSwitch(container, *recordGroup, recording); !recorded)
            return fail("render", recorded.error());
    return 0;
}

int newCommand(std::span<const std::string_view> args)
{
    constexpr std::string_view Usage = NewUsage;
    if (args.empty())
        return cli::usageError("new", "expected the file to write", Usage);
    // Names the last argument: of two files the second is unexpected, and an option on its own is
    // unknown.
    if (args.size() != 1 || args[0].starts_with('-'))
        return cli::badArgument("new", args[args.size() - 1], Usage);
    HeadlessContainer container;
    container.newControl();
    // Saved with a size, since render refuses a form whose control has none unless --size is
    // given.
    container.size(NewWidth, NewHeight);
    if (Status saved = saveForm(container, std::string(args[0])); !saved)
        return fail("new", saved.error());
    return 0;
}

} // namespace stacklet
