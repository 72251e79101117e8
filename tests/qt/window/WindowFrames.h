#pragma once
// What a StackletWidget puts on an X server's screen, frame by frame, and the
// pictures its drawing may show: for the window tests, which run in a real
// window (Qt's xcb platform) under Xvfb.
//
// ScreenFrames runs each of the window's repaints itself and then reads the
// window back from the X server, so every frame the window presents is seen
// as the server holds it. DrawnStates replays the same input on a headless
// control and keeps every state its drawing passes through: every pass of
// an animation and every other drawing step.

#include "host/headless/HeadlessContainer.h"
#include "stacklet/platform/PictureBox.h"
#include "stacklet/qt/StackletWidget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace stacklet::qttest {

// The window tests' menu: four groups of 3, 9, 2 and 4 items, the first current.
inline void fillGroups(Stacklet& control)
{
    control.setMenusMax(4);
    for (const auto& [group, items] : {std::pair(1, 3), std::pair(2, 9), std::pair(3, 2), std::pair(4, 4)}) {
        control.setMenuCur(group);
        control.setMenuItemsMax(items);
    }
    control.setMenuCur(1);
    control.Refresh();
}

// The colours of an image's pixels (alpha ignored) as one number.
inline uint64_t pictureHash(const QImage& image)
{
    uint64_t hash = 1469598103934665603u;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            hash = (hash ^ (image.pixel(x, y) & 0xFFFFFFu)) * 1099511628211u;
    return hash;
}

inline uint64_t pictureHash(const Surface& surface)
{
    uint64_t hash = 1469598103934665603u;
    for (int32_t y = 0; y < surface.height(); ++y)
        for (int32_t x = 0; x < surface.width(); ++x)
            hash = (hash ^ (surface.pixel(x, y) & 0xFFFFFFu)) * 1099511628211u;
    return hash;
}

struct ScreenFrame {
    qint64 atMs;
    QImage image;
};

class ScreenFrames : public QObject {
public:
    ScreenFrames(QWidget& window, const QElapsedTimer& clock) : m_window(window), m_clock(clock)
    {
        window.installEventFilter(this);
    }
    ~ScreenFrames() override { m_window.removeEventFilter(this); }

    // The frames that differ from the one before, in order.
    std::vector<ScreenFrame> frames;
    // Every repaint the window ran.
    int repaints{0};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest || m_inside)
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        ++repaints;
        const QImage shown = m_window.screen()->grabWindow(m_window.winId()).toImage();
        if (frames.empty() || shown != frames.back().image)
            frames.push_back({m_clock.elapsed(), shown});
        return true;
    }

private:
    QWidget& m_window;
    const QElapsedTimer& m_clock;
    bool m_inside{false};
};

// Every picture a headless control passes through while `act` runs on it,
// and where it ends.
struct DrawnStates {
    std::set<uint64_t> states;
    uint64_t start{0};
    uint64_t end{0};
    [[nodiscard]] bool holds(const QImage& image) const { return states.contains(pictureHash(image)); }
};

// `prepare` configures the control (sized first to `size`), `act` is the input
// under test; the states are recorded during `act`, each pass of an
// animation one of them.
inline DrawnStates drawnStates(QSize size, TextRendering text, const std::function<void(Stacklet&)>& prepare,
                               const std::function<void(HeadlessContainer&)>& act)
{
    HeadlessContainer host;
    host.setTextRendering(text);
    host.newControl();
    host.size(size.width(), size.height());
    prepare(*host.control());
    host.expose();
    Surface& surface = host.control()->picMenu().surface();
    DrawnStates drawn;
    drawn.start = pictureHash(surface);
    drawn.states.insert(drawn.start);
    surface.setDamageListener([&](const Rect&) { drawn.states.insert(pictureHash(surface)); });
    // A frame for every pass.
    surface.setPassSampler({[] { return 1 << 20; }, [](const Surface&, const Rect&) {}});
    act(host);
    surface.setPassSampler({});
    surface.setDamageListener({});
    drawn.end = pictureHash(surface);
    drawn.states.insert(drawn.end);
    return drawn;
}

} // namespace stacklet::qttest
