// A caption's memory is a small multiple of its size however long it is:
// read from a form, set through the control's properties, measured and
// printed by every paint.

#include "host/headless/HeadlessContainer.h"
#include "persist/FormFile.h"
#include "support/MemoryPeak.h"

#include <gtest/gtest.h>

#include <string>

namespace stacklet {
namespace {

TEST(LongTextMemory, AHugeCaptionCostsAFewTimesItsSizeFromTheFormToThePaint)
{
    constexpr size_t CaptionBytes = size_t(16) << 20;
    std::string text = R"({"format": "stacklet-form", "version": 1, "controls": [{"name": "Stacklet1",
 "class": "StackletLib.Stacklet", "width": 120, "height": 300, "properties": {"MenusMax": 2, "MenuCaption1": ")";
    text.append(CaptionBytes, 'W');
    text += R"("}}]})";
    HeadlessContainer host;
    Status loaded = Error{"not run"};
    const std::optional<uint64_t> grown = test::peakGrowth([&] {
        Result<Form> form = parseForm(text, "long.json");
        if (!form) {
            loaded = Error{form.error()};
            return;
        }
        loaded = host.loadControl(form.value().controls.front());
        host.paint();
        host.expose();
    });
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(host.control()->MenuCaption().size(), CaptionBytes);
    if (grown && !test::QuarantinesFreedMemory) {
        EXPECT_LT(*grown, 6 * CaptionBytes) << "resident memory grew by " << *grown << " bytes for a caption of "
                                            << CaptionBytes;
    }
}

} // namespace
} // namespace stacklet
