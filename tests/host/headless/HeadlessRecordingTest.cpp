// What the headless container records: every call the control makes on its
// site becomes one line, in order, both in lines() and through the sink.

#include "host/headless/HeadlessContainer.h"
#include "host/headless/ValueText.h"

#include "stacklet/Events.h"
#include "stacklet/platform/Dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stacklet {
namespace {

using Lines = std::vector<std::string>;

// The lines recorded from `first` on.
Lines linesFrom(const HeadlessContainer& container, size_t first)
{
    const Lines& all = container.lines();
    // A start beyond the end is cut to the size, which gives an empty list instead of an iterator
    // past the end.
    return Lines(all.begin() + std::ptrdiff_t(std::min(first, all.size())), all.end());
}

// The same calls, recorded by a container without a sink and passed by one with a sink.
TEST(HeadlessRecording, RecordsEverySiteCallInOrderOrPassesEachToTheSinkAtOnce)
{
    // One script serves both containers, so both answer to the same expected list. It calls the
    // site members directly, with no control hosted.
    const auto callEverySiteMember = [](HeadlessContainer& container) {
        container.propertyChanged("MenusMax");
        container.beep();
        // The text holds a quote, a backslash and a newline, each of which must come back escaped
        // to keep the record on one line. The second argument does not appear in that line.
        container.msgBox("say \"hi\"\\ now\nplease", "StackletLib");
        FormDescription about;
        about.caption = "About \"it\"";
        container.showModal(about);
        Variant args[2] = {Variant(int32_t(2)), Variant(int32_t(-7))};
        container.raiseEvent(Event::MenuItemClick, args);
        container.raiseEvent(Event::Click, {});
    };
    const Lines expected{
        "changed MenusMax",
        "beep",
        R"(msgbox "say \"hi\"\\ now\nplease")",
        R"(modal "About \"it\"")",
        "event MenuItemClick 2 -7",
        "event Click",
    };

    HeadlessContainer recording;
    callEverySiteMember(recording);
    EXPECT_EQ(recording.lines(), expected);

    Lines sunk;
    // Null until the container is built, so the sink asks for lines() only once the object exists.
    HeadlessContainer* seen = nullptr;
    bool keptAny = false;
    HeadlessContainer sinking([&](const std::string& line) {
        sunk.push_back(line);
        // Looks at lines() during each call of the sink, since the check after the script would
        // miss a line kept for a while and dropped later.
        keptAny = keptAny || (seen && !seen->lines().empty());
    });
    seen = &sinking;
    callEverySiteMember(sinking);
    EXPECT_EQ(sunk, expected);
    EXPECT_FALSE(keptAny) << "a line passed to the sink is forgotten";
    EXPECT_TRUE(sinking.lines().empty());
}

TEST(HeadlessRecording, EventHandlerRunsAfterTheEventIsRecorded)
{
    HeadlessContainer container;
    size_t linesSeenByHandler = 0;
    DispId handled = 0;
    container.setEventHandler([&](DispId event, std::span<Variant> args) {
        handled = event;
        // Read inside the handler: 1 means the event's line was already there, 0 would mean it is
        // added after the handler returns.
        linesSeenByHandler = container.lines().size();
        EXPECT_EQ(args.size(), 2u);
    });
    Variant args[2] = {Variant(int32_t(1)), Variant(int32_t(3))};
    container.raiseEvent(Event::MenuItemClick, args);
    EXPECT_EQ(handled, Event::MenuItemClick);
    EXPECT_EQ(linesSeenByHandler, 1u);
}

TEST(HeadlessRecording, RangeMessagesAndAboutBoxesOfAHostedControl)
{
    HeadlessContainer container;
    container.newControl();
    ASSERT_NE(container.control(), nullptr);
    // Taken after creation, so that lines recorded while the control is made stay out of the
    // comparison.
    const size_t start = container.lines().size();

    // 7 is above the limit of 6, yet the put answers Ok: the refusal shows as a beep and a message
    // box, not in the status.
    EXPECT_EQ(putProperty(*container.control(), "MenusMax", Variant(int32_t(7))), DispStatus::Ok);
    EXPECT_EQ(putProperty(*container.control(), "MenuItemsMax", Variant(int32_t(-1))), DispStatus::Ok);
    EXPECT_EQ(callMethod(*container.control(), "ShowAboutBox"), DispStatus::Ok);
    EXPECT_EQ(callMethod(*container.control(), "ShowAboutBox"), DispStatus::Ok);

    const Lines expected{
        "beep",
        R"(msgbox "MenusMax must be between 0 and 6")",
        "beep",
        R"(msgbox "MenuItemsMax must be between 0 and 10")",
        R"(modal "About StackletLib ActiveX Control")",
        R"(modal "About StackletLib ActiveX Control")",
    };
    EXPECT_EQ(linesFrom(container, start), expected);
}

TEST(HeadlessRecording, ValuesPrintAsTheScenarioLanguageWritesThem)
{
    struct Case {
        Variant value;
        std::string text;
    };
    // An unset Picture prints like Variant::nothing(), while LoadPicture() without an argument
    // prints as a picture and a default Variant as empty.
    const Case cases[] = {
        {Variant(int32_t(-42)), "-42"},
        {Variant(int16_t(7)), "7"},
        {Variant(true), "true"},
        {Variant(false), "false"},
        {Variant(2.5f), "2.5"},
        {Variant(0.1), "0.1"},
        {Variant("a \"q\" \\ b\nc"), R"("a \"q\" \\ b\nc")"},
        {Variant(""), R"("")"},
        {Variant(Picture()), "nothing"},
        {Variant(LoadPicture()), "picture 0 0"},
        {Variant::nothing(), "nothing"},
        {Variant(), "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueText(c.value), c.text) << "value of type " << typeName(c.value.type());
}

} // namespace
} // namespace stacklet
