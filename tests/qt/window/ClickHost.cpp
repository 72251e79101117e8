// The window the real-click test drives: a StackletWidget of 120 × 300 at
// (40, 40) with four groups, paced over 200 ms. It writes the pictures a
// click on group 3's header may show (every state the drawing passes through,
// as headless drawing makes them: one hash a line, the end first) to the
// file it is given, then prints "ready X Y" with that header's centre on the
// screen, and each MenuItemClick as "click GROUP ITEM". It quits on its own
// after 20 s.
//
//   stacklet_click_host STATES

#include "WindowFrames.h"

#include "host/common/ControlView.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <fstream>

using namespace stacklet;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: stacklet_click_host STATES\n");
        return 2;
    }
    StackletWidget widget;
    widget.setColorTheme("classic");
    if (!widget.newControl(QSize(120, 300)).ok())
        return 1;
    widget.setAnimationDuration(200);
    qttest::fillGroups(*widget.control());
    widget.move(40, 40);
    widget.show();
    QObject::connect(&widget, &StackletWidget::menuItemClicked, [](int group, int item) {
        std::printf("click %d %d\n", group, item);
        std::fflush(stdout);
    });

    const Rect header = *view::headerRect(*widget.control(), 3);
    const QPoint at((header.left + header.right) / 2, (header.top + header.bottom) / 2);
    const qttest::DrawnStates drawn =
        qttest::drawnStates(QSize(120, 300), widget.textRendering(), qttest::fillGroups, [at](HeadlessContainer& host) {
            host.mouse(MouseAction::Move, 0, 0, Point{at.x(), at.y()});
            host.click(Point{at.x(), at.y()});
        });
    std::ofstream states(argv[1]);
    states << drawn.end << '\n';
    for (const uint64_t state : drawn.states)
        states << state << '\n';
    states.close();

    QTimer::singleShot(300, [&widget, at] {
        const QPoint global = widget.mapToGlobal(at);
        std::printf("ready %d %d\n", global.x(), global.y());
        std::fflush(stdout);
    });
    QTimer::singleShot(20000, &app, &QApplication::quit);
    return QApplication::exec();
}
