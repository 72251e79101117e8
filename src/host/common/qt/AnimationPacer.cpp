#include "host/common/qt/AnimationPacer.h"

#include "host/common/PassRecorder.h"
#include "host/common/qt/SurfaceImage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace stacklet {

namespace {

// The logical rows of the view that the device rows `area` cover, across its width.
QRect logicalRows(const Rect& area, int32_t scale, int width)
{
    const QRect rows = logicalRect(area, scale);
    return QRect(0, rows.top(), width, rows.height());
}

} // namespace

bool platformAsksForReducedMotion()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 12, 0)
    return QGuiApplication::styleHints()->accessibility()->motionPreference() == Qt::MotionPreference::ReducedMotion;
#else
    return false;
#endif
}

AnimationPacer::AnimationPacer(PacedView& view, QObject* parent) : QObject(parent), m_view(view)
{
    m_clock.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AnimationPacer::tick);
}

void AnimationPacer::setDuration(int milliseconds)
{
    m_duration = std::max(milliseconds, 0);
    reset();
}

void AnimationPacer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    reset();
}

bool AnimationPacer::active() const
{
    return m_enabled && m_duration > 0 && m_view.motionAllowed();
}

qint64 AnimationPacer::refreshMicroseconds() const
{
    const QScreen* screen = m_view.screen();
    const qreal hz = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : 60;
    return qint64(std::llround(1e6 / hz));
}

int32_t AnimationPacer::framesPerAnimation() const
{
    if (!active())
        return 1;
    const auto times = pacedFrameTimes(std::chrono::milliseconds(m_duration),
                                       std::chrono::microseconds(refreshMicroseconds()));
    return int32_t(std::max<size_t>(times.size(), 1));
}

void AnimationPacer::watch(Surface& surface)
{
    surface.setDamageListener([this, &surface](const Rect& area) { damaged(surface, area); });
    surface.setPassSampler({[this] { return framesPerAnimation(); },
                            [this](const Surface& shown, const Rect& written) { sampled(shown, written); }});
}

void AnimationPacer::unwatch(Surface& surface)
{
    surface.setDamageListener({});
    surface.setPassSampler({});
}

void AnimationPacer::gestureStarted()
{
    open();
    m_batch.gesture = true;
}

void AnimationPacer::open()
{
    if (m_batch.open)
        return;
    m_batch.open = true;
    m_batch.startedAt = now();
    // A batch that begins during a playback changes a surface the window
    // does not show yet: its frames cover what the playback still holds.
    if (m_playing)
        m_batch.damage = m_playedArea + m_held;
    // The batch ends when the calls that draw it have returned to the event loop.
    QMetaObject::invokeMethod(this, &AnimationPacer::endBatch, Qt::QueuedConnection);
}

void AnimationPacer::damaged(const Surface& surface, const Rect& area)
{
    const QRect changed = logicalRect(area, surface.scale());
    if (!active()) {
        m_view.update(changed);
        return;
    }
    open();
    m_batch.damage += changed;
}

void AnimationPacer::sampled(const Surface& surface, const Rect& written)
{
    if (!active())
        return;
    open();
    const int32_t scale = surface.scale();
    const int width = surface.logicalBounds().width();
    m_batch.damage += logicalRows(written, scale, width);
    // The frame holds every row the batch has changed so far, so that what
    // lies outside it is still what the window showed before the batch.
    const QRect area = m_batch.damage.boundingRect().intersected(QRect(0, 0, width, surface.logicalBounds().height()));
    // Frames kept are every k-th sample, k doubling when they would be more
    // than the frames one animation is shown in (a batch of several scrolls).
    ++m_batch.samples;
    if (m_batch.samples % m_batch.every != 0)
        return;
    auto frame = std::make_shared<PacedFrame>();
    frame->area = area;
    frame->rows = surfaceView(surface).copy(area.x() * scale, area.y() * scale, area.width() * scale,
                                            area.height() * scale);
    frame->rows.setDevicePixelRatio(scale);
    m_batch.frames.push_back(std::move(frame));
    const size_t capacity = size_t(std::max(framesPerAnimation() - 1, 1));
    if (m_batch.frames.size() > capacity) {
        m_batch.every *= 2;
        std::vector<Frame> kept;
        for (size_t i = 1; i < m_batch.frames.size(); i += 2)
            kept.push_back(std::move(m_batch.frames[i]));
        m_batch.frames = std::move(kept);
    }
    size_t bytes = 0;
    for (const std::vector<Frame>* frames : {&m_batch.frames, &m_frames})
        for (const Frame& held : *frames)
            bytes += size_t(held->rows.sizeInBytes());
    m_mostFrameBytes = std::max(m_mostFrameBytes, bytes);
}

