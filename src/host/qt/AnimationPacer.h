#pragma once
// Shows a hosted control's animations at a person's pace. The control draws
// a group switch's slide or an item scroll to the end inside one call; the
// pacer takes the surface's reports of that drawing instead of putting
// each step on the screen, keeps copies of the steps it will show
// (PassRecorder), and once the event loop runs again plays them, at most
// one per display refresh, over the animation's duration from the first
// step on. Drawing that does not move the picture (a hover, a repaint) is
// shown at once, as one update.
//
// The control's pixels and events are those of the unpaced drawing: only
// what the window shows meanwhile differs. New drawing, new input, a resize
// or a new control cut a playback short (fastForward), so the window is
// never behind the surface when anything else happens.
//
// Pacing is off with a duration of 0, when the application turns it off, and
// when the platform asks for no animation (the desktop's animation effects
// off, a style without widget animation, or a reduced-motion preference).

#include "host/common/ControlView.h"
#include "host/common/PassRecorder.h"

#include "stacklet/Stacklet.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <QTimer>

#include <functional>
#include <optional>

class QWidget;

namespace stacklet {

class AnimationPacer final : public QObject {
    Q_OBJECT

public:
    // What toolkits take for a transition a person follows without waiting for it.
    static constexpr int DefaultDuration = 200;

    // `hosted` gives the control whose surface the widget shows (null without one).
    AnimationPacer(QWidget& widget, std::function<Stacklet*()> hosted);

    void setDuration(int milliseconds);
    [[nodiscard]] int duration() const { return m_duration; }
    // The application's switch; on by default.
    void setEnabled(bool enabled);
    [[nodiscard]] bool enabled() const { return m_enabled; }
    // Whether drawing is paced now: enabled, a duration, and motion allowed.
    [[nodiscard]] bool active() const;

    // A step the surface reported; false when the widget shall show it
    // itself at once (pacing is off).
    bool takeStep(const Rect& area);
    // The picture to show instead of the surface while a playback runs;
    // null when the surface itself is what the window shows.
    [[nodiscard]] const Surface* shownFrame() const { return m_playing ? m_shown : nullptr; }
    [[nodiscard]] bool busy() const { return m_recorder.has_value() || m_playing; }
    // Ends a playback at once: the window shows the surface. A recording
    // goes on: it holds only drawing of calls that have not yet returned to
    // the event loop, which the next input follows anyway.
    void fastForward();
    // The control was replaced, resized or painted outside the pacer's
    // sight, or pacing was switched: nothing recorded applies, and the
    // control's state now is where the next drawing starts from.
    void reset();

signals:
    // A frame of a playback was handed to the window (one update).
    void framePresented();
    // The last frame of a paced animation is on its way to the screen.
    void finished();

private:
    void endRecording();
    void tick();
    [[nodiscard]] int refreshInterval() const;

    QWidget& m_widget;
    std::function<Stacklet*()> m_hosted;
    int m_duration{DefaultDuration};
    bool m_enabled{true};
    std::optional<PassRecorder> m_recorder;
    std::optional<view::AnimationMark> m_mark;
    QRegion m_damage;
    QElapsedTimer m_clock;
    QTimer m_timer;
    bool m_playing{false};
    PassRecorder m_playback;
    const Surface* m_shown{nullptr};
    // When the last frame went to the screen, on m_clock.
    qint64 m_presentedAt{0};
    // The number of the frame on the screen: 1 to the frame count.
    qint64 m_shownIndex{0};
    static constexpr int TickInterval = 3;
};

} // namespace stacklet
