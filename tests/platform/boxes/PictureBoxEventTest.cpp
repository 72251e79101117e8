/*
 * Drives a box's event entry points directly, with no window messages involved, and checks what
 * reaches the handlers. Handlers are plain assignable members, so the tests set, omit or clear
 * them and then look at a log, a counter or the pixels. The boxes have no parent.
 */
#include "BoxTesting.h"

#include <string>

namespace stacklet {
namespace {

TEST(PictureBoxEvents, EntryPointsCallTheHandlersWithTheirArguments)
{
    PictureBox box("picTest", nullptr);
    std::string log;
    // Builds a handler that logs its name and arguments, so the single string compared at the end
    // checks both values and order.
    auto mouse = [&log](const char* name) {
        return [&log, name](int16_t button, int16_t shift, float x, float y) {
            log += std::string(name) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
                   std::to_string(int(x)) + "," + std::to_string(int(y)) + ";";
        };
    };
    box.Paint = [&] { log += "paint;"; };
    box.MouseDown = mouse("down");
    box.MouseMove = mouse("move");
    box.MouseUp = mouse("up");
    box.DblClick = [&] { log += "dblclick;"; };

    box.firePaint();
    box.fireMouseDown(1, 0, 3, 4);
    box.fireMouseMove(0, 1, 5, 6);
    box.fireMouseUp(1, 2, 7, 8);
    box.fireDblClick();
    EXPECT_EQ(log, "paint;down 1 0 3,4;move 0 1 5,6;up 1 2 7,8;dblclick;");
}

TEST(PictureBoxEvents, UnsetHandlersAreSkipped)
{
    PictureBox box("picTest", nullptr);
    box.firePaint();
    box.fireMouseDown(1, 0, 0, 0);
    box.fireMouseMove(0, 0, 0, 0);
    box.fireMouseUp(1, 0, 0, 0);
    box.fireDblClick();
    box.setPixelSize(3, 3);
    EXPECT_EQ(box.pixelWidth(), 3);
}

TEST(PictureBoxEvents, AHandlerMayClearItselfWhileItRuns)
{
    PictureBox box("picTest", nullptr);
    int calls = 0;
    box.Paint = [&] {
        ++calls;
        // This replaces the very function being run, so firePaint has to keep the running closure
        // alive until it returns. The first call adds 1 and 10, the second finds no handler, hence
        // 11.
        box.Paint = nullptr;
        // The closure's captures are still alive here.
        calls += 10;
    };
    box.firePaint();
    box.firePaint();
    EXPECT_EQ(calls, 11);
}

TEST(PictureBoxEvents, PaintLeavesErasingToTheContainer)
{
    PictureBox box("picTest", nullptr);
    box.setPixelSize(4, 4);
    box.surface().setPixel(1, 1, opaque(1, 2, 3));
    box.firePaint();
    EXPECT_EQ(box.surface().pixel(1, 1), opaque(1, 2, 3));
}

} // namespace
} // namespace stacklet