void AnimationPacer::endBatch()
{
    if (!m_batch.open)
        return;
    Batch batch = std::exchange(m_batch, Batch{});
    if (!batch.frames.empty()) {
        play(std::move(batch.frames), batch.startedAt);
        return;
    }
    if (!m_playing) {
        m_view.update(batch.damage);
    } else if (batch.gesture && !batch.damage.isEmpty()) {
        m_held += batch.damage;
        fastForward();
    } else {
        // Drawing of the same gesture (a release, a hover): after the playback.
        m_held += batch.damage;
    }
}

qint64 AnimationPacer::now() const
{
    return m_clock.nsecsElapsed() / 1000;
}

void AnimationPacer::play(std::vector<Frame> frames, qint64 startedAt)
{
    // Taking over a playback keeps its frame on the screen until the first
    // frame of this one is due.
    if (!m_playing)
        m_onScreen = nullptr;
    for (const Frame& frame : frames)
        m_playedArea += frame->area;
    m_frames = std::move(frames);
    m_playing = true;
    m_playStart = startedAt;
    m_shownIndex = 0;
    m_presentedAt = -refreshMicroseconds();
    // Fine ticks: a frame goes out within a few milliseconds of its time.
    m_timer.start(TickInterval);
    tick();
}

void AnimationPacer::tick()
{
    if (!m_playing)
        return;
    // The frames and then the end are due at evenly spread times up to the
    // duration, from the batch's first drawing on; a late tick shows the
    // latest due, and never sooner than a refresh after the one before.
    const qint64 elapsed = now() - m_playStart;
    const qint64 steps = qint64(m_frames.size()) + 1;
    const qint64 duration = qint64(m_duration) * 1000;
    const size_t due = size_t(std::min(elapsed * steps / std::max<qint64>(duration, 1), steps));
    // A refresh less a little: timers fire a fraction early.
    if (due <= m_shownIndex || elapsed - m_presentedAt < refreshMicroseconds() - 1000)
        return;
    m_shownIndex = due;
    m_presentedAt = elapsed;
    if (due == size_t(steps)) {
        fastForward();
        emit framePresented();
        emit finished();
        return;
    }
    const Frame frame = m_frames[due - 1];
    if (frame != m_onScreen) {
        m_onScreen = frame;
        m_view.update(frame->area);
        emit framePresented();
    }
}

void AnimationPacer::fastForward()
{
    if (!m_playing)
        return;
    m_timer.stop();
    m_playing = false;
    present(m_playedArea + m_held);
}

void AnimationPacer::present(const QRegion& region)
{
    m_onScreen = nullptr;
    m_frames.clear();
    m_playedArea = {};
    m_held = {};
    m_view.update(region);
}

void AnimationPacer::reset()
{
    fastForward();
    if (m_batch.open) {
        // What was recorded was drawn on a surface since erased or replaced;
        // the queued end finds nothing open.
        const QRegion damage = m_batch.damage;
        m_batch = Batch{};
        m_view.update(damage);
    }
}

} // namespace stacklet
