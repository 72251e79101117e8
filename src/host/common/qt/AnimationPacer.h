#pragma once
// Shows a hosted control's animations at a person's pace. The control draws
// a group switch's slide or an item scroll to the end inside one call; the
// pacer watches the control's surface as its pass sampler, so the animation
// makes only the passes of the frames that will be shown (the ones between
// go straight to the next frame), and keeps a copy of the rows each of them
// changed. Once the event loop runs again it plays them, at most one per
// display refresh, over the animation's duration from the first drawing on;
// the last frame is the surface itself.
//
// A batch is the drawing of the calls made before the event loop runs again.
// A batch without an animation (a hover, a repaint) is shown at once, as one
// update; during a playback it is shown after the playback, in order, unless
// it began with a gesture (a press, a key, the wheel), which needs its
// picture at once and ends the playback. A batch with an animation takes
// over a playback from the frame on the screen. Until a playback ends, the
// window shows only its frames: never the surface's end state early.
//
// The control's pixels and events are those of the unpaced drawing: only
// what the window shows meanwhile differs. Pacing is off with a duration of
// 0, when the application turns it off, and when the platform asks for no
// animation (the desktop's animation effects off, a style without widget
// animation, or a reduced-motion preference); then an animation shows only
// its end.
//
// The pacer serves both Qt containers: what it shows frames on (a widget or
// a Qt Quick item) is a PacedView, which repaints, knows the display's
// refresh and says whether the platform allows motion.

#include "stacklet/platform/Surface.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <QTimer>

#include <memory>
#include <vector>

class QScreen;

namespace stacklet {

// What a pacer shows its frames on.
class PacedView {
public:
    virtual ~PacedView() = default;
    // Schedules a repaint of `region` (logical pixels); never paints at once.
    virtual void update(const QRegion& region) = 0;
    // The screen the view is on, or null.
    [[nodiscard]] virtual const QScreen* screen() const = 0;
    // False where the platform asks for no animation.
    [[nodiscard]] virtual bool motionAllowed() const = 0;
};

// True where the platform asks for reduced motion (Qt 6.12 and later say so).
[[nodiscard]] bool platformAsksForReducedMotion();

// The rows of the surface that a batch had changed when one pass of its
// animation stood, as that pass left them.
struct PacedFrame {
    // In the view's logical pixels.
    QRect area;
    // Device pixels, their device pixel ratio set to the surface's scale.
    QImage rows;
};

class AnimationPacer final : public QObject {
    Q_OBJECT

public:
    // What toolkits take for a transition a person follows without waiting for it.
    static constexpr int DefaultDuration = 200;

    // `view` outlives the pacer, which is `parent`'s child.
    AnimationPacer(PacedView& view, QObject* parent);

    void setDuration(int milliseconds);
    [[nodiscard]] int duration() const { return m_duration; }
    // The application's switch; on by default.
    void setEnabled(bool enabled);
    [[nodiscard]] bool enabled() const { return m_enabled; }
    // Whether drawing is paced now: enabled, a duration, and motion allowed.
    [[nodiscard]] bool active() const;

    // Watches `surface`'s drawing (its damage listener and pass sampler), or
    // stops watching it.
    void watch(Surface& surface);
    static void unwatch(Surface& surface);

    // Input that wants its picture at once is about to reach the control.
    void gestureStarted();

    // True while the window must keep what it shows rather than show the
    // surface: a playback runs, or a batch with an animation waits for its
    // playback.
    [[nodiscard]] bool holdsPicture() const { return m_playing || !m_batch.frames.empty(); }
    // The frame on the screen during a playback; null before its first
    // frame and when the surface is what the window shows.
    [[nodiscard]] const PacedFrame* shownFrame() const { return m_playing ? m_onScreen.get() : nullptr; }
    [[nodiscard]] bool busy() const { return m_batch.open || m_playing; }
    // Ends a playback at once: the view shows the surface.
    void fastForward();
    // The control was replaced, resized or painted outside the pacer's
    // sight, or pacing was switched: nothing recorded applies.
    void reset();

    // How many frames an animation is shown in, its end included; 1 when not paced.
    [[nodiscard]] int32_t framesPerAnimation() const;
    // The most pixel memory the frames held at once, for measurements.
    [[nodiscard]] size_t mostFrameBytes() const { return m_mostFrameBytes; }

signals:
    // A frame of a playback was handed to the window (one update).
    void framePresented();
    // The last frame of a paced animation is on its way to the screen.
    void finished();

private:
    using Frame = std::shared_ptr<const PacedFrame>;

    struct Batch {
        bool open{false};
        bool gesture{false};
        // When its first drawing came, on the pacer's clock (µs).
        qint64 startedAt{0};
        // What the batch changed, and what the window may not show yet: a
        // playback's frames and held drawing when the batch began during one.
        QRegion damage;
        std::vector<Frame> frames;
        // Samples counted and the spacing of those kept (every k-th).
        size_t samples{0};
        size_t every{1};
    };

    void open();
    void damaged(const Surface& surface, const Rect& area);
    void sampled(const Surface& surface, const Rect& written);
    void endBatch();
    void play(std::vector<Frame> frames, qint64 startedAt);
    [[nodiscard]] qint64 now() const;
    void tick();
    void present(const QRegion& region);
    [[nodiscard]] qint64 refreshMicroseconds() const;

    PacedView& m_view;
    int m_duration{DefaultDuration};
    bool m_enabled{true};
    Batch m_batch;
    QElapsedTimer m_clock;
    QTimer m_timer;

    bool m_playing{false};
    std::vector<Frame> m_frames;
    // What the playback's frames cover and what is held until its end.
    QRegion m_playedArea;
    QRegion m_held;
    Frame m_onScreen;
    // When the playback's batch began, on m_clock, and when its last frame
    // went out, from then (µs).
    qint64 m_playStart{0};
    qint64 m_presentedAt{0};
    // Frames shown so far, the end counting as the last.
    size_t m_shownIndex{0};
    size_t m_mostFrameBytes{0};
    static constexpr int TickInterval = 3;
};

} // namespace stacklet
